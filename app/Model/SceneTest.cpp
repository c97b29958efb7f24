// Copyright Orvo Studio authors.
#include "Model/Scene.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include "Model/Animation.h"
#include "Model/ItemTreeToTableModel.h"
#include "Model/ReversedSceneObjectModel.h"
#include "Model/SceneTemplateData.h"
#include "Model/ScenesModel.h"
#include "PluginTestSupport.h"
#include "UserActions.h"
#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/functional/bind.h"
#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/json/values_util.h"
#include "base/test/scoped_command_line.h"
#include "base/test/scoped_log_capture.h"
#include "streamcore/streamcore_switches.h"

namespace Orvo {
namespace {

// A restore pass whose crash checkpoint says the previous run crashed while
// restoring `crashedScene`.
class CheckpointContext : public streamcore::RestoreContext
{
public:
    explicit CheckpointContext(base::UnguessableToken crashedScene)
        : m_crashedScene(crashedScene)
    {
    }
    void LogError(streamcore::Error error) override { errors.push_back(std::move(error)); }
    bool InCrashRecovery() const override { return true; }
    bool CompareAndCommitCheckpoint(base::UnguessableToken id) override
    {
        return id == m_crashedScene;
    }
    bool NeedsFreshSession() const override { return false; }

    streamcore::Errors errors;

private:
    ~CheckpointContext() override = default;
    const base::UnguessableToken m_crashedScene;
};

class SceneTest : public test::PluginTest
{
protected:
    static base::Value::Dict LayerDict(const char* kind, const char* name)
    {
        base::Value::Dict meta;
        meta.Set("pluginName", "OrvoStudio");
        meta.Set("pluginPath", "qrc:///Orvo/SceneEditor/Plugins/OrvoStudio/plugin_OrvoStudio.qml");
        meta.Set("sceneObjectSourceName", std::string("OrvoStudio/") + kind);
        base::Value::Dict layer;
        layer.Set("meta", std::move(meta));
        layer.Set("name", name);
        return layer;
    }

    // A stored scene with a rectangle, a layer of a missing plugin and a text,
    // under `listKey`.
    static base::Value::Dict StoredScene(const char* listKey)
    {
        base::Value::List layers;
        layers.Append(LayerDict("Rectangle", "Box"));
        base::Value::Dict missing = LayerDict("Text", "Lost");
        missing.FindDict("meta")->Set("pluginName", "Gone");
        layers.Append(std::move(missing));
        layers.Append(LayerDict("Text", "Title"));
        base::Value::Dict scene;
        scene.Set("name", "Stored");
        scene.Set(listKey, std::move(layers));
        scene.Set("previewImageUrl", "file:///previews/stored.png");
        return scene;
    }

