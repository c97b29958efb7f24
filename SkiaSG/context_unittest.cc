// Copyright Orvo Studio authors.
#include "SkiaSG/context.h"

#include <memory>

#include <gtest/gtest.h>
#include <QtGui/QBackingStore>
#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRenderNode>
#include <QtQuick/QSGRootNode>
#include <QtTest/QSignalSpy>

#include "SkiaSG/backing_store_presenter.h"
#include "SkiaSG/glyph_node.h"
#include "SkiaSG/image_node.h"
#include "SkiaSG/internal_image_node.h"
#include "SkiaSG/internal_rectangle_node.h"
#include "SkiaSG/layer.h"
#include "SkiaSG/render_context.h"
#include "SkiaSG/renderer.h"
#include "SkiaSG/sprite_node.h"
#include "SkiaSG/test/fake_backing_store_access.h"
#include "base/test/scoped_feature_list.h"

namespace SkiaSG {
namespace {

TEST(ContextTest, CoreFollowsTheSwitchWhenItIsMade) {
  base::test::ScopedFeatureList features;
  features.InitWithNullFeatureAndFieldTrialLists();
  EXPECT_EQ(Context().core(), RendererCore::Immediate);

  features.Reset();
  features.InitFromCommandLine("SkiaEverywhere", "");
  EXPECT_EQ(Context().core(), RendererCore::Retained);
  EXPECT_TRUE(IsRetainedOffscreenEnabled());
}

TEST(ContextTest, HandsOutTheSkiaNodeClasses) {
  Context context(RendererCore::Immediate, nullptr);
  std::unique_ptr<QSGRenderContext> render_context(context.createRenderContext());

  EXPECT_TRUE(dynamic_cast<RenderContext*>(render_context.get()));
  EXPECT_TRUE(dynamic_cast<InternalRectangleNode*>(
      std::unique_ptr<QSGNode>(context.createInternalRectangleNode()).get()));
  EXPECT_TRUE(dynamic_cast<InternalImageNode*>(
      std::unique_ptr<QSGNode>(context.createInternalImageNode(render_context.get())).get()));
  for (bool native : {false, true}) {
    EXPECT_TRUE(dynamic_cast<GlyphNode*>(
        std::unique_ptr<QSGNode>(context.createGlyphNode(render_context.get(), native, -1)).get()));
  }
  EXPECT_TRUE(qobject_cast<Layer*>(
      std::unique_ptr<QSGLayer>(context.createLayer(render_context.get())).get()));
  EXPECT_TRUE(
      qobject_cast<Renderer*>(std::unique_ptr<QSGRenderer>(render_context->createRenderer(
                                                               QSGRendererInterface::RenderMode2D))
                                  .get()));
  // Kinds the immediate renderer skips are still handed out, never fatal.
  EXPECT_TRUE(std::unique_ptr<QSGNode>(context.createPainterNode(nullptr)));
  EXPECT_TRUE(
      dynamic_cast<SpriteNode*>(std::unique_ptr<QSGNode>(context.createSpriteNode()).get()));
  EXPECT_TRUE(dynamic_cast<ImageNode*>(std::unique_ptr<QSGNode>(context.createImageNode()).get()));
}

TEST(ContextTest, RetainedCoreMakesNoShaderEffectNode) {
  Context context(RendererCore::Retained, nullptr);
  std::unique_ptr<QSGRenderContext> render_context(context.createRenderContext());
  EXPECT_FALSE(context.createShaderEffectNode(render_context.get()));
}

TEST(ContextTest, InvalidRawFontGivesTheEmptyTypeface) {
  sk_sp<SkTypeface> typeface = ToSkTypeface(QRawFont());
  ASSERT_TRUE(typeface);
  EXPECT_EQ(typeface->countGlyphs(), 0);
}

class RenderContextTest : public testing::Test {
 protected:
  std::unique_ptr<RenderContext> Make(Context& context) {
    return std::unique_ptr<RenderContext>(
        static_cast<RenderContext*>(context.createRenderContext()));
  }
  Context immediate_{RendererCore::Immediate, nullptr};
  Context retained_{RendererCore::Retained, nullptr};
};

TEST_F(RenderContextTest, InitializeTwiceTellsOnce) {
  auto render_context = Make(immediate_);
  QSignalSpy initialized(render_context.get(), &QSGRenderContext::initialized);

  render_context->initialize(nullptr);
  render_context->initializeIfNeeded();

  EXPECT_EQ(initialized.count(), 1);
  EXPECT_TRUE(render_context->isValid());
}

TEST_F(RenderContextTest, RetainedInvalidateOfAnInvalidContextDoesNothing) {
  auto render_context = Make(retained_);
  QSignalSpy invalidated(render_context.get(), &QSGRenderContext::invalidated);

  render_context->invalidate();
  EXPECT_EQ(invalidated.count(), 0);

  render_context->initialize(nullptr);
  render_context->invalidate();
  EXPECT_EQ(invalidated.count(), 1);
  EXPECT_FALSE(render_context->isValid());
}

TEST_F(RenderContextTest, TexturesAreSkiaImagesWithMipLevelsOnlyInTheRetainedCore) {
  QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::red);
  auto immediate = Make(immediate_);
  auto retained = Make(retained_);

