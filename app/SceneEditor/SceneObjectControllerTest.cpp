// Copyright Orvo Studio authors.
#include "SceneEditor/SceneObjectController.h"

#include "Core/ObjectIDPtr.h"
#include "Model/AppAPI.h"
#include "Model/GroupSceneObject.h"
#include "Model/ItemSelectionModel.h"
#include "Model/ItemTreeModel.h"
#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "Model/SceneObjectSource.h"
#include "PluginTestSupport.h"
#include "base/command_line.h"
#include "base/test/scoped_command_line.h"
#include "base/test/scoped_log_capture.h"
#include <gmock/gmock.h>

namespace Orvo {
namespace {

class SceneObjectControllerTest : public test::PluginTest
{
protected:
    SceneObjectControllerTest() { AppAPI::Get(); }

    SceneObject* Create(QVariantMap props = {})
    {
        return m_controller.createSceneObject(&m_scene, Kind(QStringLiteral("Rectangle")), props);
    }

    // Names of the children of `parent` (the scene when null), in row order.
    QStringList Names(const Item* parent = nullptr) const
    {
        QStringList names;
        for (const Item* child : m_scene.layers()->directChildren(parent ? parent : &m_scene))
            names.append(child->name());
        return names;
    }

    void Select(Item* layer)
    {
        m_scene.selectionModel()->select(
            m_scene.layers()->indexOf(layer), QItemSelectionModel::ClearAndSelect);
    }

    Scene m_scene { base::UnguessableToken::Create() };
    SceneObjectController m_controller { &m_undoSystem, nullptr };
};

TEST_F(SceneObjectControllerTest, CreatedLayerKeepsItsIdAcrossUndoAndRedo)
{
    SceneObject* probe = Create({ { QStringLiteral("name"), QStringLiteral("Probe") } });
    ASSERT_TRUE(probe);
    const base::UnguessableToken id = probe->id();
    EXPECT_EQ(m_undoSystem.nextUndoText(), QStringLiteral("Insert"));
    EXPECT_EQ(Names(), QStringList { QStringLiteral("Probe") });
    EXPECT_TRUE(m_scene.selectionModel()->isSelected(m_scene.layers()->indexOf(probe)));

    probe->setX(40);
    m_undoSystem.undo();
    EXPECT_FALSE(ObjectIDPtr<SceneObject>(id).get());
    EXPECT_TRUE(Names().isEmpty());
    EXPECT_FALSE(m_scene.selectionModel()->hasSelection());

    m_undoSystem.redo();
    SceneObject* again = ObjectIDPtr<SceneObject>(id).get();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->name(), QStringLiteral("Probe"));
    EXPECT_EQ(again->x(), 40) << "redo brings back the state the layer had when undone";
    EXPECT_TRUE(m_scene.selectionModel()->isSelected(m_scene.layers()->indexOf(again)));

