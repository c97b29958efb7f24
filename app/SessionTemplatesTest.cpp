// Copyright Orvo Studio authors.
#include <set>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include "Core/UndoSystem.h"
#include "Model/ScenesModel.h"
#include "Model/SceneObjectSource.h"
#include "SessionLayerTestSupport.h"
#include "UserActions.h"
#include "base/functional/bind.h"
#include "base/test/scoped_log_capture.h"

namespace Orvo {
namespace {

constexpr char kPluginPath[] = "qrc:///Orvo/SceneEditor/Plugins/OrvoStudio/plugin_OrvoStudio.qml";

QVariantMap Layer(const QString& kind, const QString& name, const QVariantList& children = {})
{
    QVariantMap layer {
        { QStringLiteral("name"), name },
        { QStringLiteral("width"), 100 },
        { QStringLiteral("height"), 50 },
        { QStringLiteral("meta"),
            QVariantMap { { QStringLiteral("pluginName"), QStringLiteral("OrvoStudio") },
                { QStringLiteral("pluginPath"), QLatin1String(kPluginPath) },
                { QStringLiteral("sceneObjectSourceName"), QStringLiteral("OrvoStudio/") + kind } } },
    };
    if (!children.isEmpty())
        layer.insert(QStringLiteral("childItems"), children);
    return layer;
}

QVariantMap Part(const QVariantList& layers)
{
    return QVariantMap { { QStringLiteral("childItems"), layers } };
}

class SessionTemplatesTest : public test::SessionLayerTest
{
protected:
    SessionTemplatesTest()
    {
        SetInteractionObserverForTesting(base::BindRepeating(
            [](std::vector<QJsonObject>* seen, const QJsonObject& record) { seen->push_back(record); },
            &m_interactions));
    }
    ~SessionTemplatesTest() override { SetInteractionObserverForTesting({}); }

    std::vector<QString> InteractionNames() const
    {
        std::vector<QString> names;
        for (const QJsonObject& record : m_interactions)
            names.push_back(record.value(QStringLiteral("name")).toString());
        return names;
    }
    QVariantMap Template(const QString& name, const QVariantList& mainLayers) const
    {
        return QVariantMap { { QStringLiteral("name"), name },
            { QStringLiteral("id"), QStringLiteral("t-1") },
            { QStringLiteral("main"), Part(mainLayers) } };
    }

