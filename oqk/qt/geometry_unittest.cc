// Copyright Orvo Studio authors.
#include "oqk/qt/geometry.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace oqk {
namespace {

constexpr double kPi = std::numbers::pi;

void ExpectNear(const QPointF& actual, const QPointF& expected) {
  EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
  EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

TEST(GeometryTest, AnglesAreNormalisedToOneTurn) {
  EXPECT_NEAR(boundAngleRad(-kPi / 2), 3 * kPi / 2, 1e-12);
  EXPECT_NEAR(boundAngleRad(5 * kPi), kPi, 1e-12);
  EXPECT_DOUBLE_EQ(boundAngleDeg(720), 0);
  EXPECT_DOUBLE_EQ(boundAngleDeg(-90), 270);
  EXPECT_DOUBLE_EQ(boundAngleDeg(-720), 0);
}

TEST(GeometryTest, AngleComparisons) {
  struct Case {
    double a, b, tolerance;
    bool equal, parallel;
  } cases[] = {
      {0.01, 2 * kPi - 0.01, 0.05, true, true},  // Both sides of 0.
      {0, kPi, 0.001, false, true},
      {0, 0.1, 0.1, false, false},  // Strict comparison.
      {0, 0.1, -0.2, true, true},   // |tolerance|.
      {kPi / 2, -3 * kPi / 2, 1e-9, true, true},
      {kPi / 2, -kPi / 2, 1e-9, false, true},
      {0, kPi / 2, 0.5, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compareAngles(c.a, c.b, c.tolerance), c.equal) << c.a << " " << c.b;
    EXPECT_EQ(areAnglesParallel(c.a, c.b, c.tolerance), c.parallel) << c.a << " " << c.b;
  }
}

TEST(GeometryTest, RotationIsAnticlockwiseOnScreen) {
  // A quarter turn takes the x axis to a point above the origin (y points down).
  ExpectNear(rotateVec2AntiClockwise(QPointF(1, 0), kPi / 2), QPointF(0, -1));
  ExpectNear(rotateVec2AntiClockwise(QPointF(0, -1), kPi / 2), QPointF(-1, 0));
  ExpectNear(rotateVec2AntiClockwiseAroundPoint(QPointF(3, 2), QPointF(2, 2), kPi / 2),
             QPointF(2, 1));
  ExpectNear(scaleFromPoint(QPointF(4, 6), QPointF(2, 0.5), QPointF(2, 2)), QPointF(6, 4));
}

TEST(GeometryTest, BoundingRects) {
  EXPECT_EQ(getBoundingRectAfterApplyingRotation(QRectF(0, 0, 4, 2), 90), QRectF(1, -1, 2, 4));
  EXPECT_EQ(getBoundingRectAfterApplyingRotation(QRectF(10, 20, 4, 2), 0), QRectF(10, 20, 4, 2));
  const QRectF diamond = getBoundingRectAfterApplyingRotation(QRectF(0, 0, 2, 2), 45);
  EXPECT_NEAR(diamond.width(), 2 * std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(diamond.center().x(), 1, 1e-9);

  EXPECT_EQ(getBoundingRectForPoints({}), QRectF(0, 0, 0, 0));
  EXPECT_EQ(getBoundingRectForPoints({QPointF(5, 7)}), QRectF(5, 7, 0, 0));
  EXPECT_EQ(getBoundingRectForPoints({QPointF(5, 7), QPointF(-1, 9), QPointF(3, -2)}),
            QRectF(-1, -2, 6, 11));
  // A coordinate fuzzily equal to the current extreme does not replace it.
  const QRectF fuzzy = getBoundingRectForPoints({QPointF(1, 1), QPointF(1 - 1e-14, 2)});
  EXPECT_EQ(fuzzy.left(), 1.0);
}

TEST(GeometryTest, IntersectionPoints) {
  ExpectNear(getIntersectionPoint(QPointF(2, 0), kPi / 2, QPointF(0, 1), 0), QPointF(2, 1));
  ExpectNear(getIntersectionPoint(QPointF(0, 1), 0, QPointF(2, 0), kPi / 2), QPointF(2, 1));
  ExpectNear(getIntersectionPoint(QPointF(0, 0), kPi / 4, QPointF(4, 0), 3 * kPi / 4),
             QPointF(2, 2));
  ExpectNear(getIntersectionPoint(QPointF(3, 3), 0, QPointF(3, 3), 1), QPointF(3, 3));
  const QPointF parallel = getIntersectionPoint(QPointF(0, 0), 0, QPointF(0, 1), 0);
  EXPECT_FALSE(std::isfinite(parallel.x()));
}

TEST(GeometryTest, PointOnLineComparesTheDistanceStrictly) {
  QPointF offset;
  EXPECT_TRUE(isPointOnLine(QPointF(3, 4), QPointF(0, 0), 0, 5, &offset));
  ExpectNear(offset, QPointF(0, 4));
  EXPECT_FALSE(isPointOnLine(QPointF(3, 4), QPointF(0, 0), 0, 4, &offset));
  EXPECT_TRUE(isPointOnLine(QPointF(3, 4), QPointF(0, 0), 0, 4.5));
  EXPECT_TRUE(isPointOnLine(QPointF(2.5, 9), QPointF(2, 0), kPi / 2, 1, &offset));
  ExpectNear(offset, QPointF(0.5, 0));
}

TEST(GeometryTest, IdenticalLines) {
  EXPECT_TRUE(areLinesIdentical(QPointF(0, 1), 0, QPointF(5, 1.2), kPi, 0.01, 0.5));
  EXPECT_FALSE(areLinesIdentical(QPointF(0, 1), 0, QPointF(5, 2), 0, 0.01, 0.5));
  EXPECT_FALSE(areLinesIdentical(QPointF(0, 1), 0, QPointF(0, 1), 0.5, 0.01, 0.5));
  EXPECT_TRUE(areLinesIdentical(QPointF(2, 0), kPi / 2, QPointF(2.1, 50), -kPi / 2, 0.01, 0.5));
  EXPECT_FALSE(areLinesIdentical(QPointF(2, 0), kPi / 2, QPointF(3, 50), kPi / 2, 0.01, 0.5));
}

TEST(GeometryTest, AlignedDirection) {
  // A square's diagonal slack is pi/4.
  const QRectF square(0, 0, 10, 10);
  EXPECT_DOUBLE_EQ(getAlignedDirection(0.5, square, 0, 0), 0);
  EXPECT_DOUBLE_EQ(getAlignedDirection(kPi + 0.5, square, 0, 0), 0);
  EXPECT_DOUBLE_EQ(getAlignedDirection(1.0, square, 0, 0), kPi / 2);
  EXPECT_DOUBLE_EQ(getAlignedDirection(0.5, square, 0, 0.4), kPi / 2);
}

}  // namespace
}  // namespace oqk