  EXPECT_FALSE(immediate->createTexture(QImage(), 0));
  std::unique_ptr<QSGTexture> plain(
      immediate->createTexture(image, QSGRenderContext::CreateTexture_Mipmap));
  std::unique_ptr<QSGTexture> mipmapped(
      retained->createTexture(image, QSGRenderContext::CreateTexture_Mipmap));
  ASSERT_TRUE(plain);
  ASSERT_TRUE(mipmapped);
  EXPECT_FALSE(plain->hasMipmaps());
  EXPECT_TRUE(mipmapped->hasMipmaps());
}

// Reads the painter the render context lends while it renders.
class PainterProbe : public QSGRenderNode {
 public:
  PainterProbe(RenderContext* context, PainterProbe* nested) : context_(context), nested_(nested) {}
  void render(const RenderState* state) override {
    seen = context_->getResource(nullptr, QSGRendererInterface::PainterResource);
    if (nested_) {
      QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
      QPainter inner(&image);
      context_->renderSoftwareNode(*nested_, inner, *state);
      after_nested = context_->getResource(nullptr, QSGRendererInterface::PainterResource);
    }
  }
  void* seen = nullptr;
  void* after_nested = nullptr;

 private:
  RenderContext* const context_;
  PainterProbe* const nested_;
};

class EmptyRenderState : public QSGRenderNode::RenderState {
 public:
  const QMatrix4x4* projectionMatrix() const override { return &matrix_; }
  QRect scissorRect() const override { return {}; }
  bool scissorEnabled() const override { return false; }
  int stencilValue() const override { return 0; }
  bool stencilEnabled() const override { return false; }
  const QRegion* clipRegion() const override { return nullptr; }

 private:
  QMatrix4x4 matrix_;
};

TEST_F(RenderContextTest, LendsThePainterOnlyWhileASoftwareNodeRenders) {
  auto render_context = Make(immediate_);
  PainterProbe inner(render_context.get(), nullptr);
  PainterProbe outer(render_context.get(), &inner);
  QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);

  EXPECT_FALSE(render_context->getResource(nullptr, QSGRendererInterface::PainterResource));
  render_context->renderSoftwareNode(outer, painter, EmptyRenderState());

  EXPECT_EQ(outer.seen, &painter);
  EXPECT_TRUE(inner.seen);
  EXPECT_NE(inner.seen, &painter);
  EXPECT_EQ(outer.after_nested, &painter);
  EXPECT_FALSE(render_context->getResource(nullptr, QSGRendererInterface::PainterResource));
}

// A software window's frame goes through its presenter into the backing
// store; a presenter without a canvas leaves presentation failed.
TEST_F(RenderContextTest, PresentsAWindowsFrameThroughItsBackingStore) {
  QQuickWindow::setSceneGraphBackend(QStringLiteral("software"));
  QQuickWindow window;
  window.resize(20, 10);
  QBackingStore store(&window);
  auto render_context = Make(immediate_);
  Renderer renderer(render_context.get());
  QSGRootNode root;
  auto* rect = new InternalRectangleNode(false);
  rect->setRect(QRectF(0, 0, 20, 10));
  rect->setColor(Qt::red);
  rect->update();
  root.appendChildNode(rect);
  renderer.setRootNode(&root);

  BackingStorePresenter presenter;
  test::FakeBackingStoreAccess access(QImage::Format_ARGB32_Premultiplied);
  presenter.setAccessForTesting(&access);
  render_context->prepareWindowPresentation(&window, &store, &presenter);
  render_context->renderNextFrame(&renderer);
  EXPECT_TRUE(render_context->windowPresentationSucceeded());
  EXPECT_EQ(access.image.pixel(10, 5), qRgb(255, 0, 0));

  test::FakeBackingStoreAccess empty(QImage::Format_ARGB32_Premultiplied, QSize(0, 0));
  presenter.setAccessForTesting(&empty);
  render_context->renderNextFrame(&renderer);
  EXPECT_FALSE(render_context->windowPresentationSucceeded());
  EXPECT_EQ(empty.begins, empty.ends);
  renderer.setRootNode(nullptr);
}

}  // namespace
}  // namespace SkiaSG