    std::vector<QJsonObject> m_interactions;
};

TEST_F(SessionTemplatesTest, EachBuiltInPresetFillsAScene)
{
    struct Case
    {
        const char* file;
        std::vector<QString> layers;
    };
    const Case cases[] = {
        { "qrc:///Orvo/Theme/scenesTemplates/gaming-scene.json", { "Webcam", "Game" } },
        { "qrc:///Orvo/Theme/scenesTemplates/chat-scene.json",
            { "Webcam", "Chat Overlay", "Background" } },
    };
    std::set<base::UnguessableToken> ids;
    for (const Case& testCase : cases) {
        // Twice each: identifiers are made anew on every load.
        for (int round = 0; round < 2; ++round) {
            Scene* scene = AddScene();
            scene->loadSceneTemplate(QString::fromLatin1(testCase.file));
            std::vector<QString> names;
            for (const auto& layer : scene->layers()->rootChildren()) {
                names.push_back(layer->name());
                EXPECT_TRUE(ids.insert(layer->id()).second) << testCase.file;
            }
            EXPECT_EQ(names, testCase.layers) << testCase.file;
        }
    }
}

TEST_F(SessionTemplatesTest, ATemplateFillsTheOnlyEmptySceneAndLaterOnesAddScenes)
{
    Scene* only = AddScene();
    m_interactions.clear();
    Scene* first = session().addTemplate(
        Template(QStringLiteral(" Talk "), { Layer("Rectangle", "Back"), Layer("Text", "Title") }));
    EXPECT_EQ(first, only);
    EXPECT_EQ(first->name(), QStringLiteral("Talk"));
    EXPECT_EQ(first->layers()->rootChildren().size(), 2u);
    EXPECT_EQ(InteractionNames(), std::vector<QString> { "sceneTemplateAdded" });
    const QJsonObject details = m_interactions.back().value(QStringLiteral("details")).toObject();
    EXPECT_EQ(details.value(QStringLiteral("adoptedScene")).toBool(), true);
    EXPECT_EQ(details.value(QStringLiteral("main")).toString(), QStringLiteral("landscape"));
    EXPECT_EQ(details.value(QStringLiteral("templateId")).toString(), QStringLiteral("t-1"));

    m_interactions.clear();
    Scene* second = session().addTemplate(Template(QStringLiteral("Talk"), { Layer("Rectangle", "Back") }));
    ASSERT_TRUE(second);
    EXPECT_NE(second, only);
    EXPECT_EQ(second->name(), QStringLiteral("Talk 1"));
    EXPECT_EQ(session().currentScene(), second);
    EXPECT_EQ(InteractionNames(), (std::vector<QString> { "sceneAdded", "sceneTemplateAdded" }));
}

TEST_F(SessionTemplatesTest, IdentifiersInsideATemplateAreMadeAnew)
{
    Scene* scene = AddScene();
    SceneObject* existing = AddLayer(scene, QStringLiteral("Rectangle"));
    QVariantMap inner = Layer("Rectangle", "Inner");
    inner.insert(QStringLiteral("id"), QString::fromStdString(existing->id().ToString()));
    QVariantMap group = Layer("Group", "Group", { inner });
    group.insert(QStringLiteral("id"), QString::fromStdString(existing->id().ToString()));
    Scene* added = session().addTemplate(Template(QStringLiteral("Ids"), { group }));
    ASSERT_TRUE(added);
    const QList<Item*> layers = added->layers()->items();
    ASSERT_EQ(layers.size(), 2);
    for (const Item* layer : layers)
        EXPECT_NE(layer->id(), existing->id());
    EXPECT_NE(layers[0]->id(), layers[1]->id());
}

TEST_F(SessionTemplatesTest, ATemplateThatFailsToLoadLeavesNoSceneAndNoUndoStep)
{
    AddScene();
    AddLayer(session().scenes()->GetItemAt(0), QStringLiteral("Rectangle"));
    session().undoSystem()->clear();
    const int scenes = session().scenes()->count();
    QVariantMap unknown = Layer("Rectangle", "Missing");
    unknown[QStringLiteral("meta")] = QVariantMap { { QStringLiteral("pluginName"), QStringLiteral("Elsewhere") },
        { QStringLiteral("pluginPath"), QStringLiteral("/tmp/evil.so") },
        { QStringLiteral("sceneObjectSourceName"), QStringLiteral("Elsewhere/Thing") } };
    EXPECT_EQ(session().addTemplate(Template(QStringLiteral("Broken"), { Layer("Rectangle", "Ok"), unknown })),
        nullptr);
    Settle();
    EXPECT_EQ(session().scenes()->count(), scenes);
    EXPECT_FALSE(session().undoSystem()->canUndo());
}

TEST_F(SessionTemplatesTest, TemplatesWithoutANameOrPartsAreRefused)
{
    AddScene();
    const QVariantMap cases[] = {
        Template(QStringLiteral("  "), { Layer("Rectangle", "A") }),
        QVariantMap { { QStringLiteral("name"), QStringLiteral("Empty") } },
        Template(QStringLiteral("No layers"), {}),
        // Portrait-only needs the portrait canvas, which the caller did not allow.
        QVariantMap { { QStringLiteral("name"), QStringLiteral("Portrait") },
            { QStringLiteral("portrait"), Part({ Layer("Rectangle", "P") }) } },
    };
    for (const QVariantMap& sceneTemplate : cases) {
        EXPECT_EQ(session().addTemplate(sceneTemplate), nullptr)
            << sceneTemplate.value(QStringLiteral("name")).toString().toStdString();
    }
    EXPECT_EQ(session().scenes()->count(), 1);
    EXPECT_FALSE(session().verticalCanvasEnabled());
}

TEST_F(SessionTemplatesTest, AWidgetSourceBecomesAWidgetLayerOfTheCurrentScene)
{
    Scene* scene = AddScene();
    session().setCurrentScene(scene);
    struct Case
    {
        const char* source;
        const char* widgetSource; // what the layer holds afterwards
        const char* warning;
    };
    const Case cases[] = {
        { "https://widgets.example.com/w/1", "https://widgets.example.com/w/1", nullptr },
        { R"({"widgetSource": "https://widgets.example.com/w/2", "name": "Poll"})",
            "https://widgets.example.com/w/2", nullptr },
        { "{not json", "", "Unable to create Widget, source was neither a url or JSON dict." },
    };
    for (const Case& testCase : cases) {
        base::test::ScopedLogCapture log;
        SceneObject* layer = session().createWidgetSource(QString::fromLatin1(testCase.source));
        ASSERT_TRUE(layer) << testCase.source;
        EXPECT_TRUE(scene->layers()->contains(layer));
        EXPECT_EQ(layer->property("widgetSource").toString(), QLatin1String(testCase.widgetSource))
            << testCase.source;
        if (testCase.warning) {
            EXPECT_TRUE(log.Contains(testCase.warning));
        }
    }
}

} // namespace
} // namespace Orvo
