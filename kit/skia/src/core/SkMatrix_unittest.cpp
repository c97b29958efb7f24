// Copyright Orvo Studio authors.
#include "include/core/SkMatrix.h"

#include <gtest/gtest.h>

#include "include/core/SkM44.h"

namespace {

void ExpectPointNear(SkPoint actual, SkPoint expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.fX, expected.fX, tolerance);
  EXPECT_NEAR(actual.fY, expected.fY, tolerance);
}

TEST(SkMatrixTest, ConcatAppliesTheRightOperandFirst) {
  SkMatrix m = SkMatrix::Concat(SkMatrix::Translate(10, 20), SkMatrix::Scale(2, 3));
  ExpectPointNear(m.mapXY(1, 1), {12, 23});
  m.setScale(2, 2).postTranslate(5, 0).preTranslate(1, 0);
  ExpectPointNear(m.mapXY(0, 0), {7, 0});
}

TEST(SkMatrixTest, TypeFollowsTheEntries) {
  struct Case {
    SkMatrix matrix;
    bool identity, scaleTranslate, rectStaysRect, perspective;
  } cases[] = {
      {SkMatrix::I(), true, true, true, false},
      {SkMatrix::Translate(3, 4), false, true, true, false},
      {SkMatrix::Scale(-1, 2), false, true, true, false},
      {SkMatrix::RotateDeg(90), false, false, true, false},
      {SkMatrix::RotateDeg(30), false, false, false, false},
      {SkMatrix::Scale(0, 1), false, true, false, false},
      {SkMatrix::MakeAll(1, 0, 0, 0, 1, 0, 0.001f, 0, 1), false, false, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.matrix.isIdentity(), c.identity);
    EXPECT_EQ(c.matrix.isScaleTranslate(), c.scaleTranslate);
    EXPECT_EQ(c.matrix.rectStaysRect(), c.rectStaysRect);
    EXPECT_EQ(c.matrix.hasPerspective(), c.perspective);
  }
}

TEST(SkMatrixTest, InvertRoundTripsAndRefusesSingularMatrices) {
  SkMatrix cases[] = {SkMatrix::Translate(3, -4), SkMatrix::Scale(0.5f, 8),
                      SkMatrix::RotateDeg(33).postTranslate(7, 9),
                      SkMatrix::MakeAll(1, 0.2f, 3, 0.1f, 2, 5, 0.001f, 0.002f, 1)};
  for (const SkMatrix& m : cases) {
    SkMatrix inverse;
    ASSERT_TRUE(m.invert(&inverse));
    ExpectPointNear(inverse.mapPoint(m.mapXY(13, -7)), {13, -7});
  }
  SkMatrix unused;
  EXPECT_FALSE(SkMatrix::Scale(0, 1).invert(&unused));
}

TEST(SkMatrixTest, RectToRectFillMapsCornersExactly) {
  SkMatrix m =
      SkMatrix::RectToRect(SkRect::MakeLTRB(10, 20, 30, 60), SkRect::MakeLTRB(0, 0, 100, 50));
  EXPECT_EQ(m.mapRect(SkRect::MakeLTRB(10, 20, 30, 60)), SkRect::MakeLTRB(0, 0, 100, 50));
  EXPECT_EQ(SkMatrix::RectToRect(SkRect::MakeWH(100, 50), SkRect::MakeWH(200, 100)),
            SkMatrix::Scale(2, 2));
  // An empty source gives the identity.
  EXPECT_TRUE(SkMatrix::RectToRect(SkRect::MakeEmpty(), SkRect::MakeWH(5, 5)).isIdentity());
  // Centre fit keeps the aspect ratio and centres the short side.
  SkMatrix center = SkMatrix::RectToRect(SkRect::MakeWH(10, 10), SkRect::MakeWH(40, 20),
                                         SkMatrix::kCenter_ScaleToFit);
  EXPECT_EQ(center.mapRect(SkRect::MakeWH(10, 10)), SkRect::MakeLTRB(10, 0, 30, 20));
}

TEST(SkMatrixTest, PolyToPolyMapsEveryGivenPoint) {
  const SkPoint src[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  const SkPoint dst[4] = {{10, 5}, {90, 20}, {110, 95}, {-5, 80}};
  for (int count = 1; count <= 4; ++count) {
    SkMatrix m;
    ASSERT_TRUE(m.setPolyToPoly(src, dst, count)) << count;
    for (int i = 0; i < count; ++i)
      ExpectPointNear(m.mapPoint(src[i]), dst[i], 1e-2f);
  }
  const SkPoint degenerate[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  SkMatrix m;
  EXPECT_FALSE(m.setPolyToPoly(degenerate, dst, 4));
}

TEST(SkMatrixTest, MapRectUnderPerspectiveClipsBehindTheViewer) {
  // w = 1 - x/100 reaches 0 at x = 100: the half behind the viewer is cut off
  // and the bounds stay finite.
  SkMatrix m = SkMatrix::MakeAll(1, 0, 0, 0, 1, 0, -0.01f, 0, 1);
  SkRect r = m.mapRect(SkRect::MakeLTRB(0, 0, 200, 10));
  EXPECT_TRUE(r.isFinite());
  EXPECT_EQ(r.fLeft, 0);
  EXPECT_GT(r.fRight, 1000);
}

TEST(SkM44Test, RectToRectAndConversionToSkMatrix) {
  SkM44 m = SkM44::RectToRect(SkRect::MakeXYWH(0, 0, 100, 50), SkRect::MakeXYWH(10, 10, 200, 100));
  EXPECT_EQ(m.asM33(), SkMatrix::MakeAll(2, 0, 10, 0, 2, 10, 0, 0, 1));
  SkMatrix persp = SkMatrix::MakeAll(1, 2, 3, 4, 5, 6, 0.1f, 0.2f, 1);
  EXPECT_EQ(SkM44(persp).asM33(), persp);
  SkM44 inverse;
  ASSERT_TRUE(m.invert(&inverse));
  EXPECT_EQ((m * inverse).asM33(), SkMatrix::I());
}

}  // namespace
