// Copyright Orvo Studio authors.
#include "SceneEditor/SceneManager.h"

#include <QtTest/QSignalSpy>

#include "Model/ItemTreeModel.h"
#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "PluginTestSupport.h"

namespace Orvo {
namespace {

class SceneManagerTest : public test::PluginTest
{
protected:
    ~SceneManagerTest() override
    {
        m_manager->endTranslateItems();
        m_manager->clearSnappingModel();
    }

    SceneObject* AddLayer(QRectF frame)
    {
        auto* layer = static_cast<SceneObject*>(
            m_scene.layers()->AppendItem(CreateLayer(QStringLiteral("Rectangle"))).item.get());
        layer->setPosition(frame.topLeft());
        layer->setWidth(frame.width());
        layer->setHeight(frame.height());
        return layer;
    }

    // One pointer move of a drag of `layers` by `delta` from `start`, as the
    // viewport makes it.
    void Drag(const QList<SceneObject*>& layers, const QList<QPointF>& start, QPointF delta,
        int modifiers = 0, SceneManager::MovementLock lock = SceneManager::MovementLock::NoLock)
    {
        m_manager->translateItems(layers, start, delta.x(), delta.y(), false);
        SceneObject* first = layers.first();
        m_manager->translationSnap(QRectF(first->x(), first->y(), first->width(), first->height()),
            0, layers, lock, false, modifiers);
    }

    Scene m_scene { base::UnguessableToken::Create() };
    SceneManager* const m_manager = SceneManager::Get();
};

TEST_F(SceneManagerTest, DragSnapsToTheNeighbourAndRedoKeepsTheSnap)
{
    SceneObject* a = AddLayer(QRectF(0, 0, 50, 50));
    AddLayer(QRectF(100, 0, 100, 100));

    Drag({ a }, { QPointF(0, 0) }, QPointF(45, 0));
    EXPECT_EQ(a->x(), 50) << "the right edge meets the neighbour's left edge";
    m_manager->clearSnappingModel();
    m_manager->endTranslateItems();

    EXPECT_EQ(m_undoSystem.nextUndoText(), QStringLiteral("Move"));
    m_undoSystem.undo();
    EXPECT_EQ(a->position(), QPointF(0, 0));
    m_undoSystem.redo();
    EXPECT_EQ(a->position(), QPointF(50, 0));
}

TEST_F(SceneManagerTest, ControlShowsGuidesWithoutSnapping)
{
    SceneObject* a = AddLayer(QRectF(0, 0, 50, 50));
    AddLayer(QRectF(100, 0, 100, 100));

    Drag({ a }, { QPointF(0, 0) }, QPointF(45, 0), Qt::ControlModifier);

    EXPECT_EQ(a->x(), 45);
    const QList<SnapLine> guides = m_manager->snappingLinesModel();
    EXPECT_TRUE(std::any_of(guides.begin(), guides.end(), [](const SnapLine& line) {
        return line.y1 == 0 && line.y2 == 0 && std::min(line.x1, line.x2) <= 45
            && std::max(line.x1, line.x2) >= 100;
    })) << "the shared top edge is a guide";
    EXPECT_FALSE(m_manager->snappingPointsModel().isEmpty());
}

TEST_F(SceneManagerTest, MovementLockSnapsOnlyAcrossTheHeldDirection)
{
    struct Case
    {
        SceneManager::MovementLock lock;
        QPointF delta;
        QPointF expected;
    };
    // The neighbour's left edge is 3 away in x and its top edge 3 away in y.
    const Case cases[] = {
        { SceneManager::MovementLock::NoLock, QPointF(47, 47), QPointF(50, 50) },
        { SceneManager::MovementLock::XLock, QPointF(47, 47), QPointF(47, 50) },
        { SceneManager::MovementLock::YLock, QPointF(47, 47), QPointF(50, 47) },
    };
    SceneObject* a = AddLayer(QRectF(0, 0, 50, 50));
    AddLayer(QRectF(100, 100, 100, 100));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.lock));
        Drag({ a }, { QPointF(0, 0) }, c.delta, 0, c.lock);
        EXPECT_EQ(a->position(), c.expected);
    }
}

TEST_F(SceneManagerTest, DeltasDoNotAccumulateAndDeletedLayersAreLeftOut)
{
    SceneObject* first = AddLayer(QRectF(0, 0, 10, 10));
    SceneObject* second = AddLayer(QRectF(300, 300, 10, 10));
    SceneObject* third = AddLayer(QRectF(600, 600, 10, 10));
    const QList<QPointF> start { QPointF(0, 0), QPointF(300, 300), QPointF(600, 600) };
    m_manager->translateItems({ first, second, third }, start, 10, 0, false);
    m_manager->translateItems({ first, second, third }, start, 3, 4, false);
    EXPECT_EQ(third->position(), QPointF(603, 604));

    m_scene.layers()->RemoveItem(second);
    m_manager->endTranslateItems();
    m_undoSystem.undo();
    EXPECT_EQ(first->position(), QPointF(0, 0));
    EXPECT_EQ(third->position(), QPointF(600, 600));
}

TEST_F(SceneManagerTest, UndoOfAMoveSkipsALayerThatIsGone)
{
    SceneObject* first = AddLayer(QRectF(0, 0, 10, 10));
    SceneObject* second = AddLayer(QRectF(300, 300, 10, 10));
    m_manager->translateItems({ first, second }, { QPointF(0, 0), QPointF(300, 300) }, 5, 5, false);
    m_manager->endTranslateItems();

    m_scene.layers()->RemoveItem(first);
    m_undoSystem.undo();
    EXPECT_EQ(second->position(), QPointF(300, 300));
}

TEST_F(SceneManagerTest, EmptyDragChangesNothing)
{
    m_manager->translateItems({}, {}, 5, 5, false);
    m_manager->endTranslateItems();
    EXPECT_FALSE(m_undoSystem.canUndo());
}

TEST_F(SceneManagerTest, ClearingEmptyGuidesStillNotifies)
{
    QSignalSpy changed(m_manager, &SceneManager::snappingModelChanged);
    m_manager->clearSnappingModel();
    EXPECT_EQ(changed.count(), 1);
}

} // namespace
} // namespace Orvo
