// Copyright Orvo Studio authors.
#include "Render/OffscreenQuickView.h"

#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuick/private/qquickitem_p.h>
#include <gtest/gtest.h>

#include "Render/ScopedRefFromEffectItem.h"
#include "streamcore/skia/skia_gpu_context.h"

namespace Orvo {
namespace {

class CountingObserver : public OffscreenQuickView::Observer
{
public:
    void onItemTreeDirtied() override { ++notifications; }
    int notifications = 0;
};

class OffscreenQuickViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_view = OffscreenQuickView::Create();
        m_item = new QQuickItem(m_view->getContentItem());
        m_view->setCpuRenderContext();
        m_view->polishItems();
        m_view->syncSceneGraph();
        m_view->setObserver(&m_observer);
    }
    void TearDown() override
    {
        if (m_view)
            m_view->setObserver(nullptr);
    }

    CountingObserver m_observer;
    std::shared_ptr<OffscreenQuickView> m_view;
    QQuickItem* m_item = nullptr;
};

TEST_F(OffscreenQuickViewTest, TheWindowIsNotAmongTheApplicationsWindows)
{
    EXPECT_FALSE(QGuiApplication::allWindows().contains(m_view->getQuickWindow()));
}

TEST_F(OffscreenQuickViewTest, FirstChangeNotifiesOnceUntilTheNextSync)
{
    EXPECT_FALSE(m_view->isSceneGraphDirty());
    m_item->setX(10);
    m_item->setOpacity(0.5);
    m_item->setY(3);
    EXPECT_EQ(m_observer.notifications, 1);
    EXPECT_TRUE(m_view->isSceneGraphDirty());
    m_view->syncSceneGraph();
    EXPECT_FALSE(m_view->isSceneGraphDirty());
    m_item->setX(20);
    EXPECT_EQ(m_observer.notifications, 2);
}

TEST_F(OffscreenQuickViewTest, ChangeDuringSyncDoesNotNotifyAndLeavesTheViewDirty)
{
    QObject::connect(
        m_view->getQuickWindow(), &QQuickWindow::afterSynchronizing, m_item,
        [this] { m_item->setX(m_item->x() + 1); }, Qt::DirectConnection);
    m_item->setX(5);
    ASSERT_EQ(m_observer.notifications, 1);
    m_view->syncSceneGraph();
    EXPECT_EQ(m_observer.notifications, 1);
    EXPECT_TRUE(m_view->isSceneGraphDirty());
}

TEST_F(OffscreenQuickViewTest, CleanupRunsOnceAndDestroyingWithoutItIsSafe)
{
    m_view->cleanupOnRenderThread();
    m_view->cleanupOnRenderThread();
    m_view->setObserver(nullptr);
    m_view.reset();

    auto other = OffscreenQuickView::Create();
    new QQuickItem(other->getContentItem());
    other.reset();
}

TEST_F(OffscreenQuickViewTest, RenderContextOnlyForItemsOfAGpuView)
{
    EXPECT_EQ(GetRenderContext(nullptr), nullptr);
    QQuickItem loose;
    EXPECT_EQ(GetRenderContext(&loose), nullptr);
    EXPECT_EQ(GetRenderContext(m_item), nullptr); // CPU mode.
    QQuickWindow ordinary;
    QQuickItem inOrdinary(ordinary.contentItem());
    EXPECT_EQ(GetRenderContext(&inOrdinary), nullptr);

    std::shared_ptr<SkiaGpuContext> gpu = SkiaGpuContext::Create();
    m_view->setRenderContext(gpu);
    EXPECT_EQ(GetRenderContext(m_item), gpu.get());
    m_view->invalidateRenderContext();
}

TEST_F(OffscreenQuickViewTest, MarkAllChildrenDirtyOfNothingDoesNothing)
{
    OffscreenQuickView::MarkAllChildrenDirty(nullptr);
    EXPECT_EQ(m_observer.notifications, 0);
    OffscreenQuickView::MarkAllChildrenDirty(m_view->getContentItem());
    EXPECT_EQ(m_observer.notifications, 1);
}

TEST_F(OffscreenQuickViewTest, AnEffectReferencedItemGetsItsOwnRootNode)
{
    auto* captured = new ScopedRefFromEffectItem(m_view->getContentItem());
    m_view->syncSceneGraph();
    EXPECT_NE(QQuickItemPrivate::get(captured)->rootNode(), nullptr);
}

} // namespace
} // namespace Orvo
