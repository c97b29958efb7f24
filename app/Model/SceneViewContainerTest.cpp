// Copyright Orvo Studio authors.
#include "Model/SceneViewContainer.h"

#include <QtQuick/QQuickItem>
#include <QtQuick/private/qquicktranslate_p.h>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "Model/EffectsModel.h"
#include "Model/LayerItem.h"
#include "Model/SceneObject.h"
#include "PluginTestSupport.h"

namespace Orvo {
namespace {

// The item's first transform as a scale.
QQuickScale* FirstScale(QQuickItem& item)
{
    QQmlListProperty<QQuickTransform> transforms = item.transform();
    if (transforms.count(&transforms) < 1)
        return nullptr;
    return qobject_cast<QQuickScale*>(transforms.at(&transforms, 0));
}

class SceneViewContainerTest : public test::PluginTest
{
protected:
    SceneViewContainer* viewOf(SceneObject& layer)
    {
        return qobject_cast<SceneViewContainer*>(layer.createViewContainer(&m_parent, 0, -1, false));
    }

    QQuickItem m_parent;
};

TEST_F(SceneViewContainerTest, TheKindsViewSitsInALayerItemInsideTheContainer)
{
    scoped_object_ptr<SceneObject> layer = CreateLayer(QStringLiteral("Rectangle"));
    SceneViewContainer* container = viewOf(*layer);
    ASSERT_TRUE(container);
    EXPECT_EQ(container->parentItem(), &m_parent);
    ASSERT_EQ(container->childItems().size(), 1);
    auto* layerItem = qobject_cast<LayerItem*>(container->childItems().first());
    ASSERT_TRUE(layerItem);
    EXPECT_EQ(container->layerItem(), layerItem);
    EXPECT_EQ(layerItem->effectModel(), layer->effects());
    ASSERT_EQ(layerItem->childItems().size(), 1);
    EXPECT_EQ(container->view(), layerItem->childItems().first());
    EXPECT_EQ(container->sceneObject(), layer.get());
}

TEST_F(SceneViewContainerTest, VisibilityFollowsTheLayerAndBothOverrides)
{
    scoped_object_ptr<SceneObject> layer = CreateLayer(QStringLiteral("Rectangle"));
    SceneViewContainer* container = viewOf(*layer);
    EXPECT_TRUE(container->isVisible());
    layer->setVisible(false);
    EXPECT_FALSE(container->isVisible());
    // A duplicator shows a hidden source.
    container->setForceVisible(true);
    EXPECT_TRUE(container->isVisible());
    // A hidden repeater wins.
    container->setForceInvisible(true);
    EXPECT_FALSE(container->isVisible());
}

TEST_F(SceneViewContainerTest, TheViewKeepsItsNaturalSizeScaledByTheCrop)
{
    scoped_object_ptr<SceneObject> layer = CreateLayer(QStringLiteral("Rectangle"));
    layer->setWidth(100);
    layer->setHeight(50);
    SceneViewContainer* container = viewOf(*layer);
    EXPECT_EQ(container->viewRect(), QRectF(0, 0, 100, 50));

    layer->setImplicitWidth(200);
    layer->setScaleX(0.5);
    EXPECT_EQ(container->viewRect().x(), -50);
    EXPECT_EQ(container->viewRect().width(), 200);
    LayerItem* layerItem = container->layerItem();
    auto* scale = FirstScale(*layerItem);
    ASSERT_TRUE(scale);
    EXPECT_EQ(scale->xScale(), 0.5);
    EXPECT_EQ(scale->origin().x(), 100);
    EXPECT_EQ(layerItem->x(), -50);
    EXPECT_EQ(layerItem->width(), 200);
}

TEST_F(SceneViewContainerTest, ClippingFollowsTheLayerUnlessDisabled)
{
    scoped_object_ptr<SceneObject> layer = CreateLayer(QStringLiteral("Rectangle"));
    SceneViewContainer* container = viewOf(*layer);
    layer->setClip(true);
    EXPECT_TRUE(container->clip());
    container->setDisableClipping(true);
    EXPECT_FALSE(container->clip());
    container->setDisableClipping(false);
    EXPECT_TRUE(container->clip());
}

TEST_F(SceneViewContainerTest, NearlyEqualRadiiAreNoChange)
{
    scoped_object_ptr<SceneObject> layer = CreateLayer(QStringLiteral("Rectangle"));
    SceneViewContainer* container = viewOf(*layer);
    QSignalSpy radiiChanged(container, &SceneViewContainer::radiiChanged);
    container->setRadii(CornerRadii(0.0005, 0, 0, 0));
    EXPECT_EQ(radiiChanged.count(), 0);
    container->setRadii(CornerRadii(4, 0, 0, 0));
    EXPECT_EQ(radiiChanged.count(), 1);
}

TEST_F(SceneViewContainerTest, ALayerItemAnnouncesOnlyRealModelChanges)
{
    LayerItem item;
    EffectsModel model;
    QSignalSpy changed(&item, &LayerItem::effectModelChanged);
    item.setEffectModel(&model);
    item.setEffectModel(&model);
    EXPECT_EQ(changed.count(), 1);
    item.setEffectModel(nullptr);
    EXPECT_EQ(changed.count(), 2);
    item.setScale(QPointF(2, 3), QPointF(10, 20));
    auto* scale = FirstScale(item);
    ASSERT_TRUE(scale);
    EXPECT_EQ(scale->origin(), QVector3D(10, 20, 1));
    EXPECT_EQ(scale->yScale(), 3);
}

} // namespace
} // namespace Orvo