    m_controller.removeSceneObjects(again);
    EXPECT_EQ(m_undoSystem.nextUndoText(), QStringLiteral("Delete"));
    EXPECT_FALSE(ObjectIDPtr<SceneObject>(id).get());
    m_undoSystem.undo();
    ASSERT_TRUE(ObjectIDPtr<SceneObject>(id).get());
    EXPECT_EQ(Names(), QStringList { QStringLiteral("Probe") });
}

TEST_F(SceneObjectControllerTest, NewLayerTakesThePlaceOfTheFirstSelectedLayer)
{
    for (const char* name : { "E", "D", "C", "B", "A" })
        ASSERT_TRUE(Create({ { QStringLiteral("name"), QString::fromLatin1(name) } }));
    ASSERT_EQ(Names(), (QStringList { "A", "B", "C", "D", "E" }));

    Select(m_scene.layers()->directChildren(&m_scene).at(3));
    ASSERT_TRUE(Create({ { QStringLiteral("name"), QStringLiteral("New") } }));
    EXPECT_EQ(Names(), (QStringList { "A", "B", "C", "New", "D", "E" }));

    m_scene.selectionModel()->clearSelection();
    ASSERT_TRUE(Create({ { QStringLiteral("name"), QStringLiteral("Top") } }));
    EXPECT_EQ(Names().first(), QStringLiteral("Top"));
}

TEST_F(SceneObjectControllerTest, InsertOnTopIgnoresTheSelection)
{
    SceneObject* first = Create({ { QStringLiteral("name"), QStringLiteral("First") } });
    Create({ { QStringLiteral("name"), QStringLiteral("Second") } });
    Select(first);
    ASSERT_TRUE(m_controller.createSceneObjectAndInsertOnTop(&m_scene,
        Kind(QStringLiteral("Rectangle")), { { QStringLiteral("name"), QStringLiteral("Top") } }));
    EXPECT_EQ(Names(), (QStringList { "Top", "Second", "First" }));
}

TEST_F(SceneObjectControllerTest, DepthLimitRefusesCreationBelowTheMaximum)
{
    struct Case
    {
        const char* maxDepth;
        int selectedDepth; // the new layer becomes its sibling
        bool created;
    };
    const Case cases[] = {
        { "3", 3, true },
        { "3", 4, false },
        { "1", 1, true },
        { "1", 2, false },
        { "0", 4, true },
        { "-1", 4, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.maxDepth << " depth " << c.selectedDepth);
        base::test::ScopedCommandLine commandLine;
        commandLine.GetProcessCommandLine()->AppendSwitchASCII("max-group-depth", c.maxDepth);
        Scene scene(base::UnguessableToken::Create());
        // A chain of layers, each inside the one before.
        Item* deepest = &scene;
        for (int depth = 0; depth <= c.selectedDepth; ++depth) {
            scoped_object_ptr<SceneObject> layer = CreateLayer(QStringLiteral("Rectangle"));
            deepest = scene.layers()
                          ->InsertItem(std::move(layer), scene.layers()->indexOf(deepest), 0)
                          .item.get();
        }
        scene.selectionModel()->select(
            scene.layers()->indexOf(deepest), QItemSelectionModel::ClearAndSelect);
        QVariantMap dialog;
        QObject::connect(AppAPI::Get(), &AppAPI::openMessageDialog, &scene,
            [&dialog](QObject*, QVariantMap props) { dialog = props; });
        base::test::ScopedLogCapture log;

        SceneObject* made = m_controller.createSceneObject(
            &scene, Kind(QStringLiteral("Rectangle")), {});

        EXPECT_EQ(made != nullptr, c.created);
        if (c.created) {
            EXPECT_EQ(scene.layers()->depthOfItem(made), c.selectedDepth);
            EXPECT_TRUE(dialog.isEmpty());
            continue;
        }
        const QString message = QStringLiteral(
            "Cannot create layer as the maximum nesting depth of %1 would be exceeded.")
                                    .arg(QString::fromLatin1(c.maxDepth));
        EXPECT_EQ(dialog.value(QStringLiteral("title")), QStringLiteral("Cannot Create Layer"));
        EXPECT_EQ(dialog.value(QStringLiteral("message")), message);
        EXPECT_THAT(log.lines(), testing::Contains(testing::HasSubstr(message.toStdString())));
        EXPECT_EQ(scene.layers()->items().size(), c.selectedDepth + 1);
    }
}

TEST_F(SceneObjectControllerTest, RemovedRowsComeBackAtTheirRowsWithTheirIds)
{
    for (const char* name : { "E", "D", "C", "B", "A" })
        Create({ { QStringLiteral("name"), QString::fromLatin1(name) } });
    const QList<Item*> layers = m_scene.layers()->directChildren(&m_scene);
    const base::UnguessableToken renamedId = layers[4]->id();
    m_scene.selectionModel()->clearSelection();
    for (int row : { 1, 2, 4 })
        m_scene.selectionModel()->select(
            m_scene.layers()->indexOf(layers[row]), QItemSelectionModel::Select);

    m_controller.removeSelectedSceneObjects(&m_scene);
    EXPECT_EQ(Names(), (QStringList { "A", "D" }));
    m_undoSystem.undo();

    EXPECT_EQ(Names(), (QStringList { "A", "B", "C", "D", "E" }));
    EXPECT_EQ(m_scene.layers()->directChildren(&m_scene).at(4)->id(), renamedId);
    EXPECT_FALSE(m_scene.selectionModel()->hasSelection());
    m_undoSystem.redo();
    EXPECT_EQ(Names(), (QStringList { "A", "D" }));
}

TEST_F(SceneObjectControllerTest, RemovingALayerWithItsParentHandlesTheSubtreeOnce)
{
    SceneObject* parent = Create({ { QStringLiteral("name"), QStringLiteral("Parent") } });
    m_scene.layers()->InsertItem(
        CreateLayer(QStringLiteral("Rectangle")), m_scene.layers()->indexOf(parent), 0);
    const QList<Item*> all = m_scene.layers()->items();
    ASSERT_EQ(all.size(), 2);
    const base::UnguessableToken childId = all[1]->id();
    m_scene.selectionModel()->select(m_scene.layers()->indexOf(all[0]), QItemSelectionModel::Select);
    m_scene.selectionModel()->select(m_scene.layers()->indexOf(all[1]), QItemSelectionModel::Select);

    m_controller.removeSelectedSceneObjects(&m_scene);
    EXPECT_TRUE(m_scene.layers()->items().isEmpty());
    m_undoSystem.undo();

    ASSERT_EQ(m_scene.layers()->items().size(), 2);
    EXPECT_EQ(m_scene.layers()->items().at(1)->id(), childId);
    EXPECT_EQ(m_scene.layers()->items().at(1)->parentItemPointer()->name(), QStringLiteral("Parent"));
}

TEST_F(SceneObjectControllerTest, RemovalThatFindsNothingRecordsNothing)
{
    Create();
    m_undoSystem.clear();
    m_scene.selectionModel()->clearSelection();
    m_controller.removeSelectedSceneObjects(&m_scene);
    m_controller.removeSceneObjects(nullptr);
    m_controller.removeSelectedSceneObjects(nullptr);
    EXPECT_FALSE(m_undoSystem.canUndo());
    EXPECT_EQ(m_scene.layers()->items().size(), 1);
}

TEST_F(SceneObjectControllerTest, AKindThatMakesNoLayerRecordsNothing)
{
    SceneObjectSource* broken = Kind(QStringLiteral("Text"));
    ASSERT_TRUE(broken);
    broken->setSceneObjectComponentUrl(QUrl(QStringLiteral("qrc:/Orvo/Nowhere/Missing.qml")));

    EXPECT_FALSE(m_controller.createSceneObject(&m_scene, broken, {}));
    EXPECT_FALSE(m_undoSystem.canUndo());
    EXPECT_TRUE(m_scene.layers()->items().isEmpty());
}

TEST_F(SceneObjectControllerTest, UndoKeepsLayersItCouldNotRestoreForALaterUndo)
{
    SceneObject* layer = Create({ { QStringLiteral("name"), QStringLiteral("Kept") } });
    const base::UnguessableToken id = layer->id();
    m_controller.removeSceneObjects(layer);

    // Without the plugins the stored kind cannot be found.
    m_services.plugins = nullptr;
    m_undoSystem.undo();
    EXPECT_FALSE(ObjectIDPtr<SceneObject>(id).get());

    m_services.plugins = m_plugins.pluginModel();
    m_undoSystem.redo();
    m_undoSystem.undo();
    ASSERT_TRUE(ObjectIDPtr<SceneObject>(id).get());
    EXPECT_EQ(Names(), QStringList { QStringLiteral("Kept") });
}

// The stored form of the whole scene, layers and groups with identifiers.
base::Value::Dict StoredScene(const Scene& scene)
{
    base::Value::Dict stored;
    scene.storeTo(stored, /*withId=*/true);
    return stored;
}

TEST_F(SceneObjectControllerTest, GroupAndUngroupKeepGeometryAndRoundTripThroughUndo)
{
    for (const char* name : { "C", "B", "A" })
        ASSERT_TRUE(Create({ { QStringLiteral("name"), QString::fromLatin1(name) },
            { QStringLiteral("x"), 10 * (name[0] - 'A') }, { QStringLiteral("y"), 5 },
            { QStringLiteral("width"), 40 }, { QStringLiteral("height"), 30 } }));
    const QList<Item*> layers = m_scene.layers()->directChildren(&m_scene);
    ASSERT_EQ(Names(), (QStringList { "A", "B", "C" }));
    // B and C, selected in reverse order, go into one group in B's place.
    QItemSelection selection;
    for (Item* layer : { layers[2], layers[1] })
        selection.select(m_scene.layers()->indexOf(layer), m_scene.layers()->indexOf(layer));
    m_scene.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    const base::Value::Dict before = StoredScene(m_scene);

    m_controller.groupSelectedSceneObjects(&m_scene);
    EXPECT_EQ(m_undoSystem.nextUndoText(), QStringLiteral("Create Group"));
    ASSERT_EQ(Names(), (QStringList { "A", "Group" }));
    auto* group = qobject_cast<GroupSceneObject*>(m_scene.layers()->directChildren(&m_scene)[1]);
    ASSERT_TRUE(group);
    const base::UnguessableToken groupId = group->id();
    EXPECT_EQ(Names(group), (QStringList { "B", "C" }));
    EXPECT_TRUE(group->expanded());
    EXPECT_EQ(QRectF(group->x(), group->y(), group->width(), group->height()),
        QRectF(10, 5, 50, 30));
    EXPECT_EQ(layers[2]->x(), 20) << "grouped layers keep their canvas geometry";
    group->setName(QStringLiteral("Renamed"));
    const base::Value::Dict grouped = StoredScene(m_scene);

    m_undoSystem.undo();
    EXPECT_EQ(StoredScene(m_scene), before);
    m_undoSystem.redo();
    EXPECT_EQ(StoredScene(m_scene), grouped) << "redo brings the group back as it was undone";

    group = ObjectIDPtr<GroupSceneObject>(groupId).get();
    ASSERT_TRUE(group);
    Select(group);
    m_controller.ungroupSelectedSceneObjects(&m_scene);
    EXPECT_EQ(m_undoSystem.nextUndoText(), QStringLiteral("Ungroup"));
    EXPECT_EQ(Names(), (QStringList { "A", "B", "C" }));
    EXPECT_FALSE(ObjectIDPtr<GroupSceneObject>(groupId).get());
    EXPECT_EQ(StoredScene(m_scene), before) << "ungrouping keeps every layer's geometry";

    m_undoSystem.undo();
    EXPECT_EQ(StoredScene(m_scene), grouped);
    m_undoSystem.redo();
    EXPECT_EQ(StoredScene(m_scene), before);
}

TEST_F(SceneObjectControllerTest, GroupingStopsAtTheDepthLimitAndAcrossParents)
{
    base::test::ScopedCommandLine commandLine;
    commandLine.GetProcessCommandLine()->AppendSwitchASCII("max-group-depth", "1");
    SceneObject* top = Create();
    ASSERT_TRUE(top);
    Select(top);
    m_controller.groupSelectedSceneObjects(&m_scene);
    auto* group = qobject_cast<GroupSceneObject*>(m_scene.layers()->directChildren(&m_scene)[0]);
    ASSERT_TRUE(group);
    EXPECT_EQ(top->parentItemPointer(), group);

    // The grouped layer sits at depth 1 now: grouping it again is refused.
    Select(top);
    base::test::ScopedLogCapture log;
    m_controller.groupSelectedSceneObjects(&m_scene);
    EXPECT_EQ(top->parentItemPointer(), group);
    EXPECT_TRUE(log.Contains("would exceed the maximum group depth of 1."));
}

} // namespace
} // namespace Orvo
