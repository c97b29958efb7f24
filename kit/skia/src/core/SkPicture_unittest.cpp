// Copyright Orvo Studio authors.
#include "include/core/SkPicture.h"

#include <gtest/gtest.h>

#include <functional>

#include "include/core/SkCanvas.h"
#include "include/core/SkPictureRecorder.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkGradientShader.h"
#include "include/effects/SkImageFilters.h"
#include "tests/SkPixelTestUtils.h"

namespace {

// A scene that exercises state: matrices, clips, layers, shaders, filters.
// `base` is the matrix the canvas had before the scene (setMatrix inside a
// picture is relative to the matrix at playback).
void DrawScene(SkCanvas* canvas, const SkMatrix& base) {
  SkPaint paint;
  paint.setAntiAlias(true);
  paint.setColor(SK_ColorBLUE);
  canvas->drawCircle(20, 20, 12, paint);
  canvas->save();
  canvas->translate(10, 5);
  canvas->rotate(20);
  canvas->clipRect(SkRect::MakeLTRB(0, 0, 30, 25), true);
  const SkPoint pts[2] = {{0, 0}, {30, 0}};
  const SkColor colors[2] = {SK_ColorRED, SK_ColorYELLOW};
  paint.setShader(SkGradientShader::MakeLinear(pts, colors, nullptr, 2, SkTileMode::kClamp));
  canvas->drawRect(SkRect::MakeLTRB(-5, -5, 40, 40), paint);
  canvas->restore();
  SkPaint layer;
  layer.setAlphaf(0.6f);
  layer.setImageFilter(SkImageFilters::Blur(1.5f, 1.5f, nullptr));
  canvas->saveLayer(nullptr, &layer);
  SkPaint green;
  green.setColor(SK_ColorGREEN);
  canvas->drawRect(SkRect::MakeLTRB(30, 30, 50, 45), green);
  canvas->setMatrix(SkMatrix::Concat(base, SkMatrix::Translate(4, 40)));
  canvas->drawRect(SkRect::MakeWH(10, 10), green);
  canvas->restore();
}

void ExpectSamePixels(SkSurface* a, SkSurface* b) {
  for (int y = 0; y < a->height(); ++y) {
    for (int x = 0; x < a->width(); ++x) {
      SkPMColor4f pa = sktest::ReadPM(a, x, y), pb = sktest::ReadPM(b, x, y);
      for (int c = 0; c < 4; ++c)
        ASSERT_NEAR(pa[c], pb[c], 1e-6f) << x << ", " << y;
    }
  }
}

TEST(SkPictureTest, PlaybackEqualsDirectDrawing) {
  sk_sp<SkSurface> direct = sktest::MakeSurface(60, 60);
  direct->getCanvas()->translate(3, 2);
  DrawScene(direct->getCanvas(), SkMatrix::Translate(3, 2));

  SkPictureRecorder recorder;
  DrawScene(recorder.beginRecording(SkRect::MakeWH(60, 60)), SkMatrix::I());
  sk_sp<SkPicture> picture = recorder.finishRecordingAsPicture();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->cullRect(), SkRect::MakeWH(60, 60));
  EXPECT_GT(picture->approximateOpCount(), 5);

  sk_sp<SkSurface> replayed = sktest::MakeSurface(60, 60);
  SkCanvas* canvas = replayed->getCanvas();
  canvas->translate(3, 2);  // setMatrix inside the picture is relative to this
  int saveCount = canvas->getSaveCount();
  canvas->drawPicture(picture);
  EXPECT_EQ(canvas->getSaveCount(), saveCount);
  ExpectSamePixels(direct.get(), replayed.get());
}

TEST(SkPictureTest, NestedPicturesAndPaintsApplyAsLayers) {
  SkPictureRecorder inner;
  SkPaint red;
  red.setColor(SK_ColorRED);
  inner.beginRecording(SkRect::MakeWH(10, 10))->drawRect(SkRect::MakeWH(10, 10), red);
  sk_sp<SkPicture> square = inner.finishRecordingAsPicture();

  SkPictureRecorder outer;
  SkMatrix shift = SkMatrix::Translate(5, 0);
  SkPaint half;
  half.setAlphaf(0.5f);
  outer.beginRecording(SkRect::MakeWH(20, 10))->drawPicture(square, &shift, &half);
  sk_sp<SkPicture> nested = outer.finishRecordingAsPicture();
  EXPECT_EQ(nested->approximateOpCount(true), 2);

  sk_sp<SkSurface> surface = sktest::MakeSurface(20, 10);
  surface->getCanvas()->drawPicture(nested);
  EXPECT_NEAR(sktest::ReadPM(surface.get(), 7, 5).fA, 0.5f, 1.0f / 255);
  EXPECT_EQ(sktest::ReadAlpha(surface.get(), 2, 5), 0);
}

TEST(SkPictureTest, PictureShaderRepeatsItsTile) {
  SkPictureRecorder recorder;
  SkCanvas* canvas = recorder.beginRecording(SkRect::MakeWH(4, 4));
  SkPaint white;
  white.setColor(SK_ColorWHITE);
  canvas->drawRect(SkRect::MakeWH(2, 4), white);  // left half of the tile
  sk_sp<SkPicture> tile = recorder.finishRecordingAsPicture();
  sk_sp<SkSurface> surface = sktest::MakeSurface(16, 4);
  SkPaint paint;
  paint.setShader(
      tile->makeShader(SkTileMode::kRepeat, SkTileMode::kRepeat, SkFilterMode::kNearest));
  surface->getCanvas()->drawPaint(paint);
  for (int x = 0; x < 16; ++x)
    EXPECT_EQ(sktest::ReadAlpha(surface.get(), x, 1), (x % 4) < 2 ? 255 : 0) << x;
  // Decal: nothing beyond the tile.
  sk_sp<SkSurface> decal = sktest::MakeSurface(16, 4);
  paint.setShader(tile->makeShader(SkTileMode::kDecal, SkTileMode::kDecal, SkFilterMode::kNearest));
  decal->getCanvas()->drawPaint(paint);
  EXPECT_EQ(sktest::ReadAlpha(decal.get(), 1, 1), 255);
  EXPECT_EQ(sktest::ReadAlpha(decal.get(), 5, 1), 0);
}

}  // namespace
