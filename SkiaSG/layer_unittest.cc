// Copyright Orvo Studio authors.
#include "SkiaSG/layer.h"

#include <gtest/gtest.h>
#include <QtQuick/QSGRootNode>
#include <QtTest/QSignalSpy>

#include "SkiaSG/context.h"
#include "SkiaSG/internal_rectangle_node.h"
#include "SkiaSG/render_context.h"

namespace SkiaSG {
namespace {

class LayerTest : public testing::Test {
 protected:
  LayerTest() {
    auto* rect = new InternalRectangleNode(false);
    rect->setRect(QRectF(0, 0, 100, 50));
    rect->setColor(Qt::red);
    rect->update();
    root_.appendChildNode(rect);
    layer_->setItem(&root_);
    layer_->setRect(QRectF(0, 0, 100, 50));
    layer_->setSize(QSize(100, 50));
  }

  Context context_{RendererCore::Immediate, nullptr};
  std::unique_ptr<RenderContext> render_context_{
      static_cast<RenderContext*>(context_.createRenderContext())};
  std::unique_ptr<Layer> layer_ = std::make_unique<Layer>(render_context_.get());
  QSGRootNode root_;
};

TEST_F(LayerTest, LiveLayerGrabsOnEveryUpdate) {
  EXPECT_TRUE(layer_->updateTexture());
  EXPECT_TRUE(layer_->takeRenderNodes());
  EXPECT_TRUE(layer_->updateTexture());
  EXPECT_TRUE(layer_->takeRenderNodes());
}

TEST_F(LayerTest, TakeRenderNodesHandsTheTreeOutOnce) {
  ASSERT_TRUE(layer_->updateTexture());
  EXPECT_TRUE(layer_->takeRenderNodes());
  EXPECT_FALSE(layer_->takeRenderNodes());
}

TEST_F(LayerTest, NonLiveLayerGrabsOnlyWhenAsked) {
  layer_->setLive(false);
  QSignalSpy completed(layer_.get(), &QSGLayer::scheduledUpdateCompleted);
  QSignalSpy requested(layer_.get(), &QSGLayer::updateRequested);

  layer_->scheduleUpdate();  // A grab is already pending: nothing happens.
  EXPECT_EQ(requested.count(), 0);
  EXPECT_TRUE(layer_->updateTexture());
  EXPECT_EQ(completed.count(), 1);
  EXPECT_FALSE(layer_->updateTexture());

  layer_->scheduleUpdate();
  EXPECT_EQ(requested.count(), 1);
  EXPECT_TRUE(layer_->updateTexture());
  EXPECT_EQ(completed.count(), 2);
}

TEST_F(LayerTest, ZeroSizeReleasesTheTreeOfALiveLayer) {
  ASSERT_TRUE(layer_->updateTexture());

  layer_->setSize(QSize(0, 0));

  EXPECT_FALSE(layer_->takeRenderNodes());
  layer_->updateTexture();
  EXPECT_FALSE(layer_->takeRenderNodes());
}

TEST_F(LayerTest, ToImageIsEmpty) {
  layer_->updateTexture();
  EXPECT_TRUE(layer_->toImage().isNull());
}

class ForeignRenderContext : public QSGRenderContext {
 public:
  using QSGRenderContext::QSGRenderContext;
  void renderNextFrame(QSGRenderer*) override {}
  QSGTexture* createTexture(const QImage&, uint) const override { return nullptr; }
  QSGRenderer* createRenderer(QSGRendererInterface::RenderMode) override { return nullptr; }
  int maxTextureSize() const override { return 0; }
};

TEST(LayerDeathTest, LayerOnAnotherRenderContextStops) {
  Context context(RendererCore::Immediate, nullptr);
  ForeignRenderContext foreign(&context);
  EXPECT_DEATH(Layer layer(&foreign),
               "qobject_cast<RenderContext\\*>\\(renderContext\\) != nullptr");
}

TEST(ContextDeathTest, RendererInterfaceOfAnotherRenderContextStops) {
  Context context(RendererCore::Immediate, nullptr);
  ForeignRenderContext foreign(&context);
  EXPECT_DEATH(context.rendererInterface(&foreign), "render_context");
}

}  // namespace
}  // namespace SkiaSG