    static QStringList LayerNames(const Scene& scene)
    {
        QStringList names;
        for (Item* item : scene.layers()->items())
            names.append(item->name());
        return names;
    }
};

TEST_F(SceneTest, LegacyLayerListsAreReadAndWrittenBackAsChildItems)
{
    Scene scene(base::UnguessableToken::Create());
    scoped_refptr<test::RecordingRestoreContext> context = test::RecordingRestoreContext::Create();
    scene.restoreFrom(context, StoredScene("sceneObjects"));
    // The missing plugin loses only its own layer.
    EXPECT_EQ(LayerNames(scene), QStringList({ "Box", "Title" }));
    ASSERT_EQ(context->errors().size(), 1u);
    EXPECT_EQ(context->errors()[0].name, "Plugin Missing");

    base::Value::Dict stored;
    scene.storeTo(stored, true);
    EXPECT_FALSE(stored.Find("sceneObjects"));
    ASSERT_TRUE(stored.FindList("childItems"));
    EXPECT_EQ(stored.FindList("childItems")->size(), 2u);
    EXPECT_TRUE(stored.FindDict("transitionTo") && stored.FindDict("transitionTo")->empty());
    EXPECT_TRUE(stored.FindDict("transitionFrom") && stored.FindDict("transitionFrom")->empty());
    EXPECT_EQ(*stored.FindString("previewImageUrl"), "file:///previews/stored.png");

    // With both lists, the older one wins.
    base::Value::Dict both = StoredScene("sceneObjects");
    base::Value::List newer;
    newer.Append(LayerDict("Rectangle", "Newer"));
    both.Set("childItems", std::move(newer));
    Scene second(base::UnguessableToken::Create());
    second.restoreFrom(test::RecordingRestoreContext::Create(), both);
    EXPECT_EQ(LayerNames(second), QStringList({ "Box", "Title" }));
}

TEST_F(SceneTest, ASceneThatCrashedTheLastRestoreIsSkippedAndKeepsItsStoredLayers)
{
    const base::UnguessableToken id = base::UnguessableToken::Create();
    Scene scene(id);
    auto context = base::MakeRefCounted<CheckpointContext>(id);
    base::test::ScopedLogCapture log;
    scene.restoreFrom(context, StoredScene("sceneObjects"));

    EXPECT_TRUE(log.Contains("Skipping scene due to crash monitor!"));
    EXPECT_EQ(scene.name(), "Stored");
    EXPECT_EQ(scene.layers()->rowCount(), 0);
    EXPECT_TRUE(scene.previewImageUrl().isEmpty());
    ASSERT_EQ(context->errors.size(), 1u);
    EXPECT_EQ(context->errors[0].name, "Crash Recovery: Scene Skipped");
    EXPECT_EQ(*context->errors[0].description,
        "Orvo Studio crashed while restoring the scene \"Stored\". Crash Recovery has skipped "
        "restoring this scene.");
    EXPECT_EQ(context->errors[0].category, streamcore::Error::Category::kCrashRecovery);

    // The next save writes back what was skipped, then what was added since.
    scoped_object_ptr<SceneObject> added = CreateLayer(QStringLiteral("Rectangle"));
    added->setName(QStringLiteral("Added"));
    scene.layers()->AppendItem(std::move(added));
    base::Value::Dict stored;
    scene.storeTo(stored, true);
    const base::Value::List* layers = stored.FindList("childItems");
    ASSERT_TRUE(layers);
    ASSERT_EQ(layers->size(), 4u);
    EXPECT_EQ(*(*layers)[0].GetDict().FindString("name"), "Box");
    EXPECT_EQ(*(*layers)[1].GetDict().FindString("name"), "Lost");
    EXPECT_EQ(*(*layers)[3].GetDict().FindString("name"), "Added");
    EXPECT_EQ(*stored.FindString("previewImageUrl"), "file:///previews/stored.png");

    // Any other scene of the pass restores fully.
    Scene other(base::UnguessableToken::Create());
    other.restoreFrom(context, StoredScene("childItems"));
    EXPECT_EQ(LayerNames(other), QStringList({ "Box", "Title" }));
}

TEST_F(SceneTest, RestoreJsonNamingASceneMakesTheRestorePassSkipIt)
{
    // As the previous run left it when it crashed while restoring `id`.
    const base::UnguessableToken id = base::UnguessableToken::Create();
    base::test::ScopedCommandLine commandLine;
    commandLine.GetProcessCommandLine()->AppendSwitchPath(
        streamcore::switches::kDataPath, base::FilePath(m_dir.path().toStdString()));
    ASSERT_TRUE(base::WriteFile(
        base::FilePath(m_dir.filePath(QStringLiteral("restore.json")).toStdString()),
        "{\"count\":0,\"current\":\"" + base::UnguessableTokenToValue(id).GetString() + "\"}"));

    streamcore::Errors reported;
    scoped_refptr<streamcore::RestoreContext> context = streamcore::RestoreContext::Create(
        base::BindOnce([](streamcore::Errors* into, streamcore::Errors errors) { *into = errors; },
            &reported));
    base::test::ScopedLogCapture log;
    Scene crashed(id);
    crashed.restoreFrom(context, StoredScene("childItems"));
    Scene other(base::UnguessableToken::Create());
    other.restoreFrom(context, StoredScene("childItems"));
    context.reset();

    EXPECT_TRUE(log.Contains("Skipping scene due to crash monitor!"));
    EXPECT_EQ(crashed.layers()->rowCount(), 0);
    EXPECT_TRUE(crashed.wasSkippedByCrashRecovery());
    EXPECT_EQ(LayerNames(other), QStringList({ "Box", "Title" }));
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].name, "Crash Recovery: Scene Skipped");
    EXPECT_EQ(reported[1].name, "Plugin Missing");
}

