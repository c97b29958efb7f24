// Copyright Orvo Studio authors.
#include "Render/SceneViewRepeater.h"

#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "Model/GroupSceneObject.h"
#include "Model/ItemTreeModel.h"
#include "Model/ItemTreeToTableModel.h"
#include "Model/Scene.h"
#include "Model/SceneViewContainer.h"
#include "PluginTestSupport.h"

namespace Orvo {
namespace {

class SceneViewRepeaterTest : public test::PluginTest
{
protected:
    SceneObject* append(const QString& kind, const QString& name, const QModelIndex& parent = {})
    {
        scoped_object_ptr<SceneObject> layer = CreateLayer(kind);
        layer->setName(name);
        return static_cast<SceneObject*>(m_scene.layers()->AppendItem(std::move(layer), parent).item.get());
    }
    // The names of the layers whose views close `parent`'s child list, in
    // child order.
    static QStringList viewNames(QQuickItem* parent)
    {
        QStringList names;
        for (QQuickItem* child : parent->childItems()) {
            if (auto* view = qobject_cast<SceneViewContainer*>(child))
                names << view->sceneObject()->name();
        }
        return names;
    }

    Scene m_scene { base::UnguessableToken::Create() };
    QQuickItem m_parent;
};

TEST_F(SceneViewRepeaterTest, ViewsFollowTheOtherChildrenWithRowZeroOnTop)
{
    QQuickItem first(&m_parent);
    QQuickItem second(&m_parent);
    append(QStringLiteral("Rectangle"), QStringLiteral("a"));
    append(QStringLiteral("Rectangle"), QStringLiteral("b"));
    append(QStringLiteral("Rectangle"), QStringLiteral("c"));
    // Row 0 is the top-most layer, the last appended.
    SceneViewRepeater repeater;
    QSignalSpy parentChanged(&repeater, &SceneViewRepeater::parentItemChanged);
    repeater.setItem(&m_scene);
    EXPECT_TRUE(viewNames(&m_parent).isEmpty());
    repeater.setParentItem(&m_parent);
    EXPECT_EQ(parentChanged.count(), 1);
    const QList<QQuickItem*> children = m_parent.childItems();
    ASSERT_EQ(children.size(), 5);
    EXPECT_EQ(children[0], &first);
    EXPECT_EQ(children[1], &second);
    const QStringList expected = [&] {
        QStringList rows;
        for (int row = m_scene.layersList()->rowCount() - 1; row >= 0; --row)
            rows << m_scene.layersList()->get(row)->name();
        return rows;
    }();
    EXPECT_EQ(viewNames(&m_parent), expected);
    EXPECT_EQ(repeater.sortedViewItems().size(), 3);
}

TEST_F(SceneViewRepeaterTest, InsertedRemovedAndMovedLayersKeepOneViewEach)
{
    SceneViewRepeater repeater(&m_parent);
    repeater.setItem(&m_scene);
    SceneObject* a = append(QStringLiteral("Rectangle"), QStringLiteral("a"));
    append(QStringLiteral("Rectangle"), QStringLiteral("b"));
    QList<QQuickItem*> before = repeater.sortedViewItems();
    ASSERT_EQ(before.size(), 2);
    m_scene.layers()->MoveItems({}, 0, 1, {}, 2);
    QList<QQuickItem*> after = repeater.sortedViewItems();
    // Moving reorders the same views.
    EXPECT_EQ(QSet<QQuickItem*>(before.begin(), before.end()), QSet<QQuickItem*>(after.begin(), after.end()));
    EXPECT_NE(before, after);
    QPointer<QQuickItem> viewOfA = qobject_cast<SceneViewContainer*>(after.first())->sceneObject() == a
        ? after.first() : after.last();
    m_scene.layers()->RemoveItem(a);
    EXPECT_EQ(viewOfA->parentItem(), nullptr);
    FlushDeferredDeletes();
    EXPECT_TRUE(viewOfA.isNull());
    EXPECT_EQ(viewNames(&m_parent), QStringList { QStringLiteral("b") });
}

TEST_F(SceneViewRepeaterTest, VisibilityReachesEveryViewAndViewsMadeLater)
{
    append(QStringLiteral("Rectangle"), QStringLiteral("a"));
    SceneViewRepeater repeater(&m_parent);
    repeater.setItem(&m_scene);
    auto* first = qobject_cast<SceneViewContainer*>(repeater.sortedViewItems().first());
    EXPECT_TRUE(first->forceInvisible());
    EXPECT_FALSE(first->isVisible());
    repeater.setVisible(true);
    EXPECT_FALSE(first->forceInvisible());
    EXPECT_TRUE(first->isVisible());
    append(QStringLiteral("Rectangle"), QStringLiteral("b"));
    for (QQuickItem* view : repeater.sortedViewItems())
        EXPECT_FALSE(qobject_cast<SceneViewContainer*>(view)->forceInvisible());
    QSignalSpy depthChanged(&repeater, &SceneViewRepeater::depthChanged);
    repeater.setDepth(0);
    EXPECT_EQ(depthChanged.count(), 0);
}

TEST_F(SceneViewRepeaterTest, ALayerCountsItsViewsAndThoseShown)
{
    SceneObject* layer = append(QStringLiteral("Rectangle"), QStringLiteral("a"));
    QSignalSpy hasVisible(layer, &SceneObject::hasVisibleViewsChanged);
    auto repeater = std::make_unique<SceneViewRepeater>(&m_parent);
    repeater->setItem(&m_scene);
    EXPECT_EQ(layer->viewContainerCount(), 1);
    EXPECT_FALSE(layer->hasVisibleViews());
    repeater->setVisible(true);
    EXPECT_TRUE(layer->hasVisibleViews());
    EXPECT_EQ(layer->visibleViewContainerCount(), 1);
    EXPECT_EQ(hasVisible.count(), 1);
    repeater.reset();
    EXPECT_EQ(layer->viewContainerCount(), 0);
    EXPECT_FALSE(layer->hasVisibleViews());
    EXPECT_EQ(hasVisible.count(), 2);
}

TEST_F(SceneViewRepeaterTest, ADestroyedGroupLeavesNoEntryBehind)
{
    scoped_object_ptr<GroupSceneObject> owned = CreateLayerAs<GroupSceneObject>(QStringLiteral("Group"));
    ASSERT_TRUE(owned);
    auto* group = static_cast<GroupSceneObject*>(
        m_scene.layers()->AppendItem(std::move(owned)).item.get());
    append(QStringLiteral("Rectangle"), QStringLiteral("inside"), m_scene.layers()->indexOf(group));
    SceneViewRepeater repeater(&m_parent);
    repeater.setItem(group);
    EXPECT_EQ(repeater.groupModelCountForTesting(), 1);
    EXPECT_EQ(viewNames(&m_parent), QStringList { QStringLiteral("inside") });
    m_scene.layers()->RemoveItem(group);
    FlushDeferredDeletes();
    EXPECT_EQ(repeater.groupModelCountForTesting(), 0);
    EXPECT_EQ(repeater.item(), nullptr);
    EXPECT_TRUE(repeater.sortedViewItems().isEmpty());
    EXPECT_TRUE(viewNames(&m_parent).isEmpty());
}

TEST_F(SceneViewRepeaterTest, AnItemThatIsNeitherSceneNorGroupShowsNothing)
{
    SceneObject* layer = append(QStringLiteral("Rectangle"), QStringLiteral("a"));
    SceneViewRepeater repeater(&m_parent);
    repeater.setItem(&m_scene);
    ASSERT_EQ(repeater.sortedViewItems().size(), 1);
    QSignalSpy itemChanged(&repeater, &SceneViewRepeater::itemChanged);
    repeater.setItem(layer);
    EXPECT_EQ(itemChanged.count(), 1);
    EXPECT_TRUE(repeater.sortedViewItems().isEmpty());
    FlushDeferredDeletes();
    EXPECT_TRUE(viewNames(&m_parent).isEmpty());
}

} // namespace
} // namespace Orvo
