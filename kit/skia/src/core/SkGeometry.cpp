// Copyright Orvo Studio authors.
#include "src/core/SkGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

int SegmentsFor(double deviation, SkScalar tolerance) {
  if (!(deviation > 0) || !std::isfinite(deviation))
    return 1;
  double n = std::ceil(std::sqrt(deviation / std::max(tolerance, 1e-4f)));
  return static_cast<int>(std::clamp(n, 1.0, 1024.0));
}

void SolveQuadraticRoots(double a, double b, double c, std::vector<double>* roots) {
  if (std::fabs(a) < 1e-12) {
    if (std::fabs(b) > 1e-12)
      roots->push_back(-c / b);
    return;
  }
  double disc = b * b - 4 * a * c;
  if (disc < 0)
    return;
  double s = std::sqrt(disc);
  roots->push_back((-b + s) / (2 * a));
  roots->push_back((-b - s) / (2 * a));
}

}  // namespace

SkPoint SkEvalQuad(const SkPoint p[3], SkScalar t) {
  SkScalar mt = 1 - t;
  return {mt * mt * p[0].fX + 2 * mt * t * p[1].fX + t * t * p[2].fX,
          mt * mt * p[0].fY + 2 * mt * t * p[1].fY + t * t * p[2].fY};
}

SkPoint SkEvalConic(const SkPoint p[3], SkScalar w, SkScalar t) {
  double mt = 1 - t;
  double b0 = mt * mt, b1 = 2 * w * mt * t, b2 = t * t;
  double den = b0 + b1 + b2;
  return {static_cast<SkScalar>((b0 * p[0].fX + b1 * p[1].fX + b2 * p[2].fX) / den),
          static_cast<SkScalar>((b0 * p[0].fY + b1 * p[1].fY + b2 * p[2].fY) / den)};
}

SkPoint SkEvalCubic(const SkPoint p[4], SkScalar t) {
  SkScalar mt = 1 - t;
  SkScalar a = mt * mt * mt, b = 3 * mt * mt * t, c = 3 * mt * t * t, d = t * t * t;
  return {a * p[0].fX + b * p[1].fX + c * p[2].fX + d * p[3].fX,
          a * p[0].fY + b * p[1].fY + c * p[2].fY + d * p[3].fY};
}

void SkFlattenQuad(const SkPoint p[3], SkScalar tolerance, std::vector<SkPoint>* out) {
  // The chord error of n segments is at most |p0 - 2p1 + p2| / (4 n^2).
  double dx = p[0].fX - 2.0 * p[1].fX + p[2].fX;
  double dy = p[0].fY - 2.0 * p[1].fY + p[2].fY;
  int n = SegmentsFor(std::sqrt(dx * dx + dy * dy) / 4, tolerance);
  for (int i = 1; i < n; ++i)
    out->push_back(SkEvalQuad(p, static_cast<SkScalar>(i) / n));
  out->push_back(p[2]);
}

void SkFlattenConic(const SkPoint p[3], SkScalar w, SkScalar tolerance, std::vector<SkPoint>* out) {
  // Bounded by the control polygon's deviation scaled by the weight.
  double dx = p[0].fX - 2.0 * p[1].fX + p[2].fX;
  double dy = p[0].fY - 2.0 * p[1].fY + p[2].fY;
  double dev = std::sqrt(dx * dx + dy * dy) / 4 * std::max(1.0, static_cast<double>(w)) * 1.5;
  int n = SegmentsFor(dev, tolerance);
  for (int i = 1; i < n; ++i)
    out->push_back(SkEvalConic(p, w, static_cast<SkScalar>(i) / n));
  out->push_back(p[2]);
}

void SkFlattenCubic(const SkPoint p[4], SkScalar tolerance, std::vector<SkPoint>* out) {
  // Chord error bound: 3/4 of the largest second difference over n^2.
  double d1x = p[0].fX - 2.0 * p[1].fX + p[2].fX, d1y = p[0].fY - 2.0 * p[1].fY + p[2].fY;
  double d2x = p[1].fX - 2.0 * p[2].fX + p[3].fX, d2y = p[1].fY - 2.0 * p[2].fY + p[3].fY;
  double dev = 0.75 * std::max(std::sqrt(d1x * d1x + d1y * d1y), std::sqrt(d2x * d2x + d2y * d2y));
  int n = SegmentsFor(dev, tolerance);
  for (int i = 1; i < n; ++i)
    out->push_back(SkEvalCubic(p, static_cast<SkScalar>(i) / n));
  out->push_back(p[3]);
}