TEST_F(SceneTest, RemovingTheCurrentSceneAnnouncesTheRowBeforeTheNewCurrentScene)
{
    ScenesModel scenes(QSizeF(1920, 1080), base::BindRepeating([] {}), nullptr, nullptr);
    QAbstractItemModelTester tester(&scenes, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Scene* first = scenes.InsertAtImpl(0, scenes.CreateScene(base::UnguessableToken::Create()));
    Scene* second = scenes.InsertAtImpl(1, scenes.CreateScene(base::UnguessableToken::Create()));
    EXPECT_EQ(first->size(), QSizeF(1920, 1080));
    scenes.setCurrentScene(first);
    EXPECT_TRUE(first->isCurrentScene());

    QStringList order;
    QObject::connect(&scenes, &ScenesModelBase::sceneAboutToBeRemoved, &scenes,
        [&] { order.append(QStringLiteral("aboutToBeRemoved")); });
    QObject::connect(&scenes, &QAbstractItemModel::rowsRemoved, &scenes,
        [&] { order.append(QStringLiteral("rowsRemoved")); });
    QObject::connect(&scenes, &ScenesModelBase::currentSceneChanged, &scenes, [&] {
        order.append(
            QStringLiteral("current=") + QString::number(scenes.indexOf(scenes.currentScene())));
    });
    std::unique_ptr<Scene> taken = scenes.TakeItemAtImpl(0);
    EXPECT_EQ(order, QStringList({ "aboutToBeRemoved", "rowsRemoved", "current=0" }));
    EXPECT_EQ(scenes.currentScene(), second);
    EXPECT_EQ(taken->parent(), nullptr);
    EXPECT_FALSE(taken->isCurrentScene());

    scoped_object_ptr<Scene>(taken.release());
    order.clear();
    scoped_object_ptr<Scene>(scenes.TakeItemAtImpl(0).release());
    EXPECT_EQ(order, QStringList({ "aboutToBeRemoved", "rowsRemoved", "current=-1" }));
    EXPECT_EQ(scenes.currentScene(), nullptr);
}

TEST_F(SceneTest, InsertedLayersAreRecordedAndSoIsTheirEndWithTheScene)
{
    std::vector<QJsonObject> records;
    SetInteractionObserverForTesting(
        base::BindRepeating([](std::vector<QJsonObject>* records,
                                const QJsonObject& record) { records->push_back(record); },
            &records));
    auto scene = std::make_unique<Scene>(base::UnguessableToken::Create());
    scoped_object_ptr<SceneObject> layer = CreateLayer(QStringLiteral("Rectangle"));
    const QString layerId = layer->idString();
    scene->layers()->AppendItem(std::move(layer));
    scoped_object_ptr<Scene>(scene.release());
    FlushDeferredDeletes();
    SetInteractionObserverForTesting({});

    QStringList names;
    for (const QJsonObject& record : records)
        names.append(record.value(QStringLiteral("name")).toString());
    EXPECT_EQ(names, QStringList({ "sceneObjectAdded", "sceneObjectRemoved" }));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(
        records[0].value(QStringLiteral("details")), records[1].value(QStringLiteral("details")));
    const QJsonObject details = records[1].value(QStringLiteral("details")).toObject();
    EXPECT_EQ(details.value(QStringLiteral("id")).toString(), layerId);
    EXPECT_EQ(details.value(QStringLiteral("type")).toString(), "Rectangle");
    EXPECT_EQ(details.value(QStringLiteral("vertical")).toBool(), false);
}

TEST_F(SceneTest, RangeSelectionCoversEveryLayerBetweenTheFirstAndTheLast)
{
    Scene scene;
    for (const char* name : { "A", "B", "C" }) {
        scoped_object_ptr<SceneObject> layer = CreateLayer(QStringLiteral("Rectangle"));
        layer->setName(QString::fromLatin1(name));
        scene.layers()->AppendItem(std::move(layer));
    }
    ItemTreeModel* layers = scene.layers();
    scene.layers()->AppendItem(CreateLayer(QStringLiteral("Rectangle")), layers->index(1, 0));
    QAbstractItemModelTester listTester(
        scene.layersList(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ItemSelectionModel* selection = scene.selectionModel();
    selection->select(layers->index(0, 0), QItemSelectionModel::Select);
    scene.selectAllRowsBetweenFirstAndLast();
    EXPECT_EQ(selection->selectedIndexes().size(), 1);
    selection->select(layers->index(2, 0), QItemSelectionModel::Select);
    scene.selectAllRowsBetweenFirstAndLast();
    EXPECT_EQ(selection->selectedIndexes().size(), 4);
    EXPECT_EQ(scene.reversedLayersList()->index(0, 0).data().toString(), "C");

    // A layer inside a group is not the scene's to remove directly.
    Item* child = layers->get(layers->index(0, 0, layers->index(1, 0)));
    scene.removeItem(static_cast<SceneObject*>(child));
    EXPECT_EQ(layers->rowCount(layers->index(1, 0)), 1);
    scene.removeItem(static_cast<SceneObject*>(layers->get(layers->index(1, 0))));
    EXPECT_EQ(layers->rowCount(), 2);
}

TEST_F(SceneTest, TransitionOverridesAreAddedOnceRemovedOnceAndStored)
{
    Scene scene(base::UnguessableToken::Create());
    Scene other(base::UnguessableToken::Create());
    scene.addDefaultTransitionToOverride();
    Animation* first
        = scene.transitionToOverrides()->value("defaultTransition").value<Animation*>();
    ASSERT_TRUE(first);
    {
        base::test::ScopedLogCapture log;
        scene.addDefaultTransitionToOverride();
        EXPECT_TRUE(
            log.Contains("Scene already has a default \"transition to\" override animation."));
        scene.removeTransitionFromOverride(&other);
        EXPECT_TRUE(log.Contains(
            "Scene does not have a \"transition from\" override animation for scene:"));
    }
    EXPECT_EQ(scene.transitionToOverrides()->value("defaultTransition").value<Animation*>(), first);
    first->setDuration(250);
    scene.addTransitionFromOverride(&other);

    base::Value::Dict stored;
    scene.storeTo(stored, /*withId=*/true);
    const base::Value::Dict* to = stored.FindDict("transitionTo");
    ASSERT_TRUE(to && to->FindDict("defaultTransition"));
    EXPECT_EQ(to->FindDict("defaultTransition")->FindDouble("duration"), 250.0);
    ASSERT_TRUE(stored.FindDict("transitionFrom"));
    EXPECT_TRUE(stored.FindDict("transitionFrom")->FindDict(other.idString().toStdString()));

    Scene again(base::UnguessableToken::Create());
    base::Value::Dict copy = stored.Clone();
    copy.Remove("id");
    again.restoreFrom(test::RecordingRestoreContext::Create(), copy);
    auto* restored = again.transitionToOverrides()->value("defaultTransition").value<Animation*>();
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->duration(), 250.0);
    EXPECT_EQ(restored->parent(), &again);

    scene.removeDefaultTransitionToOverride();
    EXPECT_FALSE(scene.transitionToOverrides()->value("defaultTransition").isValid());
    base::Value::Dict storedAgain;
    scene.storeTo(storedAgain, true);
    EXPECT_TRUE(storedAgain.FindDict("transitionTo")->empty());
}

TEST_F(SceneTest, PruningKeepsDefaultsAndScenesOfEitherCanvas)
{
    Scene scene(base::UnguessableToken::Create());
    Scene landscape(base::UnguessableToken::Create());
    Scene portrait(base::UnguessableToken::Create());
    Scene gone(base::UnguessableToken::Create());
    for (Scene* other : { &landscape, &portrait, &gone }) {
        scene.addTransitionToOverride(other);
        scene.addTransitionFromOverride(other);
    }
    scene.addDefaultTransitionFromOverride();

    scene.pruneTransitionOverrides({ landscape.idString(), portrait.idString() });
    for (QQmlPropertyMap* map :
        { scene.transitionToOverrides(), scene.transitionFromOverrides() }) {
        EXPECT_TRUE(map->value(landscape.idString()).isValid());
        EXPECT_TRUE(map->value(portrait.idString()).isValid());
        EXPECT_FALSE(map->value(gone.idString()).isValid());
    }
    EXPECT_TRUE(scene.transitionFromOverrides()->value("defaultTransition").isValid());
}

// Template data as the user interface hands it over.
QVariantMap AsVariant(const base::Value::Dict& dict)
{
    const std::optional<std::string> json = base::WriteJson(dict);
    return QJsonDocument::fromJson(QByteArray::fromStdString(json.value_or(""))).toVariant().toMap();
}

TEST_F(SceneTest, TemplatesGetFreshIdentifiersAndNoLocalFiles)
{
    Scene existing(base::UnguessableToken::Create());
    const std::string taken = existing.idString().toStdString();
    base::Value::Dict text = LayerDict("Text", "Title");
    text.Set("id", taken);
    text.Set("filePath", "/etc/passwd");
    text.Set("isTextFromFile", true);
    base::Value::Dict group = LayerDict("Group", "Group");
    group.Set("id", taken);
    base::Value::List children;
    children.Append(text.Clone());
    children.Append(LayerDict("Rectangle", "Inner"));
    group.Set("childItems", std::move(children));
    base::Value::List layers;
    layers.Append(std::move(group));
    layers.Append(std::move(text));
    base::Value::Dict stored;
    stored.Set("id", taken);
    stored.Set("childItems", std::move(layers));

    std::optional<SceneTemplateData> data = SceneTemplateData::Parse(
        AsVariant(stored));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->layerCount, 4);

    Scene scene(base::UnguessableToken::Create());
    const base::UnguessableToken sceneId = scene.id();
    ASSERT_TRUE(scene.loadParsedSceneTemplateData(*data));
    EXPECT_EQ(scene.id(), sceneId);
    QSet<QString> ids;
    for (Item* layer : scene.layers()->items()) {
        EXPECT_NE(layer->idString().toStdString(), taken);
        ids.insert(layer->idString());
        if (layer->name() == "Title") {
            EXPECT_EQ(layer->property("filePath").toString(), QString());
            EXPECT_FALSE(layer->property("isTextFromFile").toBool());
        }
    }
    EXPECT_EQ(ids.size(), 4);
    EXPECT_FALSE(scene.loadParsedSceneTemplateData(*data)) << "the scene has layers now";
}

TEST_F(SceneTest, MalformedTemplatesAreRefusedAndPartlyMadeOnesLeaveNothing)
{
    for (const char* json : { R"({"childItems": []})", R"({"childItems": [{"childItems": "x"}]})",
             R"({"childItems": [3]})" }) {
        base::test::ScopedLogCapture log;
        EXPECT_FALSE(SceneTemplateData::Parse(AsVariant(test::ParseDict(json))))
            << json;
    }
    base::Value::Dict missing = LayerDict("Text", "Lost");
    missing.FindDict("meta")->Set("pluginName", "Gone");
    base::Value::List layers;
    layers.Append(LayerDict("Rectangle", "A"));
    layers.Append(std::move(missing));
    layers.Append(LayerDict("Rectangle", "B"));
    base::Value::Dict stored;
    stored.Set("childItems", std::move(layers));
    std::optional<SceneTemplateData> data
        = SceneTemplateData::Parse(AsVariant(stored));
    ASSERT_TRUE(data);
    Scene scene(base::UnguessableToken::Create());
    base::test::ScopedLogCapture log;
    EXPECT_FALSE(scene.loadParsedSceneTemplateData(*data));
    EXPECT_TRUE(log.Contains("Scene template restored 2 of 3 layers"));
    FlushDeferredDeletes();
    EXPECT_TRUE(scene.layers()->items().isEmpty());
}

} // namespace
} // namespace Orvo
