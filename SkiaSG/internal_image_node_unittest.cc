// Copyright Orvo Studio authors.
#include "SkiaSG/internal_image_node.h"

#include <QtQuick/private/qsgplaintexture_p.h>
#include <gtest/gtest.h>
#include <QtGui/QPainter>
#include <QtQuick/QSGRootNode>

#include "SkiaSG/context.h"
#include "SkiaSG/image_conversion.h"
#include "SkiaSG/internal_rectangle_node.h"
#include "SkiaSG/layer.h"
#include "SkiaSG/render_context.h"
#include "SkiaSG/texture.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"

namespace SkiaSG {
namespace {

// 200 x 100: the left half red, the right half blue.
std::unique_ptr<Texture> HalvesTexture() {
  QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  painter.fillRect(0, 0, 100, 100, Qt::red);
  painter.fillRect(100, 0, 100, 100, Qt::blue);
  painter.end();
  return std::make_unique<Texture>(toSkImage(image));
}

class InternalImageNodeTest : public testing::TestWithParam<bool> {
 protected:
  InternalImageNodeTest() : node_(/*retained=*/GetParam()) {
    node_.setTexture(texture_.get());
    node_.setTargetRect(QRectF(0, 0, 50, 50));
    node_.setInnerTargetRect(QRectF(0, 0, 50, 50));
    node_.setInnerSourceRect(QRectF(0, 0, 1, 1));
    node_.setSubSourceRect(QRectF(0, 0, 1, 1));
    node_.update();
  }

  // Draws the node's render node for one frame; returns the pixel at (x, y).
  SkColor DrawFrameAndRead(int x, int y) {
    sk_sp<sksg::RenderNode> node = node_.skNode(nullptr);
    surface_->getCanvas()->clear(SK_ColorTRANSPARENT);
    node->revalidate(nullptr, SkMatrix::I());
    node->render(surface_->getCanvas());
    SkPixmap pixmap;
    EXPECT_TRUE(surface_->peekPixels(&pixmap));
    return pixmap.getColor(x, y);
  }

  std::unique_ptr<Texture> texture_ = HalvesTexture();
  InternalImageNode node_;
  sk_sp<SkSurface> surface_ = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(60, 60));
};

TEST_P(InternalImageNodeTest, FullTextureStretchesOverTheTarget) {
  EXPECT_EQ(DrawFrameAndRead(10, 25), SK_ColorRED);
  EXPECT_EQ(DrawFrameAndRead(40, 25), SK_ColorBLUE);
  EXPECT_EQ(DrawFrameAndRead(55, 25), SK_ColorTRANSPARENT);
}

TEST_P(InternalImageNodeTest, CropHoldsOnEveryFrame) {
  node_.setSubSourceRect(QRectF(0.5, 0, 0.5, 1));
  node_.update();

  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(DrawFrameAndRead(5, 25), SK_ColorBLUE) << "frame " << frame;
    EXPECT_EQ(DrawFrameAndRead(45, 25), SK_ColorBLUE) << "frame " << frame;
  }
}

TEST_P(InternalImageNodeTest, MirroringSwapsTheHalves) {
  node_.setMirror(/*horizontally=*/true, /*vertically=*/false);
  node_.update();

  EXPECT_EQ(DrawFrameAndRead(10, 25), SK_ColorBLUE);
  EXPECT_EQ(DrawFrameAndRead(40, 25), SK_ColorRED);
}

TEST_P(InternalImageNodeTest, RepeatWrapTilesTheTexture) {
  node_.setHorizontalWrapMode(QSGTexture::Repeat);
  node_.setVerticalWrapMode(QSGTexture::Repeat);
  node_.setSubSourceRect(QRectF(0, 0, 2, 1));  // Twice across the target.
  node_.update();

  EXPECT_EQ(DrawFrameAndRead(5, 25), SK_ColorRED);
  EXPECT_EQ(DrawFrameAndRead(18, 25), SK_ColorBLUE);
  EXPECT_EQ(DrawFrameAndRead(30, 25), SK_ColorRED);
  EXPECT_EQ(DrawFrameAndRead(45, 25), SK_ColorBLUE);
}

