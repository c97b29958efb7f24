// Copyright Orvo Studio authors.
#include "include/core/SkCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "include/core/SkPath.h"
#include "include/core/SkRRect.h"
#include "include/core/SkSurface.h"
#include "tests/SkPixelTestUtils.h"

namespace {

using sktest::CoverageBySampling;
using sktest::MakeSurface;
using sktest::ReadAlpha;
using sktest::ReadPM;

SkPaint OpaqueWhite(bool antiAlias) {
  SkPaint paint;
  paint.setColor(SK_ColorWHITE);
  paint.setAntiAlias(antiAlias);
  return paint;
}

// Every pixel of a 24x24 surface against the coverage sampled from
// `inside` (device space), within `tolerance` of 255.
void ExpectCoverage(SkSurface* surface,
                    const std::function<bool(double, double)>& inside,
                    int tolerance,
                    const char* label) {
  int worst = 0, wx = 0, wy = 0;
  for (int y = 0; y < surface->height(); ++y) {
    for (int x = 0; x < surface->width(); ++x) {
      int expected = static_cast<int>(std::lround(CoverageBySampling(x, y, inside) * 255));
      int actual = ReadAlpha(surface, x, y);
      if (std::abs(expected - actual) > worst) {
        worst = std::abs(expected - actual);
        wx = x;
        wy = y;
      }
    }
  }
  EXPECT_LE(worst, tolerance) << label << ": worst pixel (" << wx << ", " << wy << ")";
}

TEST(SkCanvasTest, AntiAliasedRectCoverageIsTheCoveredArea) {
  struct Case {
    const char* label;
    SkMatrix matrix;
    SkRect rect;
  } cases[] = {
      {"fractional edges", SkMatrix::I(), SkRect::MakeLTRB(2.5f, 3.25f, 17.75f, 9.5f)},
      {"scaled", SkMatrix::Scale(2, 1.5f), SkRect::MakeLTRB(1.3f, 1.1f, 9.2f, 12.6f)},
      {"quarter turn", SkMatrix::RotateDeg(90, {12, 12}),
       SkRect::MakeLTRB(3.5f, 6.25f, 20.5f, 14.75f)},
      {"translated", SkMatrix::Translate(0.3f, 0.6f), SkRect::MakeLTRB(4, 4, 15, 19)},
  };
  for (const Case& c : cases) {
    sk_sp<SkSurface> surface = MakeSurface(24, 24);
    surface->getCanvas()->concat(c.matrix);
    surface->getCanvas()->drawRect(c.rect, OpaqueWhite(true));
    SkRect dev = c.matrix.mapRect(c.rect);
    ExpectCoverage(
        surface.get(), [&](double x, double y) { return dev.contains(x, y); }, 2, c.label);
  }
}

TEST(SkCanvasTest, AliasedEdgesTakePixelsWhoseCentresAreInside) {
  sk_sp<SkSurface> surface = MakeSurface(12, 4);
  // Left edge exactly on a centre (x = 2.5) excludes that pixel; right edge
  // on a centre (x = 6.5) includes it.
  surface->getCanvas()->drawRect(SkRect::MakeLTRB(2.5f, 0, 6.5f, 4), OpaqueWhite(false));
  int row[12];
  for (int x = 0; x < 12; ++x)
    row[x] = ReadAlpha(surface.get(), x, 1);
  int expected[12] = {0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 0};
  for (int x = 0; x < 12; ++x)
    EXPECT_EQ(row[x], expected[x]) << "x = " << x;
}

TEST(SkCanvasTest, RoundRectAndPathCoverageUnderTransforms) {
  SkRRect rrect = SkRRect::MakeRectXY(SkRect::MakeLTRB(2, 3, 20, 19), 6, 4);
  SkMatrix rotate = SkMatrix::RotateDeg(30, {12, 12});
  SkMatrix inverse;
  ASSERT_TRUE(rotate.invert(&inverse));
  struct Case {
    const char* label;
    SkMatrix matrix;
  } cases[] = {{"identity", SkMatrix::I()}, {"rotated 30 degrees", rotate}};
  for (const Case& c : cases) {
    sk_sp<SkSurface> surface = MakeSurface(24, 24);
    surface->getCanvas()->concat(c.matrix);
    surface->getCanvas()->drawRRect(rrect, OpaqueWhite(true));
    SkMatrix back;
    ASSERT_TRUE(c.matrix.invert(&back));
    ExpectCoverage(
        surface.get(),
        [&](double x, double y) {
          SkPoint p = back.mapXY(static_cast<float>(x), static_cast<float>(y));
          return rrect.containsPoint(p.fX, p.fY);
        },
        6, c.label);
  }
  // A triangle with even-odd inner hole.
  SkPath path;
  path.moveTo(2, 2).lineTo(22, 5).lineTo(6, 21).close();
  path.moveTo(7, 7).lineTo(13, 8).lineTo(8, 13).close();
  path.setFillType(SkPathFillType::kEvenOdd);
  sk_sp<SkSurface> surface = MakeSurface(24, 24);
  surface->getCanvas()->drawPath(path, OpaqueWhite(true));
  ExpectCoverage(
      surface.get(), [&](double x, double y) { return path.contains(x, y); }, 6, "even-odd path");
}

TEST(SkCanvasTest, ClipsCombineWithCoverage) {
  // An anti-aliased clip on fractional edges multiplies the coverage of the
  // draw; a difference clip removes its area.
  sk_sp<SkSurface> surface = MakeSurface(24, 24);
  SkCanvas* canvas = surface->getCanvas();
  SkRect clip = SkRect::MakeLTRB(4.5f, 4.5f, 18.25f, 16.75f);
  canvas->clipRect(clip, true);
  canvas->clipRect(SkRect::MakeLTRB(8, 8, 12, 12), SkClipOp::kDifference);
  SkRect draw = SkRect::MakeLTRB(2.25f, 6.5f, 22, 22);
  canvas->drawRect(draw, OpaqueWhite(true));
  ExpectCoverage(
      surface.get(),
      [&](double x, double y) {
        return clip.contains(x, y) && draw.contains(x, y) &&
               !SkRect::MakeLTRB(8, 8, 12, 12).contains(x, y);
      },
      3, "clipped rect");

  // A clip path under rotation clips what is drawn after it, not before.
  sk_sp<SkSurface> second = MakeSurface(24, 24);
  SkCanvas* c2 = second->getCanvas();
  c2->save();
  c2->rotate(45, 12, 12);
  SkPath diamond = SkPath::Rect(SkRect::MakeLTRB(6, 6, 18, 18));
  c2->clipPath(diamond, true);
  c2->resetMatrix();
  c2->drawPaint(OpaqueWhite(true));
  c2->restore();
  SkMatrix rot = SkMatrix::RotateDeg(45, {12, 12});
  SkMatrix back;
  ASSERT_TRUE(rot.invert(&back));
  ExpectCoverage(
      second.get(),
      [&](double x, double y) {
        SkPoint p = back.mapXY(static_cast<float>(x), static_cast<float>(y));
        return SkRect::MakeLTRB(6, 6, 18, 18).contains(p.fX, p.fY);
      },
      4, "rotated clip path");
}

TEST(SkCanvasTest, SaveLayerGroupOpacityDoesNotDoubleBlendOverlaps) {
  sk_sp<SkSurface> grouped = MakeSurface(20, 10);
  SkCanvas* canvas = grouped->getCanvas();
  canvas->saveLayerAlphaf(nullptr, 0.5f);
  SkPaint red;
  red.setColor(SK_ColorRED);
  canvas->drawRect(SkRect::MakeLTRB(0, 0, 12, 10), red);
  canvas->drawRect(SkRect::MakeLTRB(8, 0, 20, 10), red);
  canvas->restore();
  // Outside and inside the overlap the group shows the same half red.
  SkPMColor4f single = ReadPM(grouped.get(), 2, 5);
  SkPMColor4f overlap = ReadPM(grouped.get(), 10, 5);
  EXPECT_NEAR(single.fA, 0.5f, 1.0f / 255);
  EXPECT_NEAR(overlap.fA, single.fA, 1.0f / 255);
  EXPECT_NEAR(overlap.fR, single.fR, 1.0f / 255);

  // Drawn directly with the same alpha, the overlap blends twice.
  sk_sp<SkSurface> direct = MakeSurface(20, 10);
  red.setAlphaf(0.5f);
  direct->getCanvas()->drawRect(SkRect::MakeLTRB(0, 0, 12, 10), red);
  direct->getCanvas()->drawRect(SkRect::MakeLTRB(8, 0, 20, 10), red);
  EXPECT_NEAR(ReadPM(direct.get(), 10, 5).fA, 0.75f, 1.0f / 255);
}

TEST(SkCanvasTest, SaveRestoreAndRestoreToCountBalanceState) {
  sk_sp<SkSurface> surface = MakeSurface(10, 10);
  SkCanvas* canvas = surface->getCanvas();
  EXPECT_EQ(canvas->getSaveCount(), 1);
  int first = canvas->save();
  canvas->translate(3, 4);
  canvas->clipRect(SkRect::MakeWH(2, 2));
  canvas->saveLayer(nullptr, nullptr);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(canvas->getSaveCount(), 3);
  EXPECT_EQ(canvas->getDeviceClipBounds(), SkIRect::MakeLTRB(3, 4, 5, 6));
  canvas->restoreToCount(1);
  EXPECT_EQ(canvas->getSaveCount(), 1);
  EXPECT_TRUE(canvas->getTotalMatrix().isIdentity());
  EXPECT_EQ(canvas->getDeviceClipBounds(), SkIRect::MakeWH(10, 10));
  canvas->restore();  // one too many: ignored
  EXPECT_EQ(canvas->getSaveCount(), 1);
}

TEST(SkCanvasTest, ClearAndDrawColorWithSourceReplacePixels) {
  sk_sp<SkSurface> surface = MakeSurface(4, 4);
  SkCanvas* canvas = surface->getCanvas();
  canvas->clear(SK_ColorBLUE);
  canvas->clipRect(SkRect::MakeLTRB(0, 0, 2, 4));
  canvas->drawColor(SkColor4f{1, 0, 0, 0.5f}, SkBlendMode::kSrc);
  SkPMColor4f replaced = ReadPM(surface.get(), 0, 0);
  EXPECT_NEAR(replaced.fR, 0.5f, 1.0f / 255);
  EXPECT_NEAR(replaced.fB, 0.0f, 1.0f / 255);
  EXPECT_NEAR(replaced.fA, 0.5f, 1.0f / 255);
  EXPECT_NEAR(ReadPM(surface.get(), 3, 0).fB, 1.0f, 1.0f / 255);
}

}  // namespace
