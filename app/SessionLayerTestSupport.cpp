// Copyright Orvo Studio authors.
#include "SessionLayerTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtQml/qqmlextensionplugin.h>

#include "Model/ItemTreeModel.h"
#include "Model/Plugin.h"
#include "Model/SceneObjectSource.h"
#include "PluginManager.h"

Q_IMPORT_QML_PLUGIN(OrvoPlugin)
Q_IMPORT_QML_PLUGIN(Orvo_BackendPlugin)
Q_IMPORT_QML_PLUGIN(Orvo_Utils_NativePlugin)

namespace Orvo::test {
namespace {

void RemoveIds(base::Value::Dict& dict)
{
    dict.Remove("id");
    for (const char* key : { "childItems", "effects" }) {
        if (base::Value::List* list = dict.FindList(key)) {
            for (base::Value& entry : *list) {
                if (entry.is_dict())
                    RemoveIds(entry.GetDict());
            }
        }
    }
}

} // namespace

QtPlatformChoice::QtPlatformChoice(Platform platform)
{
    if (QGuiApplication::instance())
        return;
    const bool display = platform == Platform::kDisplayWhenPresent && qEnvironmentVariableIsSet("DISPLAY");
    qputenv("QT_QPA_PLATFORM", display ? "xcb" : "offscreen");
    static int argc = 1;
    static char arg0[] = "tests";
    static char* argv[] = { arg0, nullptr };
    new QGuiApplication(argc, argv);
}

SessionLayerTest::SessionLayerTest(Platform platform)
    : m_platform(platform)
{
    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    Session::Create(m_engine.get());
    session().pluginManager()->loadPlugins();
}

SessionLayerTest::~SessionLayerTest()
{
    if (Session::HasInstance())
        Session::Destroy();
    Settle();
    m_engine.reset();
}

Scene* SessionLayerTest::AddScene() { return session().addScene(); }

SceneObject* SessionLayerTest::AddLayer(Item* parent, const QString& kindName, QRectF box)
{
    Plugin* plugin = session().pluginManager()->getPluginByName(QStringLiteral("OrvoStudio"));
    SceneObjectSource* kind = plugin ? plugin->findSceneObjectSourceByName(kindName) : nullptr;
    EXPECT_TRUE(kind) << kindName.toStdString();
    if (!kind)
        return nullptr;
    scoped_object_ptr<Item> layer(kind->createSceneObject());
    layer->setPosition(box.topLeft());
    layer->setWidth(box.width());
    layer->setHeight(box.height());
    auto* raw = static_cast<SceneObject*>(layer.get());
    Item* ancestor = parent;
    while (ancestor && !qobject_cast<Scene*>(ancestor))
        ancestor = ancestor->parentItemPointer();
    auto* scene = qobject_cast<Scene*>(ancestor);
    EXPECT_TRUE(scene);
    scene->layers()->AppendItem(std::move(layer), scene->layers()->indexOf(parent));
    return raw;
}

// static
base::Value::Dict SessionLayerTest::StoredWithoutIds(const Item& item)
{
    base::Value::Dict stored;
    item.storeTo(stored, /*withId=*/true);
    RemoveIds(stored);
    return stored;
}

void SessionLayerTest::Settle()
{
    m_taskEnvironment.RunUntilIdle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace Orvo::test
