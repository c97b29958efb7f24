// Copyright Orvo Studio authors.
#include "SkiaSG/shader_effects.h"

#include <gtest/gtest.h>
#include <QtQuick/QQuickItem>

#include "base/test/scoped_log_capture.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"
#include "modules/sksg/include/SkSGColor.h"
#include "modules/sksg/include/SkSGDraw.h"
#include "modules/sksg/include/SkSGGroup.h"
#include "modules/sksg/include/SkSGRect.h"

namespace SkiaSG {
namespace {

sk_sp<sksg::RenderNode> Box(const SkRect& rect, SkColor color) {
  return sksg::Draw::Make(sksg::Rect::Make(rect), sksg::Color::Make(color));
}

class ShaderEffectsTest : public testing::Test {
 protected:
  // Draws `node` over a transparent 40 x 20 canvas.
  void Draw(const sk_sp<sksg::RenderNode>& node) {
    surface_->getCanvas()->clear(SK_ColorTRANSPARENT);
    node->revalidate(nullptr, SkMatrix::I());
    node->render(surface_->getCanvas());
  }
  SkColor Pixel(int x, int y) {
    SkPixmap pixmap;
    EXPECT_TRUE(surface_->peekPixels(&pixmap));
    return pixmap.getColor(x, y);
  }

  sk_sp<SkSurface> surface_ = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(40, 20));
};

TEST_F(ShaderEffectsTest, ChromaKeyRemovesTheStoredKeyColour) {
  sk_sp<sksg::RenderNode> content =
      sksg::Group::Make({Box(SkRect::MakeLTRB(0, 0, 20, 20), SK_ColorGREEN),
                         Box(SkRect::MakeLTRB(20, 0, 40, 20), SK_ColorRED)});
  state::ChromaKey key;  // Green, as the effects model stores it (0..255).

  Draw(DeferredChromaKeyNode(key).createNode(content));

  EXPECT_EQ(SkColorGetA(Pixel(10, 10)), 0u);
  EXPECT_EQ(Pixel(30, 10), SK_ColorRED);
}

TEST_F(ShaderEffectsTest, StingerWhoseScenePictureFailsDrawsItsContent) {
  base::test::ScopedLogCapture capture(base::test::ScopedLogCapture::Part::kMessageTrimmed);
  QQuickItem not_a_layer_source;
  state::Stinger stinger;
  stinger.inputA = &not_a_layer_source;

  Draw(DeferredStingerNode(stinger).createNode(Box(SkRect::MakeWH(40, 20), SK_ColorBLUE)));

  EXPECT_EQ(Pixel(20, 10), SK_ColorBLUE);
  ASSERT_FALSE(capture.lines().empty());
  EXPECT_EQ(capture.lines().front(),
            "Failed to build SkPicture for stinger input A: Item does not have a valid layer "
            "configuration");
}

TEST_F(ShaderEffectsTest, FadeBetweenEmptyScenesIsTransparent) {
  state::CompositeFade fade;
  fade.factor = 0.5f;

  Draw(DeferredCompositeFadeNode(fade).createNode(Box(SkRect::MakeWH(40, 20), SK_ColorRED)));

  EXPECT_EQ(SkColorGetA(Pixel(20, 10)), 0u);
}

TEST_F(ShaderEffectsTest, HorizontalBlurSpreadsSidewaysOnly) {
  state::GaussianBlur blur;
  blur.blurriness = 10;
  blur.dimensions = 2;

  Draw(
      DeferredGaussianBlurNode(blur).createNode(Box(SkRect::MakeLTRB(16, 8, 24, 12), SK_ColorRED)));

  EXPECT_GT(SkColorGetA(Pixel(13, 10)), 0u);
  EXPECT_EQ(SkColorGetA(Pixel(20, 5)), 0u);
}

TEST_F(ShaderEffectsTest, BlurCanShowTheSharpContentOnTop) {
  state::GaussianBlur blur;
  blur.blurriness = 10;
  blur.showOriginalOnTop = true;

  Draw(
      DeferredGaussianBlurNode(blur).createNode(Box(SkRect::MakeLTRB(16, 8, 24, 12), SK_ColorRED)));

  EXPECT_EQ(Pixel(20, 10), SK_ColorRED);
}

}  // namespace
}  // namespace SkiaSG
