// Copyright Orvo Studio authors.
#include "SkiaSG/renderer.h"

#include <memory>

#include <gtest/gtest.h>
#include <QtQuick/QSGClipNode>
#include <QtQuick/QSGOpacityNode>
#include <QtQuick/QSGTransformNode>

#include "SkiaSG/context.h"
#include "SkiaSG/effect_node.h"
#include "SkiaSG/internal_rectangle_node.h"
#include "SkiaSG/rectangle_node.h"
#include "SkiaSG/render_context.h"
#include "SkiaSG/rounded_clip_node.h"
#include "base/test/scoped_log_capture.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"
#include "modules/sksg/include/SkSGGroup.h"

namespace SkiaSG {
namespace {

constexpr SkColor kClear = SK_ColorTRANSPARENT;

class RendererTest : public testing::Test {
 protected:
  RendererTest() {
    renderer_->setRootNode(&root_);
    SetViewport(QRect(0, 0, 100, 100), QRect(0, 0, 100, 100));
  }
  ~RendererTest() override { renderer_->setRootNode(nullptr); }

  void SetViewport(const QRect& viewport, const QRect& device) {
    renderer_->setViewportRect(viewport);
    renderer_->setDeviceRect(device);
  }

  sk_sp<sksg::RenderNode> Render() {
    surface_->getCanvas()->clear(SK_ColorMAGENTA);
    return renderer_->renderToCanvas(surface_->getCanvas());
  }

  SkColor Pixel(int x, int y) {
    SkPixmap pixmap;
    EXPECT_TRUE(surface_->peekPixels(&pixmap));
    return pixmap.getColor(x, y);
  }

  // A filled rectangle leaf appended to `parent`, owned by it.
  static InternalRectangleNode* AddRect(QSGNode* parent, const QRectF& rect, QColor color) {
    auto* node = new InternalRectangleNode(/*retained=*/false);
    node->setRect(rect);
    node->setColor(color);
    node->update();
    parent->appendChildNode(node);
    return node;
  }

  template <typename Node>
  static Node* Add(QSGNode* parent, Node* node) {
    parent->appendChildNode(node);
    return node;
  }

