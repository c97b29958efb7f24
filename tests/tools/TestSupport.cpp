// Copyright Orvo Studio authors.
#include "TestSupport.h"

#include <QtGui/QKeySequence>
#include <QtGui/private/qguiapplication_p.h>
#include <QtQml/qqml.h>
#include <QtTest/QTest>

#include "base/check.h"

#include "Model/OutputsController.h"
#include "Render/VirtualCamera.h"

namespace Orvo {

TestSupport::TestSupport(QObject* parent)
    : QObject(parent)
{
}

TestSupport::~TestSupport() = default;

void TestSupport::setApplicationState(int state)
{
    QGuiApplicationPrivate::setApplicationState(static_cast<Qt::ApplicationState>(state));
}

void TestSupport::keySequence(QWindow* window, const QVariant& sequence)
{
    CHECK(window);
    QKeySequence keys;
    if (sequence.typeId() == QMetaType::QString) {
        keys = QKeySequence(sequence.toString());
    } else {
        const QList<QKeySequence> bindings =
            QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(sequence.toInt()));
        CHECK(!bindings.isEmpty()) << "no key binds standard key " << sequence.toInt();
        keys = bindings.first();
    }
    QTest::keySequence(window, keys);
}

QObject* TestSupport::createOutputsControllerForTesting() const
{
    // Parentless: the engine takes ownership of what an invokable returns.
    return new OutputsController();
}

QObject* TestSupport::createVirtualCameraForTesting() const { return new VirtualCamera(); }

void TestSupport::Register()
{
    qmlRegisterSingletonType<TestSupport>("OrvoTestSupport", 1, 0, "TestSupport",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new TestSupport(); });
}

} // namespace Orvo
