// Copyright Orvo Studio authors.
#include "include/core/SkPath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "include/core/SkPathBuilder.h"
#include "include/core/SkRRect.h"
#include "include/pathops/SkPathOps.h"

namespace {

// Area of a path's fill, by sampling a grid over its bounds.
double SampledArea(const SkPath& path, double step = 0.05) {
  SkRect b = path.getBounds();
  double area = 0;
  for (double y = b.fTop + step / 2; y < b.fBottom; y += step) {
    for (double x = b.fLeft + step / 2; x < b.fRight; x += step) {
      if (path.contains(static_cast<float>(x), static_cast<float>(y)))
        area += step * step;
    }
  }
  return area;
}

TEST(SkPathTest, FillRulesDecideWhatIsInside) {
  // An outer square and an inner one, wound the same way or opposite ways.
  struct Case {
    SkPathFillType fill;
    SkPathDirection inner;
    bool centreInside;
    bool farOutside;  // a point outside both squares
  };
  const Case cases[] = {
      {SkPathFillType::kWinding, SkPathDirection::kCW, true, false},
      {SkPathFillType::kWinding, SkPathDirection::kCCW, false, false},
      {SkPathFillType::kEvenOdd, SkPathDirection::kCW, false, false},
      {SkPathFillType::kEvenOdd, SkPathDirection::kCCW, false, false},
      {SkPathFillType::kInverseWinding, SkPathDirection::kCW, false, true},
      {SkPathFillType::kInverseEvenOdd, SkPathDirection::kCW, true, true},
  };
  for (const Case& c : cases) {
    SkPath path;
    path.addRect(SkRect::MakeLTRB(0, 0, 10, 10), SkPathDirection::kCW);
    path.addRect(SkRect::MakeLTRB(3, 3, 7, 7), c.inner);
    path.setFillType(c.fill);
    EXPECT_EQ(path.contains(5, 5), c.centreInside) << static_cast<int>(c.fill);
    EXPECT_TRUE(path.contains(1, 1) != path.isInverseFillType());
    EXPECT_EQ(path.contains(20, 20), c.farOutside);
  }
}

TEST(SkPathTest, ShapesTransformsAndQueries) {
  SkPath rect = SkPath::Rect(SkRect::MakeXYWH(1, 2, 3, 4));
  SkRect found;
  bool closed = false;
  EXPECT_TRUE(rect.isRect(&found, &closed));
  EXPECT_TRUE(closed);
  EXPECT_EQ(found, SkRect::MakeXYWH(1, 2, 3, 4));
  EXPECT_TRUE(rect.isConvex());

  SkRRect rrect = SkRRect::MakeRectXY(SkRect::MakeWH(20, 10), 3, 3);
  SkPath round = SkPath::RRect(rrect);
  EXPECT_FALSE(round.isRect(nullptr));
  EXPECT_NEAR(SampledArea(round), 200 - (4 - M_PI) * 9, 0.3);
  EXPECT_EQ(round.getBounds(), SkRect::MakeWH(20, 10));

  // A rotation by 90 degrees about the origin maps the bounds exactly.
  SkPath turned = rect.makeTransform(SkMatrix::RotateDeg(90));
  SkRect tb = turned.getBounds();
  EXPECT_NEAR(tb.fLeft, -6, 1e-5);
  EXPECT_NEAR(tb.fTop, 1, 1e-5);
  EXPECT_NEAR(tb.fRight, -2, 1e-5);
  EXPECT_NEAR(tb.fBottom, 4, 1e-5);

  // The builder makes the same path as the drawing calls.
  SkPathBuilder builder;
  builder.moveTo(0, 0).lineTo(10, 0).quadTo(10, 10, 0, 10).close();
  SkPath direct;
  direct.moveTo(0, 0).lineTo(10, 0).quadTo(10, 10, 0, 10).close();
  EXPECT_EQ(builder.detach(), direct);
  EXPECT_TRUE(builder.isEmpty());

  SkPath circle = SkPath::Circle(0, 0, 5);
  EXPECT_NEAR(SampledArea(circle), M_PI * 25, 0.3);
  EXPECT_FALSE(SkPath().isFinite() == false);
  SkPath infinite;
  infinite.moveTo(0, 0).lineTo(INFINITY, 1);
  EXPECT_FALSE(infinite.isFinite());
}

TEST(SkPathTest, OperationsCombineAreas) {
  const SkPath a = SkPath::Rect(SkRect::MakeLTRB(0, 0, 10, 10));
  const SkPath b = SkPath::Rect(SkRect::MakeLTRB(5, 5, 15, 15));
  const SkPath circle = SkPath::Circle(10, 10, 4);
  struct Case {
    const SkPath* one;
    const SkPath* two;
    SkPathOp op;
    double area;
  };
  const double quarterCircle = M_PI * 16 / 4;
  const Case cases[] = {
      {&a, &b, kIntersect_SkPathOp, 25},
      {&a, &b, kUnion_SkPathOp, 175},
      {&a, &b, kDifference_SkPathOp, 75},
      {&a, &b, kReverseDifference_SkPathOp, 75},
      {&a, &b, kXOR_SkPathOp, 150},
      {&a, &circle, kIntersect_SkPathOp, quarterCircle},
      {&a, &circle, kDifference_SkPathOp, 100 - quarterCircle},
  };
  for (const Case& c : cases) {
    SkPath result;
    ASSERT_TRUE(Op(*c.one, *c.two, c.op, &result)) << c.op;
    EXPECT_NEAR(SampledArea(result), c.area, 0.5) << c.op;
  }
  // Two rectangles intersect into exactly their common rectangle.
  SkPath common;
  ASSERT_TRUE(Op(a, b, kIntersect_SkPathOp, &common));
  SkRect r;
  ASSERT_TRUE(common.isRect(&r));
  EXPECT_EQ(r, SkRect::MakeLTRB(5, 5, 10, 10));

  // Simplify turns an even-odd figure eight into its covered area.
  SkPath twice = a;
  twice.addRect(SkRect::MakeLTRB(2, 2, 8, 8));
  twice.setFillType(SkPathFillType::kEvenOdd);
  SkPath simple;
  ASSERT_TRUE(Simplify(twice, &simple));
  EXPECT_NEAR(SampledArea(simple), 100 - 36, 0.5);
  EXPECT_FALSE(simple.contains(5, 5));
}

}  // namespace