void SkQuadExtrema(const SkPoint p[3], std::vector<SkPoint>* out) {
  out->push_back(p[2]);
  for (int axis = 0; axis < 2; ++axis) {
    double a = axis ? p[0].fY : p[0].fX, b = axis ? p[1].fY : p[1].fX, c = axis ? p[2].fY : p[2].fX;
    double den = a - 2 * b + c;
    if (std::fabs(den) < 1e-12)
      continue;
    double t = (a - b) / den;
    if (t > 0 && t < 1)
      out->push_back(SkEvalQuad(p, static_cast<SkScalar>(t)));
  }
}

void SkConicExtrema(const SkPoint p[3], SkScalar w, std::vector<SkPoint>* out) {
  // Dense sampling: conics here are arcs, whose extrema sampling finds to
  // well below a pixel.
  out->push_back(p[2]);
  constexpr int kSamples = 64;
  for (int i = 1; i < kSamples; ++i)
    out->push_back(SkEvalConic(p, w, static_cast<SkScalar>(i) / kSamples));
}

void SkCubicExtrema(const SkPoint p[4], std::vector<SkPoint>* out) {
  out->push_back(p[3]);
  for (int axis = 0; axis < 2; ++axis) {
    double p0 = axis ? p[0].fY : p[0].fX, p1 = axis ? p[1].fY : p[1].fX;
    double p2 = axis ? p[2].fY : p[2].fX, p3 = axis ? p[3].fY : p[3].fX;
    // Derivative coefficients of the cubic on this axis.
    double a = -p0 + 3 * p1 - 3 * p2 + p3;
    double b = 2 * (p0 - 2 * p1 + p2);
    double c = p1 - p0;
    std::vector<double> roots;
    SolveQuadraticRoots(a, b, c, &roots);
    for (double t : roots) {
      if (t > 0 && t < 1)
        out->push_back(SkEvalCubic(p, static_cast<SkScalar>(t)));
    }
  }
}

void SkBuildArcConics(const SkRect& oval,
                      SkScalar startAngle,
                      SkScalar sweepAngle,
                      SkPoint* start,
                      SkPoint* end,
                      std::vector<SkConic>* conics) {
  conics->clear();
  double cx = oval.centerX(), cy = oval.centerY();
  double rx = oval.width() / 2, ry = oval.height() / 2;
  double startRad = startAngle * M_PI / 180.0;
  double sweep = std::clamp(static_cast<double>(sweepAngle), -360.0, 360.0);
  double endRad = startRad + sweep * M_PI / 180.0;
  auto pointAt = [&](double angle) {
    return SkPoint{static_cast<SkScalar>(cx + rx * std::cos(angle)),
                   static_cast<SkScalar>(cy + ry * std::sin(angle))};
  };
  *start = pointAt(startRad);
  *end = pointAt(endRad);
  if (sweep == 0 || oval.isEmpty())
    return;
  int pieces = static_cast<int>(std::ceil(std::fabs(sweep) / 90.0 - 1e-9));
  pieces = std::max(pieces, 1);
  double step = (endRad - startRad) / pieces;
  double w = std::cos(std::fabs(step) / 2);
  for (int i = 0; i < pieces; ++i) {
    double a0 = startRad + step * i;
    double a1 = a0 + step;
    double mid = (a0 + a1) / 2;
    // The control point is where the tangents at both ends meet, which lies
    // on the bisector at distance 1 / cos(half angle) on the unit circle.
    double d = 1.0 / std::cos(step / 2);
    SkConic c;
    c.fPts[0] = pointAt(a0);
    c.fPts[1] = {static_cast<SkScalar>(cx + rx * std::cos(mid) * d),
                 static_cast<SkScalar>(cy + ry * std::sin(mid) * d)};
    c.fPts[2] = i == pieces - 1 ? *end : pointAt(a1);
    c.fW = static_cast<SkScalar>(w);
    conics->push_back(c);
  }
}

void SkConicToCubic(const SkPoint p[3], SkScalar w, SkPoint cubic[4]) {
  // Matching the conic's tangents with control arms of 4w / (3 (1 + w)):
  // exact for quads (w = 1) and within 0.03% of the radius for quarter arcs.
  SkScalar k = 4 * w / (3 * (1 + w));
  cubic[0] = p[0];
  cubic[1] = {p[0].fX + k * (p[1].fX - p[0].fX), p[0].fY + k * (p[1].fY - p[0].fY)};
  cubic[2] = {p[2].fX + k * (p[1].fX - p[2].fX), p[2].fY + k * (p[1].fY - p[2].fY)};
  cubic[3] = p[2];
}
