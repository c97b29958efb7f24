// Copyright Orvo Studio authors.
#include <gtest/gtest.h>

#include <random>

#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkGradientShader.h"
#include "include/effects/SkImageFilters.h"
#include "modules/sksg/include/SkSGClipEffect.h"
#include "modules/sksg/include/SkSGDraw.h"
#include "modules/sksg/include/SkSGGradient.h"
#include "modules/sksg/include/SkSGGroup.h"
#include "modules/sksg/include/SkSGImage.h"
#include "modules/sksg/include/SkSGInvalidationController.h"
#include "modules/sksg/include/SkSGOpacityEffect.h"
#include "modules/sksg/include/SkSGPaint.h"
#include "modules/sksg/include/SkSGPath.h"
#include "modules/sksg/include/SkSGRRect.h"
#include "modules/sksg/include/SkSGRect.h"
#include "modules/sksg/include/SkSGRenderEffect.h"
#include "modules/sksg/include/SkSGScene.h"
#include "modules/sksg/include/SkSGTransform.h"
#include "tests/SkPixelTestUtils.h"

namespace {

sk_sp<sksg::Draw> ColorRect(const SkRect& r, SkColor color) {
  return sksg::Draw::Make(sksg::Rect::Make(r), sksg::Color::Make(color));
}

TEST(SkSGTest, SharedNodesInvalidateEveryParent) {
  sk_sp<sksg::Color> color = sksg::Color::Make(SK_ColorRED);
  sk_sp<sksg::Rect> rect = sksg::Rect::Make(SkRect::MakeWH(10, 10));
  sk_sp<sksg::Draw> shared = sksg::Draw::Make(rect, color);
  sk_sp<sksg::Group> left = sksg::Group::Make({shared});
  sk_sp<sksg::TransformEffect> right =
      sksg::TransformEffect::Make(shared, SkMatrix::Translate(20, 0));
  sk_sp<sksg::Group> root = sksg::Group::Make({left, right});
  root->revalidate(nullptr, SkMatrix::I());
  EXPECT_EQ(root->bounds(), SkRect::MakeLTRB(0, 0, 30, 10));
  EXPECT_FALSE(left->hasInval());
  EXPECT_FALSE(right->hasInval());

  // A setter that changes nothing invalidates nothing.
  color->setColor(SK_ColorRED);
  EXPECT_FALSE(root->hasInval());

  rect->setRect(SkRect::MakeWH(10, 15));
  EXPECT_TRUE(shared->hasInval());
  EXPECT_TRUE(left->hasInval());
  EXPECT_TRUE(right->hasInval());
  EXPECT_TRUE(root->hasInval());

  // Revalidating one parent leaves the other invalid until it revalidates.
  left->revalidate(nullptr, SkMatrix::I());
  EXPECT_FALSE(shared->hasInval());
  EXPECT_TRUE(right->hasInval());
  sksg::InvalidationController ic;
  root->revalidate(&ic, SkMatrix::I());
  EXPECT_EQ(right->bounds(), SkRect::MakeLTRB(20, 0, 30, 15));
  EXPECT_EQ(root->bounds(), SkRect::MakeLTRB(0, 0, 30, 15));

  // Removing a child from one parent keeps the other's observation.
  left->removeChild(shared);
  color->setColor(SK_ColorBLUE);
  EXPECT_TRUE(right->hasInval());
  EXPECT_FALSE(left->hasInval() && left->size() != 0);
}

TEST(SkSGTest, DamageCoversOldAndNewBounds) {
  sk_sp<sksg::Matrix<SkMatrix>> matrix = sksg::Matrix<SkMatrix>::Make(SkMatrix::I());
  sk_sp<sksg::TransformEffect> moving =
      sksg::TransformEffect::Make(ColorRect(SkRect::MakeWH(10, 10), SK_ColorRED), matrix);
  std::unique_ptr<sksg::Scene> scene = sksg::Scene::Make(sksg::Group::Make({moving}));
  scene->revalidate();
  matrix->setMatrix(SkMatrix::Translate(50, 0));
  sksg::InvalidationController ic;
  scene->revalidate(&ic);
  EXPECT_EQ(ic.bounds(), SkRect::MakeLTRB(0, 0, 60, 10));
  EXPECT_EQ(std::distance(ic.begin(), ic.end()), 2);
}

TEST(SkSGTest, GroupOpacityIsolatesOverlappingChildren) {
  sk_sp<sksg::Group> group =
      sksg::Group::Make({ColorRect(SkRect::MakeLTRB(0, 0, 12, 10), SK_ColorRED),
                         ColorRect(SkRect::MakeLTRB(8, 0, 20, 10), SK_ColorRED)});
  std::unique_ptr<sksg::Scene> scene = sksg::Scene::Make(sksg::OpacityEffect::Make(group, 0.5f));
  scene->revalidate();
  sk_sp<SkSurface> surface = sktest::MakeSurface(20, 10);
  scene->render(surface->getCanvas());
  EXPECT_NEAR(sktest::ReadPM(surface.get(), 2, 5).fA, 0.5f, 1.0f / 255);
  EXPECT_NEAR(sktest::ReadPM(surface.get(), 10, 5).fA, 0.5f, 1.0f / 255);
}

TEST(SkSGTest, RenderContextEffectsReachTheLeaves) {
  // Blender: multiply onto an opaque background; colour filter through an
  // external image filter; a mask shader keeping the left half.
  sk_sp<sksg::Draw> background = ColorRect(SkRect::MakeWH(20, 10), SkColorSetRGB(200, 200, 200));
  sk_sp<sksg::RenderNode> multiplied =
      sksg::BlenderEffect::Make(ColorRect(SkRect::MakeWH(10, 10), SkColorSetRGB(128, 255, 255)),
                                SkBlender::Mode(SkBlendMode::kMultiply));
  sk_sp<sksg::ExternalImageFilter> toGreen = sksg::ExternalImageFilter::Make();
  toGreen->setImageFilter(SkImageFilters::ColorFilter(
      SkColorFilters::Blend(SK_ColorGREEN, SkBlendMode::kSrcIn), nullptr));
  sk_sp<sksg::RenderNode> green = sksg::ImageFilterEffect::Make(
      ColorRect(SkRect::MakeLTRB(10, 0, 20, 5), SK_ColorRED), toGreen);
  const SkPoint pts[2] = {{10, 0}, {20, 0}};
  const SkColor maskColors[4] = {SK_ColorBLACK, SK_ColorBLACK, SK_ColorTRANSPARENT,
                                 SK_ColorTRANSPARENT};
  const SkScalar maskPos[4] = {0, 0.5f, 0.5f, 1};
  sk_sp<sksg::RenderNode> masked = sksg::MaskShaderEffect::Make(
      ColorRect(SkRect::MakeLTRB(10, 5, 20, 10), SK_ColorBLUE),
      SkGradientShader::MakeLinear(pts, maskColors, maskPos, 4, SkTileMode::kClamp));
  std::unique_ptr<sksg::Scene> scene =
      sksg::Scene::Make(sksg::Group::Make({background, multiplied, green, masked}));
  scene->revalidate();
  sk_sp<SkSurface> surface = sktest::MakeSurface(20, 10);
  scene->render(surface->getCanvas());
  SkPMColor4f product = sktest::ReadPM(surface.get(), 5, 5);
  EXPECT_NEAR(product.fR, 200.0f / 255 * 128 / 255, 2.0f / 255);
  EXPECT_NEAR(product.fG, 200.0f / 255, 2.0f / 255);
  EXPECT_NEAR(sktest::ReadPM(surface.get(), 15, 2).fG, 1.0f, 1.0f / 255);
  EXPECT_NEAR(sktest::ReadPM(surface.get(), 12, 7).fB, 1.0f, 1.0f / 255) << "inside the mask";
  EXPECT_NEAR(sktest::ReadPM(surface.get(), 18, 7).fB, 200.0f / 255, 2.0f / 255)
      << "outside the mask";
}

TEST(SkSGTest, ImageFilterEffectCropsToContentWhenAsked) {
  sk_sp<sksg::BlurImageFilter> blur = sksg::BlurImageFilter::Make();
  blur->setSigma({3, 3});
  sk_sp<sksg::RenderNode> content = ColorRect(SkRect::MakeLTRB(10, 10, 30, 30), SK_ColorWHITE);
  sk_sp<sksg::RenderNode> effect = sksg::ImageFilterEffect::Make(content, blur);
  auto* filterEffect = static_cast<sksg::ImageFilterEffect*>(effect.get());
  effect->revalidate(nullptr, SkMatrix::I());
  EXPECT_TRUE(effect->bounds().contains(SkRect::MakeLTRB(2, 2, 38, 38)));
  filterEffect->setCropping(sksg::ImageFilterEffect::Cropping::kContent);
  effect->revalidate(nullptr, SkMatrix::I());
  EXPECT_EQ(effect->bounds(), SkRect::MakeLTRB(10, 10, 30, 30));
  sk_sp<SkSurface> surface = sktest::MakeSurface(40, 40);
  effect->render(surface->getCanvas());
  EXPECT_EQ(sktest::ReadAlpha(surface.get(), 8, 20), 0);
  EXPECT_GT(sktest::ReadAlpha(surface.get(), 10, 20), 0);
}

// Builds a random render tree of bounded depth.
sk_sp<sksg::RenderNode> RandomTree(std::mt19937& random, int depth) {
  std::uniform_real_distribution<float> coordinate(-10, 70), size(1, 30), unit(0, 1);
  std::uniform_int_distribution<int> pick(0, depth > 0 ? 9 : 3);
  auto randomRect = [&] {
    float l = coordinate(random), t = coordinate(random);
    return SkRect::MakeXYWH(l, t, size(random), size(random));
  };
  switch (pick(random)) {
    case 0: {
      sk_sp<sksg::Color> paint = sksg::Color::Make(SK_ColorBLACK);
      paint->setAntiAlias(unit(random) > 0.5f);
      return sksg::Draw::Make(sksg::Rect::Make(randomRect()), paint);
    }
    case 1: {
      sk_sp<sksg::Color> paint = sksg::Color::Make(SK_ColorBLACK);
      paint->setAntiAlias(true);
      paint->setStyle(SkPaint::kStroke_Style);
      paint->setStrokeWidth(unit(random) * 6 + 0.5f);
      paint->setStrokeJoin(unit(random) > 0.5f ? SkPaint::kMiter_Join : SkPaint::kRound_Join);
      SkPath path;
      path.moveTo(coordinate(random), coordinate(random));
      path.lineTo(coordinate(random), coordinate(random));
      path.quadTo(coordinate(random), coordinate(random), coordinate(random), coordinate(random));
      return sksg::Draw::Make(sksg::Path::Make(path), paint);
    }
    case 2: {
      sk_sp<sksg::Color> paint = sksg::Color::Make(SK_ColorBLACK);
      paint->setAntiAlias(true);
      return sksg::Draw::Make(sksg::RRect::Make(SkRRect::MakeRectXY(randomRect(), 4, 3)), paint);
    }
    case 3: {
      uint32_t pixels[16];
      std::fill(pixels, pixels + 16, 0xFF000000u);
      sk_sp<sksg::Image> image = sksg::Image::Make(
          SkImages::RasterFromPixmapCopy(SkPixmap(SkImageInfo::MakeN32Premul(4, 4), pixels, 16)));
      image->setSamplingOptions(SkSamplingOptions(SkFilterMode::kLinear));
      return sksg::TransformEffect::Make(
          image, SkMatrix::Translate(coordinate(random), coordinate(random))
                     .preScale(unit(random) * 4 + 0.5f, unit(random) * 4 + 0.5f));
    }
    case 4: {
      std::vector<sk_sp<sksg::RenderNode>> children;
      for (int i = 0; i < 3; ++i)
        children.push_back(RandomTree(random, depth - 1));
      return sksg::Group::Make(std::move(children));
    }
    case 5: {
      SkMatrix m = SkMatrix::RotateDeg(unit(random) * 90, {30, 30});
      m.postScale(unit(random) + 0.5f, unit(random) + 0.5f);
      return sksg::TransformEffect::Make(RandomTree(random, depth - 1), m);
    }
    case 6:
      return sksg::ClipEffect::Make(RandomTree(random, depth - 1), sksg::Rect::Make(randomRect()),
                                    unit(random) > 0.5f);
    case 7:
      return sksg::OpacityEffect::Make(RandomTree(random, depth - 1), unit(random));
    case 8: {
      sk_sp<sksg::BlurImageFilter> blur = sksg::BlurImageFilter::Make();
      blur->setSigma({unit(random) * 4, unit(random) * 4});
      return sksg::ImageFilterEffect::Make(RandomTree(random, depth - 1), blur);
    }
    default: {
      sk_sp<sksg::ExternalImageFilter> filter = sksg::ExternalImageFilter::Make();
      filter->setImageFilter(SkImageFilters::DropShadow(unit(random) * 8 - 4, unit(random) * 8 - 4,
                                                        unit(random) * 3, unit(random) * 3,
                                                        SK_ColorBLACK, nullptr));
      return sksg::ImageFilterEffect::Make(RandomTree(random, depth - 1), filter);
    }
  }
}

TEST(SkSGTest, RenderingNeverTouchesPixelsOutsideTheBounds) {
  std::mt19937 random(1234);
  for (int trial = 0; trial < 200; ++trial) {
    sk_sp<sksg::RenderNode> root = RandomTree(random, 3);
    std::unique_ptr<sksg::Scene> scene = sksg::Scene::Make(root);
    scene->revalidate();
    sk_sp<SkSurface> surface = sktest::MakeSurface(80, 80);
    scene->render(surface->getCanvas());
    SkIRect allowed = root->bounds().roundOut();
    SkPixmap pixels;
    ASSERT_TRUE(surface->peekPixels(&pixels));
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 80; ++x) {
        if (!allowed.contains(x, y) && (*pixels.addr32(x, y) >> 24) != 0) {
          FAIL() << "trial " << trial << ": pixel (" << x << ", " << y << ") outside bounds ("
                 << root->bounds().fLeft << ", " << root->bounds().fTop << ", "
                 << root->bounds().fRight << ", " << root->bounds().fBottom << ")";
        }
      }
    }
  }
}