  Context context_{RendererCore::Immediate, nullptr};
  std::unique_ptr<RenderContext> render_context_{
      static_cast<RenderContext*>(context_.createRenderContext())};
  std::unique_ptr<Renderer> renderer_{new Renderer(render_context_.get())};
  QSGRootNode root_;
  sk_sp<SkSurface> surface_ = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(100, 100));
};

TEST_F(RendererTest, EmptyTreeClearsTheCanvasAndReturnsAnEmptyGroup) {
  sk_sp<sksg::RenderNode> tree = Render();

  ASSERT_TRUE(tree);
  EXPECT_EQ(static_cast<sksg::Group*>(tree.get())->size(), 0u);
  EXPECT_EQ(Pixel(50, 50), kClear);
}

TEST_F(RendererTest, DrawsLeavesInPaintOrderUnderTheirTransform) {
  AddRect(&root_, QRectF(0, 0, 100, 100), Qt::blue);
  auto* transform = Add(&root_, new QSGTransformNode());
  QMatrix4x4 matrix;
  matrix.translate(40, 40);
  transform->setMatrix(matrix);
  AddRect(transform, QRectF(0, 0, 20, 20), Qt::red);

  Render();

  EXPECT_EQ(Pixel(10, 10), SK_ColorBLUE);
  EXPECT_EQ(Pixel(50, 50), SK_ColorRED);
  EXPECT_EQ(Pixel(65, 65), SK_ColorBLUE);
}

TEST_F(RendererTest, HiddenSubtreeDrawsNothingButItsOpacityStaysCurrent) {
  auto* opacity = Add(&root_, new QSGOpacityNode());
  opacity->setOpacity(0.0005);
  auto* transform = Add(opacity, new QSGTransformNode());
  QMatrix4x4 matrix;
  matrix.translate(10, 10);
  transform->setMatrix(matrix);
  InternalRectangleNode* rect = AddRect(transform, QRectF(0, 0, 20, 20), Qt::red);

  Render();
  EXPECT_EQ(Pixel(15, 15), kClear);
  ASSERT_TRUE(renderer_->stateForTesting(rect));
  EXPECT_FLOAT_EQ(renderer_->stateForTesting(rect)->opacity, 0.0005f);
  // Hidden leaves take no transform: the translation is not applied yet.
  EXPECT_TRUE(renderer_->stateForTesting(rect)->matrix.isIdentity());

  opacity->setOpacity(1.0);
  Render();
  EXPECT_EQ(Pixel(15, 15), SK_ColorRED);
  EXPECT_EQ(Pixel(5, 5), kClear);
  EXPECT_FLOAT_EQ(renderer_->stateForTesting(rect)->opacity, 1.0f);
}

TEST_F(RendererTest, NestedOpacitiesMultiplyPerLeaf) {
  auto* outer = Add(&root_, new QSGOpacityNode());
  outer->setOpacity(0.5);
  auto* inner = Add(outer, new QSGOpacityNode());
  inner->setOpacity(0.5);
  InternalRectangleNode* rect = AddRect(inner, QRectF(0, 0, 100, 100), Qt::white);

  Render();

  EXPECT_FLOAT_EQ(renderer_->stateForTesting(rect)->opacity, 0.25f);
  EXPECT_NEAR(SkColorGetA(Pixel(50, 50)), 64, 1);
}

TEST_F(RendererTest, NestedClipsDrawOnlyTheirIntersection) {
  auto* outer = Add(&root_, new QSGClipNode());
  outer->setIsRectangular(true);
  outer->setClipRect(QRectF(0, 0, 60, 60));
  auto* inner = Add(outer, new QSGClipNode());
  inner->setIsRectangular(true);
  inner->setClipRect(QRectF(30, 30, 60, 60));
  AddRect(inner, QRectF(0, 0, 100, 100), Qt::green);

  Render();

  EXPECT_EQ(Pixel(45, 45), SK_ColorGREEN);
  EXPECT_EQ(Pixel(20, 20), kClear);
  EXPECT_EQ(Pixel(75, 75), kClear);
}

TEST_F(RendererTest, ClipUnderAScalingTransformIsScaledWithIt) {
  auto* transform = Add(&root_, new QSGTransformNode());
  QMatrix4x4 matrix;
  matrix.scale(2);
  transform->setMatrix(matrix);
  auto* clip = Add(transform, new QSGClipNode());
  clip->setIsRectangular(true);
  clip->setClipRect(QRectF(0, 0, 20, 20));
  AddRect(clip, QRectF(0, 0, 50, 50), Qt::green);

  Render();

  EXPECT_EQ(Pixel(35, 35), SK_ColorGREEN);
  EXPECT_EQ(Pixel(45, 45), kClear);
}

TEST_F(RendererTest, RoundedClipCutsTheCorners) {
  auto* clip = Add(&root_, new RoundedClipNode());
  clip->setRoundedRect(QRectF(0, 0, 100, 100), {40, 0, 0, 0});
  AddRect(clip, QRectF(0, 0, 100, 100), Qt::green);

  Render();

  EXPECT_EQ(Pixel(2, 2), kClear);
  EXPECT_EQ(Pixel(97, 2), SK_ColorGREEN);
  EXPECT_EQ(Pixel(50, 50), SK_ColorGREEN);
}

TEST_F(RendererTest, ViewportIsScaledOntoTheDeviceRectangle) {
  SetViewport(QRect(0, 0, 50, 50), QRect(0, 0, 100, 100));
  AddRect(&root_, QRectF(0, 0, 25, 25), Qt::red);

  Render();

  EXPECT_EQ(Pixel(45, 45), SK_ColorRED);
  EXPECT_EQ(Pixel(55, 55), kClear);
}

TEST_F(RendererTest, EffectNodeBlendsItsSubtreeAsOnePicture) {
  AddRect(&root_, QRectF(0, 0, 100, 100), Qt::white);
  auto* effect = Add(&root_, new EffectNode());
  effect->setBlendMode(SkBlendMode::kMultiply);
  AddRect(effect, QRectF(0, 0, 60, 100), Qt::red);
  AddRect(effect, QRectF(40, 0, 60, 100), QColor(0, 0, 255));

  Render();

  // Multiplying onto white keeps the layer's own colours; blue covers red
  // inside the layer before it is blended, leaf by leaf it would turn black.
  EXPECT_EQ(Pixel(20, 50), SK_ColorRED);
  EXPECT_EQ(Pixel(50, 50), SK_ColorBLUE);
  root_.removeChildNode(effect);
  delete effect;
}

TEST_F(RendererTest, NestedEffectNodesEachApplyTheirBlendMode) {
  AddRect(&root_, QRectF(0, 0, 100, 100), Qt::red);
  auto* outer = Add(&root_, new EffectNode());
  outer->setBlendMode(SkBlendMode::kMultiply);
  auto* inner = Add(outer, new EffectNode());
  inner->setBlendMode(SkBlendMode::kScreen);
  AddRect(inner, QRectF(0, 0, 100, 100), Qt::blue);

  Render();

  // Blue screened inside the outer layer stays blue; multiplied onto red it
  // turns black. Screening onto the red directly would give magenta.
  EXPECT_EQ(Pixel(50, 50), SK_ColorBLACK);
  outer->removeChildNode(inner);
  root_.removeChildNode(outer);
  delete inner;
  delete outer;
}

TEST_F(RendererTest, RemovingANodeErasesTheStatesOfItsSubtree) {
  auto* opacity = Add(&root_, new QSGOpacityNode());
  InternalRectangleNode* first = AddRect(opacity, QRectF(0, 0, 10, 10), Qt::red);
  InternalRectangleNode* second = AddRect(opacity, QRectF(0, 0, 10, 10), Qt::red);
  Render();
  ASSERT_TRUE(renderer_->stateForTesting(first));

  root_.removeChildNode(opacity);

  EXPECT_FALSE(renderer_->stateForTesting(first));
  EXPECT_FALSE(renderer_->stateForTesting(second));
  delete opacity;
}

TEST_F(RendererTest, UndrawnNodeKindIsLoggedOnceAndSkipped) {
  base::test::ScopedLogCapture capture(base::test::ScopedLogCapture::Part::kMessageTrimmed);
  auto* public_node = Add(&root_, new RectangleNode());
  public_node->setRect(QRectF(0, 0, 100, 100));
  AddRect(&root_, QRectF(0, 0, 20, 20), Qt::red);

  Render();
  Render();

  int reports = 0;
  for (const std::string& line : capture.lines())
    reports += line.find("does not draw") != std::string::npos;
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(Pixel(10, 10), SK_ColorRED);
  EXPECT_EQ(Pixel(50, 50), kClear);
}

TEST_F(RendererTest, OpaqueFullViewportBackgroundLeavesNoOldPixels) {
  AddRect(&root_, QRectF(-10, -10, 120, 120), Qt::blue);

  Render();

  EXPECT_EQ(Pixel(0, 0), SK_ColorBLUE);
  EXPECT_EQ(Pixel(99, 99), SK_ColorBLUE);
}

}  // namespace
}  // namespace SkiaSG
