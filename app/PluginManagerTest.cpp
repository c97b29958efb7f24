// Copyright Orvo Studio authors.
#include "PluginManager.h"

#include <QtQml/QQmlComponent>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include "Model/Scene.h"
#include "Model/SceneObjectSource.h"
#include "PluginTestSupport.h"
#include "oqk/qt/test/qt_message_recorder.h"

namespace Orvo {
namespace {

class PluginManagerTest : public test::PluginTest
{
};

TEST_F(PluginManagerTest, LoadsTheTwoBuiltInPluginsWithEveryKind)
{
    ASSERT_EQ(m_plugins.pluginCount(), 2);
    Plugin* builtIn = m_plugins.plugin(0);
    Plugin* internal = m_plugins.plugin(1);
    EXPECT_EQ(builtIn->name(), "OrvoStudio");
    EXPECT_FALSE(builtIn->hidden());
    EXPECT_EQ(internal->name(), "OrvoStudio Internal");
    EXPECT_TRUE(internal->hidden());
    EXPECT_TRUE(builtIn->enabled() && internal->enabled());
    EXPECT_EQ(builtIn->icon().toString(),
        "qrc:///Orvo/SceneEditor/Plugins/OrvoStudio/icons/orvo_plugin_icon.svg");
    EXPECT_EQ(m_plugins.searchPath(), "qrc:///Orvo/SceneEditor/Plugins/");
    EXPECT_EQ(m_plugins.dummySceneObjectSource(), m_plugins.dummySceneObjectSource());
    EXPECT_EQ(m_plugins.dummySceneObjectSource()->fullName(), "OrvoStudio Internal/Dummy");

    // Every kind makes a layer of its own kind, whose components load.
    const SceneObjectSourceModel* kinds = builtIn->sceneObjectSourcesModel();
    ASSERT_EQ(kinds->count(), 16);
    for (int row = 0; row < kinds->count(); ++row) {
        auto* kind = const_cast<SceneObjectSource*>(kinds->GetItemAt(row));
        scoped_object_ptr<SceneObject> layer(kind->createSceneObject());
        ASSERT_TRUE(layer) << kind->name().toStdString();
        EXPECT_EQ(layer->sceneObjectSource(), kind);
        EXPECT_EQ(layer->name(), kind->name());
        EXPECT_FALSE(kind->getViewComponent()->isError());
        EXPECT_FALSE(kind->getPropertyEditorComponent()->isError());
        if (!kind->viewportViewComponentUrl().isEmpty()) {
            EXPECT_FALSE(kind->getViewportViewComponent()->isError());
        }
    }
    EXPECT_EQ(builtIn->findSceneObjectSourceByName(QStringLiteral("OrvoStudio/Text")), nullptr);
    EXPECT_EQ(kinds->findByFullName(QStringLiteral("OrvoStudio/text")), nullptr);
    EXPECT_TRUE(kinds->findByFullName(QStringLiteral("OrvoStudio/Text")));
}

TEST_F(PluginManagerTest, ViewsOfTheDrawnKindsShowTheirLayerWithoutWarnings)
{
    for (const char* kindName : { "Text", "Enhanced Text", "Markdown", "Rectangle", "Clock",
             "Image", "Group", "Media source" }) {
        scoped_object_ptr<SceneObject> layer = CreateLayer(QString::fromLatin1(kindName));
        ASSERT_TRUE(layer) << kindName;
        oqk::test::QtMessageRecorder messages;
        std::unique_ptr<QObject> view(
            layer->sceneObjectSource()->getViewComponent()->createWithInitialProperties(
                { { QStringLiteral("sceneObject"), QVariant::fromValue<QObject*>(layer.get()) } }));
        EXPECT_TRUE(view) << kindName;
        EXPECT_TRUE(messages.messages().isEmpty())
            << kindName << ": " << messages.messages().first().text.toStdString();
    }
}

TEST_F(PluginManagerTest, LookupsAreExactAndEnablingIsAnnounced)
{
    oqk::test::QtMessageRecorder messages;
    EXPECT_EQ(m_plugins.getPluginByName(QStringLiteral("orvostudio")), nullptr);
    EXPECT_EQ(messages.TextsOf("PluginManager"),
        QStringList({ "Unable to find plugin ' \"orvostudio\" '" }));
    EXPECT_TRUE(m_plugins.getPluginByName(QStringLiteral("OrvoStudio Internal")));

    Plugin* builtIn = m_plugins.plugin(0);
    scoped_object_ptr<SceneObject> layer(
        builtIn->findSceneObjectSourceByName(QStringLiteral("Text"))->createSceneObject());
    QPointer<SceneObject> watched = layer.get();
    layer.release();
    QSignalSpy enabled(&m_plugins, &PluginManager::pluginEnabledChanged);
    builtIn->setEnabled(false);
    EXPECT_EQ(enabled.count(), 0);
    // Disabling the plugin ends its layers.
    FlushDeferredDeletes();
    EXPECT_FALSE(watched);
    builtIn->setEnabled(true);
    ASSERT_EQ(enabled.count(), 1);
    EXPECT_EQ(enabled.at(0).at(0).value<Plugin*>(), builtIn);

    // Layers in a scene, one inside another of the same plugin, leave the
    // scene's rows before they go.
    Scene scene;
    QAbstractItemModelTester tester(
        scene.layers(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    scene.layers()->AppendItem(CreateLayer(QStringLiteral("Group")));
    scene.layers()->AppendItem(CreateLayer(QStringLiteral("Text")), scene.layers()->index(0, 0));
    scene.layers()->AppendItem(CreateLayer(QStringLiteral("Rectangle")));
    builtIn->setEnabled(false);
    EXPECT_EQ(scene.layers()->rowCount(), 0);
    FlushDeferredDeletes();
    builtIn->setEnabled(true);
}

TEST_F(PluginManagerTest, LayersOfADisabledPluginReleaseTheKindsComponentsWithTheLast)
{
    Plugin* builtIn = m_plugins.plugin(0);
    SceneObjectSource* kind = builtIn->findSceneObjectSourceByName(QStringLiteral("Rectangle"));
    QPointer<QQmlComponent> view = kind->getViewComponent();
    scoped_object_ptr<SceneObject> layer(kind->createSceneObject());
    layer.reset();
    FlushDeferredDeletes();
    EXPECT_TRUE(view);
    layer.reset(kind->createSceneObject());
    // Disabling the plugin ends its last layer.
    layer.release();
    builtIn->setEnabled(false);
    FlushDeferredDeletes(); // the layer
    FlushDeferredDeletes(); // the components it let go
    EXPECT_FALSE(view);
    EXPECT_EQ(kind->createdLayerCount(), 0);
    builtIn->setEnabled(true);
    layer.reset(kind->createSceneObject());
    EXPECT_TRUE(layer);
}

TEST_F(PluginManagerTest, AKindNameIsUsedOncePerPluginAndKindsFailingToLoadAreLogged)
{
    QQmlComponent component(&m_engine);
    component.setData("import Orvo\nPlugin {\n"
                      "  name: 'Test'; icon: 'icons/x.svg'; author: 'a'; version: '1';\n"
                      "  description: 'd'; wikiUrl: ''\n"
                      "  sceneObjectSources: [\n"
                      "    SceneObjectSource { name: 'Text'; icon: 'qrc:///abs.svg'\n"
                      "      sceneObjectComponentUrl: 'Missing.qml'; viewComponentUrl: 'V.qml'\n"
                      "      propertyEditorComponentUrl: 'E.qml' },\n"
                      "    SceneObjectSource { name: 'Text'; icon: ''\n"
                      "      sceneObjectComponentUrl: 'Other.qml'; viewComponentUrl: 'V.qml'\n"
                      "      propertyEditorComponentUrl: 'E.qml' },\n"
                      "    SceneObjectSource { name: 'text'; icon: ''\n"
                      "      sceneObjectComponentUrl: 'Other.qml'; viewComponentUrl: 'V.qml'\n"
                      "      propertyEditorComponentUrl: 'E.qml' }\n"
                      "  ]\n}\n",
        QUrl(QStringLiteral("qrc:/test/plugin_Test.qml")));
    oqk::test::QtMessageRecorder messages;
    std::unique_ptr<QObject> object(component.createWithInitialProperties(
        { { QStringLiteral("basePath"), QUrl(QStringLiteral("qrc:///test/")) } }));
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto* plugin = qobject_cast<Plugin*>(object.release());
    m_plugins.appendPlugin(plugin);
    EXPECT_EQ(messages.TextsOf("default"),
        QStringList({ "SceneObjectSource with name ' \"Text\" ' already exists." }));
    ASSERT_EQ(plugin->sceneObjectSourceCount(), 2);
    EXPECT_EQ(plugin->findSceneObjectSourceByName(QStringLiteral("text"))->name(), "text");
    EXPECT_EQ(plugin->icon().toString(), "qrc:///test/icons/x.svg");
    SceneObjectSource* text = plugin->sceneObjectSource(0);
    EXPECT_EQ(text->icon().toString(), "qrc:///abs.svg");
    EXPECT_EQ(text->fullName(), "Test/Text");

    EXPECT_EQ(text->createSceneObject(), nullptr);
    EXPECT_EQ(text->createSceneObject(), nullptr);
    ASSERT_EQ(m_services.loggedErrors.size(), 2u);
    EXPECT_EQ(m_services.loggedErrors[0].name, "Failed to load component");

    m_plugins.removeLastPlugin();
    EXPECT_EQ(m_plugins.pluginCount(), 2);
}

} // namespace
} // namespace Orvo