// A custom node: draws a frame around its single child's bounds.
class FrameNode final : public sksg::CustomRenderNode {
 public:
  explicit FrameNode(sk_sp<sksg::RenderNode> child) : CustomRenderNode({std::move(child)}) {}
  int revalidations = 0;

 protected:
  SkRect onRevalidate(sksg::InvalidationController* ic, const SkMatrix& ctm) override {
    ++revalidations;
    return this->children()[0]->revalidate(ic, ctm).makeOutset(2, 2);
  }
  void onRender(SkCanvas* canvas, const RenderContext* ctx) const override {
    SkPaint paint;
    paint.setStyle(SkPaint::kStroke_Style);
    paint.setStrokeWidth(2);
    canvas->drawRect(this->bounds().makeInset(1, 1), paint);
    this->children()[0]->render(canvas, ctx);
  }
  const sksg::RenderNode* onNodeAt(const SkPoint&) const override { return nullptr; }
};

TEST(SkSGTest, CustomRenderNodesFollowTheirChildren) {
  sk_sp<sksg::Rect> rect = sksg::Rect::Make(SkRect::MakeLTRB(5, 5, 10, 10));
  auto frame = sk_make_sp<FrameNode>(sksg::Draw::Make(rect, sksg::Color::Make(SK_ColorRED)));
  frame->revalidate(nullptr, SkMatrix::I());
  EXPECT_EQ(frame->bounds(), SkRect::MakeLTRB(3, 3, 12, 12));
  frame->revalidate(nullptr, SkMatrix::I());
  EXPECT_EQ(frame->revalidations, 1) << "nothing changed";
  rect->setRect(SkRect::MakeLTRB(5, 5, 20, 10));
  EXPECT_TRUE(frame->hasInval());
  frame->revalidate(nullptr, SkMatrix::I());
  EXPECT_EQ(frame->revalidations, 2);
  EXPECT_EQ(frame->bounds(), SkRect::MakeLTRB(3, 3, 22, 12));
}

}  // namespace
