// Copyright Orvo Studio authors.
#include "oqk/qt/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QtGui/QTransform>

namespace oqk {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;

double BoundAngle(double angle, double full_turn) {
  while (angle < 0)
    angle += full_turn;
  return std::fmod(angle, full_turn);
}

bool IsVertical(double angle) {
  return std::abs(std::sin(angle)) == 1.0;
}

}  // namespace

double boundAngleRad(double angle) {
  return BoundAngle(angle, kTwoPi);
}

double boundAngleDeg(double degrees) {
  return BoundAngle(degrees, 360.0);
}

bool compareAngles(double a, double b, double tolerance) {
  a = boundAngleRad(a);
  b = boundAngleRad(b);
  const double hi = std::max(a, b);
  const double lo = std::min(a, b);
  const double limit = std::abs(tolerance);
  // The second term joins angles on both sides of 0.
  return hi - lo < limit || kTwoPi - hi + lo < limit;
}

bool areAnglesParallel(double a, double b, double tolerance) {
  return compareAngles(a, b, tolerance) || compareAngles(a, b + kPi, tolerance);
}

QPointF rotateVec2AntiClockwise(const QPointF& vector, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return QPointF(vector.x() * c + vector.y() * s, vector.y() * c - vector.x() * s);
}

QPointF rotateVec2AntiClockwiseAroundPoint(const QPointF& point,
                                           const QPointF& centre,
                                           double angle) {
  return centre + rotateVec2AntiClockwise(point - centre, angle);
}

QPointF scaleFromPoint(const QPointF& point, const QPointF& scale, const QPointF& origin) {
  return QPointF(origin.x() + scale.x() * (point.x() - origin.x()),
                 origin.y() + scale.y() * (point.y() - origin.y()));
}

QRectF getBoundingRectAfterApplyingRotation(const QRectF& rect, double degrees) {
  const QRectF centred(-rect.width() / 2, -rect.height() / 2, rect.width(), rect.height());
  QTransform transform;
  transform.rotate(degrees, Qt::ZAxis);
  return transform.mapRect(centred).translated(rect.center());
}

QRectF getBoundingRectForPoints(const QList<QPointF>& points) {
  if (points.isEmpty())
    return QRectF(0, 0, 0, 0);
  double min_x = points.front().x();
  double max_x = min_x;
  double min_y = points.front().y();
  double max_y = min_y;
  for (const QPointF& p : points) {
    if (p.x() < min_x && !qFuzzyCompare(p.x(), min_x))
      min_x = p.x();
    if (p.x() > max_x && !qFuzzyCompare(p.x(), max_x))
      max_x = p.x();
    if (p.y() < min_y && !qFuzzyCompare(p.y(), min_y))
      min_y = p.y();
    if (p.y() > max_y && !qFuzzyCompare(p.y(), max_y))
      max_y = p.y();
  }
  return QRectF(min_x, min_y, max_x - min_x, max_y - min_y);
}

QPointF getIntersectionPoint(const QPointF& p1, double a1, const QPointF& p2, double a2) {
  if (p1 == p2)
    return p1;
  if (IsVertical(a1)) {
    const double t2 = std::tan(a2);
    return QPointF(p1.x(), t2 * p1.x() + (p2.y() - p2.x() * t2));
  }
  const double t1 = std::tan(a1);
  const double b1 = p1.y() - p1.x() * t1;
  if (IsVertical(a2))
    return QPointF(p2.x(), b1 + t1 * p2.x());
  const double t2 = std::tan(a2);
  const double x = (p2.y() - p2.x() * t2 - b1) / (t1 - t2);
  return QPointF(x, b1 + t1 * x);
}

bool isPointOnLine(const QPointF& point,
                   const QPointF& line_point,
                   double angle,
                   double tolerance,
                   QPointF* offset) {
  const QPointF foot = getIntersectionPoint(point, angle + kPi / 2, line_point, angle);
  const QPointF delta = point - foot;
  if (offset)
    *offset = delta;
  return tolerance > std::hypot(delta.x(), delta.y());
}

bool areLinesIdentical(const QPointF& p1,
                       double a1,
                       const QPointF& p2,
                       double a2,
                       double angle_tolerance,
                       double distance_tolerance) {
  if (!areAnglesParallel(a1, a2, angle_tolerance))
    return false;
  if (IsVertical(a1))
    return std::abs(p1.x() - p2.x()) < distance_tolerance;
  // Both intercepts with line 1's slope: the lines are parallel already.
  const double t = std::tan(a1);
  return std::abs((p1.y() - p1.x() * t) - (p2.y() - p2.x() * t)) < distance_tolerance;
}

double getAlignedDirection(double angle, const QRectF& rect, double direction, double offset) {
  const double tolerance = std::abs(std::atan((rect.height() / 2) / (rect.width() / 2)) - offset);
  if (compareAngles(angle, direction, tolerance) ||
      compareAngles(angle, direction + kPi, tolerance))
    return direction;
  return direction + kPi / 2;
}

}  // namespace oqk