TEST_P(InternalImageNodeTest, ConvertsTheImageAgainAfterInvalidate) {
  node_.invalidate();
  EXPECT_EQ(DrawFrameAndRead(10, 25), SK_ColorRED);
}

TEST_P(InternalImageNodeTest, PlainTextureIsReadInItsOwnFormatAndRowLength) {
  // RGBA bytes with rows padded to 64 bytes: read as BGRA, or at 4 bytes a
  // pixel, the picture would come out in the wrong colours or sheared.
  static uchar pixels[8 * 64];
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      uchar* p = pixels + y * 64 + x * 4;
      p[0] = x < 4 ? 255 : 0;  // Red on the left half.
      p[1] = 0;
      p[2] = x < 4 ? 0 : 255;  // Blue on the right half.
      p[3] = 255;
    }
  }
  QSGPlainTexture plain;
  plain.setImage(QImage(pixels, 8, 8, 64, QImage::Format_RGBA8888));
  node_.setTexture(&plain);
  node_.update();

  EXPECT_EQ(DrawFrameAndRead(10, 40), SK_ColorRED);
  EXPECT_EQ(DrawFrameAndRead(40, 40), SK_ColorBLUE);
}

INSTANTIATE_TEST_SUITE_P(Cores,
                         InternalImageNodeTest,
                         testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Retained" : "Immediate";
                         });

class LayerTextureTest : public testing::Test {
 protected:
  LayerTextureTest() {
    content_->setRect(QRectF(0, 0, 10, 10));
    content_->setColor(Qt::green);
    content_->update();
    root_.appendChildNode(content_);
    layer_->setItem(&root_);
    layer_->setRect(QRectF(0, 0, 10, 10));
    layer_->setSize(QSize(10, 10));
    node_.setTexture(layer_.get());
    node_.setTargetRect(QRectF(0, 0, 40, 40));
    node_.setInnerTargetRect(QRectF(0, 0, 40, 40));
    node_.update();
  }

  Context context_{RendererCore::Immediate, nullptr};
  std::unique_ptr<RenderContext> render_context_{
      static_cast<RenderContext*>(context_.createRenderContext())};
  std::unique_ptr<Layer> layer_ = std::make_unique<Layer>(render_context_.get());
  QSGRootNode root_;
  InternalRectangleNode* content_ = new InternalRectangleNode(false);
  InternalImageNode node_{false};
};

TEST_F(LayerTextureTest, NodeDrawsTheLayersTreeScaledOntoTheTarget) {
  ASSERT_TRUE(layer_->updateTexture());
  sk_sp<sksg::RenderNode> tree = node_.skNode(nullptr);

  sk_sp<SkSurface> surface = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(50, 50));
  surface->getCanvas()->clear(SK_ColorTRANSPARENT);
  tree->revalidate(nullptr, SkMatrix::I());
  tree->render(surface->getCanvas());
  SkPixmap pixmap;
  ASSERT_TRUE(surface->peekPixels(&pixmap));
  EXPECT_EQ(pixmap.getColor(35, 35), SK_ColorGREEN);
  EXPECT_EQ(pixmap.getColor(45, 45), SK_ColorTRANSPARENT);
}

TEST_F(LayerTextureTest, LayerThatDidNotGrabAgainKeepsShowingItsLastTree) {
  layer_->setLive(false);
  ASSERT_TRUE(layer_->updateTexture());
  sk_sp<sksg::RenderNode> first = node_.skNode(nullptr);

  EXPECT_FALSE(layer_->updateTexture());
  sk_sp<sksg::RenderNode> second = node_.skNode(nullptr);

  second->revalidate(nullptr, SkMatrix::I());
  EXPECT_FALSE(second->bounds().isEmpty());
}

}  // namespace
}  // namespace SkiaSG
