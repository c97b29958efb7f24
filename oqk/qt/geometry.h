// Copyright Orvo Studio authors.
#ifndef OQK_QT_GEOMETRY_H_
#define OQK_QT_GEOMETRY_H_

// Plane geometry of the canvas editor: rotation, bounding boxes, snapping
// lines and alignment. Canvas coordinates in Qt's convention (x to the right,
// y downwards). Angles are radians except where a name says degrees. A line
// is a point on it and its direction angle; a line whose angle has a sine of
// exactly +-1 is vertical. Pure functions.

#include <optional>

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRectF>

namespace oqk {

// Normalised to [0, 2pi) / [0, 360).
double boundAngleRad(double angle);
double boundAngleDeg(double degrees);

// Whether two angles are closer than |tolerance| on the circle.
bool compareAngles(double a, double b, double tolerance);
// Whether two directions are parallel (equal or opposite) within |tolerance|.
bool areAnglesParallel(double a, double b, double tolerance);

// Anticlockwise as seen on a screen whose y axis points down.
QPointF rotateVec2AntiClockwise(const QPointF& vector, double angle);
QPointF rotateVec2AntiClockwiseAroundPoint(const QPointF& point,
                                           const QPointF& centre,
                                           double angle);
// `point` scaled by the factors in `scale` (x, y) away from `origin`.
QPointF scaleFromPoint(const QPointF& point, const QPointF& scale, const QPointF& origin);

// The axis-aligned bounding box of `rect` rotated by `degrees` about its
// centre, in QTransform::rotate's sense.
QRectF getBoundingRectAfterApplyingRotation(const QRectF& rect, double degrees);
// The axis-aligned bounding box of `points`; (0, 0, 0, 0) for none.
QRectF getBoundingRectForPoints(const QList<QPointF>& points);

// Where line 1 (through p1 at angle a1) meets line 2. Parallel non-vertical
// lines give a non-finite point: test parallelism first.
QPointF getIntersectionPoint(const QPointF& p1, double a1, const QPointF& p2, double a2);

// Whether `point` lies closer than `tolerance` to the line through
// `line_point` at `angle`; `offset` receives point minus its perpendicular
// foot on the line.
bool isPointOnLine(const QPointF& point,
                   const QPointF& line_point,
                   double angle,
                   double tolerance,
                   QPointF* offset = nullptr);

// Whether two lines are the same within the tolerances.
bool areLinesIdentical(const QPointF& p1,
                       double a1,
                       const QPointF& p2,
                       double a2,
                       double angle_tolerance,
                       double distance_tolerance);

// `direction` when `angle` is within the rectangle's diagonal slack (less
// `offset`) of it or of its opposite, else the perpendicular direction.
double getAlignedDirection(double angle, const QRectF& rect, double direction, double offset);

}  // namespace oqk

#endif  // OQK_QT_GEOMETRY_H_
