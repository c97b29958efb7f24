// Copyright Orvo Studio authors.
#include "QmlEngine.h"

#include <QtQml/QQmlComponent>

#include "FileIconImageProvider.h"
#include "base/check.h"

namespace Orvo {

namespace {

constexpr char kSharedToolTipUrl[] = "qrc:/Orvo/UICore/ToolTip.qml";

} // namespace

// static
std::unique_ptr<QmlEngine> QmlEngine::Create()
{
    auto engine = std::make_unique<QmlEngine>();
    engine->initializeSharedToolTip();
    return engine;
}

QmlEngine::QmlEngine()
    : QQmlEngine(nullptr)
{
    // Modules are in the resources under their dotted path: Orvo.Shell is
    // qrc:/Orvo/Shell.
    addImportPath(QStringLiteral("qrc:/"));
    addImageProvider(QStringLiteral("fileIcon"), new FileIconImageProvider());
}

QmlEngine::~QmlEngine() = default;

void QmlEngine::initializeSharedToolTip()
{
    CHECK(!property(kSharedToolTipPropertyName).isValid())
        << "shared tooltip must only be initialized once per QQmlEngine";

    // A resource URL loads synchronously.
    QQmlComponent component(this, QUrl(QString::fromLatin1(kSharedToolTipUrl)));
    CHECK(component.isReady()) << component.errorString().toStdString();
    QObject* toolTip = component.create();
    CHECK(toolTip) << component.errorString().toStdString();
    CHECK(toolTip->inherits("QQuickToolTip"))
        << "expected shared tooltip root to inherit QQuickToolTip, got "
        << toolTip->metaObject()->className();
    toolTip->setParent(this);
    setProperty(kSharedToolTipPropertyName, QVariant::fromValue<QObject*>(toolTip));
}

} // namespace Orvo
