// Copyright Orvo Studio authors.
#include "include/core/SkPath.h"

#include <algorithm>
#include <cmath>

#include "src/core/SkGeometry.h"

namespace {

int PointsForVerb(SkPathVerb verb) {
  switch (verb) {
    case SkPathVerb::kMove:
    case SkPathVerb::kLine:
      return 1;
    case SkPathVerb::kQuad:
    case SkPathVerb::kConic:
      return 2;
    case SkPathVerb::kCubic:
      return 3;
    case SkPathVerb::kClose:
      return 0;
  }
  return 0;
}

// Corner i of a rectangle, clockwise from the top-left.
SkPoint RectCorner(const SkRect& r, unsigned i) {
  switch (i & 3) {
    case 0:
      return {r.fLeft, r.fTop};
    case 1:
      return {r.fRight, r.fTop};
    case 2:
      return {r.fRight, r.fBottom};
    default:
      return {r.fLeft, r.fBottom};
  }
}

// Point i of an oval, clockwise from the top centre.
SkPoint OvalPoint(const SkRect& r, unsigned i) {
  switch (i & 3) {
    case 0:
      return {r.centerX(), r.fTop};
    case 1:
      return {r.fRight, r.centerY()};
    case 2:
      return {r.centerX(), r.fBottom};
    default:
      return {r.fLeft, r.centerY()};
  }
}

// Point i of a rounded rectangle, clockwise from the end of the upper-left
// corner on the top edge.
SkPoint RRectPoint(const SkRRect& rr, unsigned i) {
  const SkRect& r = rr.rect();
  const SkVector* rad = rr.radii();
  switch (i & 7) {
    case 0:
      return {r.fLeft + rad[SkRRect::kUpperLeft_Corner].fX, r.fTop};
    case 1:
      return {r.fRight - rad[SkRRect::kUpperRight_Corner].fX, r.fTop};
    case 2:
      return {r.fRight, r.fTop + rad[SkRRect::kUpperRight_Corner].fY};
    case 3:
      return {r.fRight, r.fBottom - rad[SkRRect::kLowerRight_Corner].fY};
    case 4:
      return {r.fRight - rad[SkRRect::kLowerRight_Corner].fX, r.fBottom};
    case 5:
      return {r.fLeft + rad[SkRRect::kLowerLeft_Corner].fX, r.fBottom};
    case 6:
      return {r.fLeft, r.fBottom - rad[SkRRect::kLowerLeft_Corner].fY};
    default:
      return {r.fLeft, r.fTop + rad[SkRRect::kUpperLeft_Corner].fY};
  }
}

unsigned Step(unsigned index, SkPathDirection dir, unsigned count) {
  return dir == SkPathDirection::kCW ? (index + 1) % count : (index + count - 1) % count;
}

// A fresh path with one shape added, for the static factories.
template <typename Add>
SkPath Built(Add&& add) {
  SkPath p;
  add(p);
  return p;
}

// Whether `build(dir, start)`, for some start index below `starts` and either
// direction, gives back `path` exactly (fill type aside).
template <typename Build>
bool RebuildsAs(const SkPath& path, unsigned starts, Build&& build) {
  for (unsigned start = 0; start < starts; ++start) {
    for (SkPathDirection dir : {SkPathDirection::kCW, SkPathDirection::kCCW}) {
      SkPath candidate = build(dir, start);
      candidate.setFillType(path.getFillType());
      if (candidate == path)
        return true;
    }
  }
  return false;
}

}  // namespace

SkPath SkPath::Rect(const SkRect& rect, SkPathDirection dir, unsigned startIndex) {
  return Built([&](SkPath& p) { p.addRect(rect, dir, startIndex); });
}

SkPath SkPath::Oval(const SkRect& oval, SkPathDirection dir) {
  return Built([&](SkPath& p) { p.addOval(oval, dir); });
}

SkPath SkPath::Oval(const SkRect& oval, SkPathDirection dir, unsigned startIndex) {
  return Built([&](SkPath& p) { p.addOval(oval, dir, startIndex); });
}

SkPath SkPath::Circle(SkScalar x, SkScalar y, SkScalar r, SkPathDirection dir) {
  return Built([&](SkPath& p) { p.addCircle(x, y, r, dir); });
}

SkPath SkPath::RRect(const SkRRect& rrect, SkPathDirection dir) {
  return Built([&](SkPath& p) { p.addRRect(rrect, dir); });
}

SkPath SkPath::RRect(const SkRRect& rrect, SkPathDirection dir, unsigned startIndex) {
  return Built([&](SkPath& p) { p.addRRect(rrect, dir, startIndex); });
}

SkPath SkPath::RRect(const SkRect& bounds, SkScalar rx, SkScalar ry, SkPathDirection dir) {
  return RRect(SkRRect::MakeRectXY(bounds, rx, ry), dir);
}

SkPath SkPath::Polygon(const SkPoint pts[],
                       int count,
                       bool isClosed,
                       SkPathFillType fillType,
                       bool isVolatile) {
  SkPath p(fillType);
  p.addPoly(pts, count, isClosed);
  p.setIsVolatile(isVolatile);
  return p;
}

SkPath SkPath::Line(const SkPoint a, const SkPoint b) {
  SkPath p;
  p.moveTo(a);
  p.lineTo(b);
  return p;
}

bool operator==(const SkPath& a, const SkPath& b) {
  return a.fFillType == b.fFillType && a.fVerbs == b.fVerbs && a.fConicWeights == b.fConicWeights &&
         a.fPoints.size() == b.fPoints.size() &&
         std::equal(a.fPoints.begin(), a.fPoints.end(), b.fPoints.begin());
}

SkPath& SkPath::reset() {
  fPoints.clear();
  fVerbs.clear();
  fConicWeights.clear();
  fLastMoveToIndex = -1;
  this->dirtyBounds();
  return *this;
}

bool SkPath::isFinite() const {
  for (const SkPoint& p : fPoints) {
    if (!p.isFinite())
      return false;
  }
  return true;
}

SkPoint SkPath::getPoint(int index) const {
  if (index < 0 || index >= this->countPoints())
    return {0, 0};
  return fPoints[static_cast<size_t>(index)];
}

int SkPath::getPoints(SkPoint points[], int max) const {
  int count = std::min(max, this->countPoints());
  for (int i = 0; i < count; ++i)
    points[i] = fPoints[static_cast<size_t>(i)];
  return this->countPoints();
}

int SkPath::getVerbs(uint8_t verbs[], int max) const {
  int count = std::min(max, this->countVerbs());
  for (int i = 0; i < count; ++i)
    verbs[i] = static_cast<uint8_t>(fVerbs[static_cast<size_t>(i)]);
  return this->countVerbs();
}

size_t SkPath::approximateBytesUsed() const {
  return sizeof(SkPath) + fPoints.capacity() * sizeof(SkPoint) + fVerbs.capacity() +
         fConicWeights.capacity() * sizeof(float);
}

uint32_t SkPath::getSegmentMasks() const {
  uint32_t mask = 0;
  for (SkPathVerb v : fVerbs) {
    switch (v) {
      case SkPathVerb::kLine:
        mask |= kLine_SkPathSegmentMask;
        break;
      case SkPathVerb::kQuad:
        mask |= kQuad_SkPathSegmentMask;
        break;
      case SkPathVerb::kConic:
        mask |= kConic_SkPathSegmentMask;
        break;
      case SkPathVerb::kCubic:
        mask |= kCubic_SkPathSegmentMask;
        break;
      default:
        break;
    }
  }
  return mask;
}

const SkRect& SkPath::getBounds() const {
  if (!fBoundsValid) {
    if (fPoints.empty()) {
      fBounds.setEmpty();
    } else {
      fBounds.setBoundsNoCheck(fPoints.data(), static_cast<int>(fPoints.size()));
    }
    fBoundsValid = true;
  }
  return fBounds;
}

SkRect SkPath::computeTightBounds() const {
  if (fPoints.empty())
    return SkRect::MakeEmpty();
  std::vector<SkPoint> extremes;
  RawIter iter(*this);
  SkPoint pts[4];
  Verb verb;
  while ((verb = iter.next(pts)) != kDone_Verb) {
    switch (verb) {
      case kMove_Verb:
        extremes.push_back(pts[0]);
        break;
      case kLine_Verb:
        extremes.push_back(pts[1]);
        break;
      case kQuad_Verb:
        SkQuadExtrema(pts, &extremes);
        break;
      case kConic_Verb:
        SkConicExtrema(pts, iter.conicWeight(), &extremes);
        break;
      case kCubic_Verb:
        SkCubicExtrema(pts, &extremes);
        break;
      default:
        break;
    }
  }
  SkRect r;
  r.setBoundsNoCheck(extremes.data(), static_cast<int>(extremes.size()));
  return r;
}

bool SkPath::conservativelyContainsRect(const SkRect& rect) const {
  if (this->isInverseFillType() || !this->isConvex())
    return false;
  SkPoint corners[4];
  rect.toQuad(corners);
  for (const SkPoint& c : corners) {
    if (!this->contains(c.fX, c.fY))
      return false;
  }
  return true;
}

void SkPath::injectMoveToIfNeeded() {
  if (fLastMoveToIndex < 0) {
    SkPoint pt = {0, 0};
    if (!fPoints.empty())
      pt = fPoints[static_cast<size_t>(~fLastMoveToIndex)];
    this->moveTo(pt);
  }
}

SkPath& SkPath::moveTo(SkScalar x, SkScalar y) {
  fLastMoveToIndex = static_cast<int>(fPoints.size());
  fPoints.push_back({x, y});
  fVerbs.push_back(SkPathVerb::kMove);
  this->dirtyBounds();
  return *this;
}

SkPath& SkPath::rMoveTo(SkScalar dx, SkScalar dy) {
  SkPoint last = {0, 0};
  this->getLastPt(&last);
  return this->moveTo(last.fX + dx, last.fY + dy);
}

SkPath& SkPath::lineTo(SkScalar x, SkScalar y) {
  this->injectMoveToIfNeeded();
  fPoints.push_back({x, y});
  fVerbs.push_back(SkPathVerb::kLine);
  this->dirtyBounds();
  return *this;
}

SkPath& SkPath::rLineTo(SkScalar dx, SkScalar dy) {
  this->injectMoveToIfNeeded();
  SkPoint last;
  this->getLastPt(&last);
  return this->lineTo(last.fX + dx, last.fY + dy);
}

SkPath& SkPath::quadTo(SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2) {
  this->injectMoveToIfNeeded();
  fPoints.push_back({x1, y1});
  fPoints.push_back({x2, y2});
  fVerbs.push_back(SkPathVerb::kQuad);
  this->dirtyBounds();
  return *this;
}

SkPath& SkPath::rQuadTo(SkScalar dx1, SkScalar dy1, SkScalar dx2, SkScalar dy2) {
  this->injectMoveToIfNeeded();
  SkPoint last;
  this->getLastPt(&last);
  return this->quadTo(last.fX + dx1, last.fY + dy1, last.fX + dx2, last.fY + dy2);
}

SkPath& SkPath::conicTo(SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2, SkScalar w) {
  // A weight of 1 is a quad; a non-positive or non-finite weight degrades to
  // a line through the end point.
  if (!(w > 0) || !std::isfinite(w))
    return this->lineTo(x2, y2);
  if (w == 1)
    return this->quadTo(x1, y1, x2, y2);
  this->injectMoveToIfNeeded();
  fPoints.push_back({x1, y1});
  fPoints.push_back({x2, y2});
  fVerbs.push_back(SkPathVerb::kConic);
  fConicWeights.push_back(w);
  this->dirtyBounds();
  return *this;
}

SkPath& SkPath::rConicTo(SkScalar dx1, SkScalar dy1, SkScalar dx2, SkScalar dy2, SkScalar w) {
  this->injectMoveToIfNeeded();
  SkPoint last;
  this->getLastPt(&last);
  return this->conicTo(last.fX + dx1, last.fY + dy1, last.fX + dx2, last.fY + dy2, w);
}

SkPath& SkPath::cubicTo(SkScalar x1,
                        SkScalar y1,
                        SkScalar x2,
                        SkScalar y2,
                        SkScalar x3,
                        SkScalar y3) {
  this->injectMoveToIfNeeded();
  fPoints.push_back({x1, y1});
  fPoints.push_back({x2, y2});
  fPoints.push_back({x3, y3});
  fVerbs.push_back(SkPathVerb::kCubic);
  this->dirtyBounds();
  return *this;
}

SkPath& SkPath::rCubicTo(SkScalar dx1,
                         SkScalar dy1,
                         SkScalar dx2,
                         SkScalar dy2,
                         SkScalar dx3,
                         SkScalar dy3) {
  this->injectMoveToIfNeeded();
  SkPoint last;
  this->getLastPt(&last);
  return this->cubicTo(last.fX + dx1, last.fY + dy1, last.fX + dx2, last.fY + dy2, last.fX + dx3,
                       last.fY + dy3);
}

SkPath& SkPath::close() {
  if (!fVerbs.empty() && fVerbs.back() != SkPathVerb::kClose) {
    fVerbs.push_back(SkPathVerb::kClose);
  }
  if (fLastMoveToIndex >= 0)
    fLastMoveToIndex = ~fLastMoveToIndex;
  return *this;
}

SkPath& SkPath::arcTo(const SkRect& oval,
                      SkScalar startAngle,
                      SkScalar sweepAngle,
                      bool forceMoveTo) {
  if (oval.width() < 0 || oval.height() < 0 || !std::isfinite(startAngle) ||
      !std::isfinite(sweepAngle)) {
    return *this;
  }
  std::vector<SkConic> conics;
  SkPoint start, end;
  SkBuildArcConics(oval, startAngle, sweepAngle, &start, &end, &conics);
  bool moveTo = forceMoveTo || fVerbs.empty() || fLastMoveToIndex < 0;
  if (moveTo) {
    this->moveTo(start);
  } else {
    SkPoint last;
    this->getLastPt(&last);
    if (last != start)
      this->lineTo(start);
  }
  if (conics.empty()) {
    SkPoint last;
    this->getLastPt(&last);
    if (last != end)
      this->lineTo(end);
    return *this;
  }
  for (const SkConic& c : conics)
    this->conicTo(c.fPts[1], c.fPts[2], c.fW);
  return *this;
}

SkPath& SkPath::arcTo(SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2, SkScalar radius) {
  this->injectMoveToIfNeeded();
  if (radius == 0)
    return this->lineTo(x1, y1);
  SkPoint start;
  this->getLastPt(&start);
  // Unit vectors along the two lines, from the corner outward.
  SkVector before = SkVector{start.fX - x1, start.fY - y1};
  SkVector after = SkVector{x2 - x1, y2 - y1};
  if (!before.normalize() || !after.normalize())
    return this->lineTo(x1, y1);
  SkScalar cosh = SkPoint::DotProduct(before, after);
  SkScalar sinh = SkPoint::CrossProduct(before, after);
  if (SkScalarNearlyZero(sinh))
    return this->lineTo(x1, y1);
  SkScalar dist = std::fabs(radius * (1 - cosh) / sinh);
  SkPoint p0 = {x1 + before.fX * dist, y1 + before.fY * dist};
  SkPoint p2 = {x1 + after.fX * dist, y1 + after.fY * dist};
  // Weight of the conic through the corner: cos(half the turned angle).
  SkScalar weight = std::sqrt(0.5f + cosh * 0.5f);
  this->lineTo(p0);
  return this->conicTo({x1, y1}, p2, weight);
}

SkPath& SkPath::addRect(const SkRect& rect, SkPathDirection dir, unsigned start) {
  unsigned index = start & 3;
  this->moveTo(RectCorner(rect, index));
  for (int i = 0; i < 3; ++i) {
    index = Step(index, dir, 4);
    this->lineTo(RectCorner(rect, index));
  }
  return this->close();
}

SkPath& SkPath::addOval(const SkRect& oval, SkPathDirection dir, unsigned start) {
  SkRect r = oval.makeSorted();
  unsigned index = start & 3;
  this->moveTo(OvalPoint(r, index));
  for (int i = 0; i < 4; ++i) {
    unsigned next = Step(index, dir, 4);
    // The control point is the bounding-box corner between the two points:
    // corner k sits between oval points k and k+1 clockwise, shifted by one
    // because oval point 0 is the top centre.
    unsigned cornerBetween = dir == SkPathDirection::kCW ? (index + 1) & 3 : index & 3;
    this->conicTo(RectCorner(r, cornerBetween), OvalPoint(r, next), SK_ScalarRoot2Over2);
    index = next;
  }
  return this->close();
}

SkPath& SkPath::addCircle(SkScalar x, SkScalar y, SkScalar r, SkPathDirection dir) {
  if (r >= 0)
    this->addOval(SkRect::MakeLTRB(x - r, y - r, x + r, y + r), dir);
  return *this;
}

SkPath& SkPath::addArc(const SkRect& oval, SkScalar startAngle, SkScalar sweepAngle) {
  if (oval.isEmpty() || 0 == sweepAngle)
    return *this;
  if (std::fabs(sweepAngle) >= 360) {
    // Start index of the oval point at the start angle (0 deg = right = index 1).
    SkScalar startOver90 = startAngle / 90.f;
    SkScalar startOver90I = std::floor(startOver90 + 0.5f);
    if (SkScalarNearlyEqual(startOver90, startOver90I)) {
      unsigned startIndex = static_cast<unsigned>(static_cast<int>(startOver90I) + 1 + 4) % 4;
      return this->addOval(oval, sweepAngle > 0 ? SkPathDirection::kCW : SkPathDirection::kCCW,
                           startIndex);
    }
  }
  return this->arcTo(oval, startAngle, sweepAngle, true);
}

SkPath& SkPath::addRoundRect(const SkRect& rect, SkScalar rx, SkScalar ry, SkPathDirection dir) {
  if (rx < 0 || ry < 0)
    return *this;
  return this->addRRect(SkRRect::MakeRectXY(rect, rx, ry), dir);
}

SkPath& SkPath::addRoundRect(const SkRect& rect, const SkScalar radii[8], SkPathDirection dir) {
  SkRRect rrect;
  rrect.setRectRadii(rect, reinterpret_cast<const SkVector*>(radii));
  return this->addRRect(rrect, dir);
}

SkPath& SkPath::addRRect(const SkRRect& rrect, SkPathDirection dir) {
  // Start points chosen so that every form begins on the left edge.
  return this->addRRect(rrect, dir, dir == SkPathDirection::kCW ? 6 : 7);
}

SkPath& SkPath::addRRect(const SkRRect& rrect, SkPathDirection dir, unsigned start) {
  if (rrect.isRect() || rrect.isEmpty()) {
    return this->addRect(rrect.getBounds(), dir, (start + 1) / 2);
  }
  if (rrect.isOval())
    return this->addOval(rrect.getBounds(), dir, start / 2);
  const SkRect& bounds = rrect.getBounds();
  const bool startsWithConic = ((start & 1) == 1) == (dir == SkPathDirection::kCW);
  unsigned rrIndex = start & 7;
  unsigned rectIndex = (start / 2 + (dir == SkPathDirection::kCW ? 0 : 1)) & 3;
  auto nextRR = [&]() {
    rrIndex = Step(rrIndex, dir, 8);
    return RRectPoint(rrect, rrIndex);
  };
  auto nextCorner = [&]() {
    rectIndex = Step(rectIndex, dir, 4);
    return RectCorner(bounds, rectIndex);
  };
  this->moveTo(RRectPoint(rrect, rrIndex));
  if (startsWithConic) {
    for (int i = 0; i < 3; ++i) {
      SkPoint c = nextCorner();
      this->conicTo(c, nextRR(), SK_ScalarRoot2Over2);
      this->lineTo(nextRR());
    }
    SkPoint c = nextCorner();
    this->conicTo(c, nextRR(), SK_ScalarRoot2Over2);
  } else {
    for (int i = 0; i < 4; ++i) {
      this->lineTo(nextRR());
      SkPoint c = nextCorner();
      this->conicTo(c, nextRR(), SK_ScalarRoot2Over2);
    }
  }
  return this->close();
}

SkPath& SkPath::addPoly(const SkPoint pts[], int count, bool close) {
  if (count <= 0)
    return *this;
  this->moveTo(pts[0]);
  for (int i = 1; i < count; ++i)
    this->lineTo(pts[i]);
  if (close)
    this->close();
  return *this;
}

SkPath& SkPath::addPath(const SkPath& src, SkScalar dx, SkScalar dy, AddPathMode mode) {
  return this->addPath(src, SkMatrix::Translate(dx, dy), mode);
}

SkPath& SkPath::addPath(const SkPath& srcIn, const SkMatrix& matrix, AddPathMode mode) {
  if (srcIn.isEmpty())
    return *this;
  SkPath src = srcIn.makeTransform(matrix);
  bool extend = mode == kExtend_AddPathMode && !fVerbs.empty() && fLastMoveToIndex >= 0;
  RawIter iter(src);
  SkPoint pts[4];
  Verb verb;
  bool first = true;
  while ((verb = iter.next(pts)) != kDone_Verb) {
    switch (verb) {
      case kMove_Verb:
        if (first && extend) {
          SkPoint last;
          this->getLastPt(&last);
          if (last != pts[0])
            this->lineTo(pts[0]);
        } else {
          this->moveTo(pts[0]);
        }
        break;
      case kLine_Verb:
        this->lineTo(pts[1]);
        break;
      case kQuad_Verb:
        this->quadTo(pts[1], pts[2]);
        break;
      case kConic_Verb:
        this->conicTo(pts[1], pts[2], iter.conicWeight());
        break;
      case kCubic_Verb:
        this->cubicTo(pts[1], pts[2], pts[3]);
        break;
      case kClose_Verb:
        this->close();
        break;
      default:
        break;
    }
    first = false;
  }
  return *this;
}

SkPath& SkPath::reverseAddPath(const SkPath& src) {
  // Each contour is added with its segments in reverse order.
  struct Segment {
    Verb verb;
    SkPoint pts[4];
    SkScalar weight;
  };
  std::vector<std::vector<Segment>> contours;
  std::vector<bool> closed;
  RawIter iter(src);
  SkPoint pts[4];
  Verb verb;
  while ((verb = iter.next(pts)) != kDone_Verb) {
    if (verb == kMove_Verb) {
      contours.emplace_back();
      closed.push_back(false);
      Segment s{verb, {pts[0]}, 1};
      contours.back().push_back(s);
    } else if (verb == kClose_Verb) {
      if (!closed.empty())
        closed.back() = true;
    } else if (!contours.empty()) {
      Segment s{verb, {pts[0], pts[1], pts[2], pts[3]}, iter.conicWeight()};
      contours.back().push_back(s);
    }
  }
  for (size_t c = 0; c < contours.size(); ++c) {
    const auto& segs = contours[c];
    if (segs.empty())
      continue;
    const Segment& lastSeg = segs.back();
    int n = lastSeg.verb == kMove_Verb
                ? 0
                : (lastSeg.verb == kLine_Verb ? 1 : (lastSeg.verb == kCubic_Verb ? 3 : 2));
    this->moveTo(lastSeg.pts[n]);
    for (size_t i = segs.size(); i-- > 1;) {
      const Segment& s = segs[i];
      switch (s.verb) {
        case kLine_Verb:
          this->lineTo(s.pts[0]);
          break;
        case kQuad_Verb:
          this->quadTo(s.pts[1], s.pts[0]);
          break;
        case kConic_Verb:
          this->conicTo(s.pts[1], s.pts[0], s.weight);
          break;
        case kCubic_Verb:
          this->cubicTo(s.pts[2], s.pts[1], s.pts[0]);
          break;
        default:
          break;
      }
    }
    if (closed[c])
      this->close();
  }
  return *this;
}

void SkPath::offset(SkScalar dx, SkScalar dy, SkPath* dst) const {
  if (dst != this)
    *dst = *this;
  for (SkPoint& p : dst->fPoints)
    p.offset(dx, dy);
  dst->dirtyBounds();
}

void SkPath::transform(const SkMatrix& matrix, SkPath* dst) const {
  if (matrix.isIdentity()) {
    if (dst != this)
      *dst = *this;
    return;
  }
  if (!matrix.hasPerspective()) {
    if (dst != this)
      *dst = *this;
    matrix.mapPoints(dst->fPoints.data(), static_cast<int>(dst->fPoints.size()));
    dst->dirtyBounds();
    return;
  }
  // Perspective bends curves into rational curves of higher degree; map a
  // fine polyline instead (a quarter of a unit of local error).
  std::vector<std::vector<SkPoint>> polys;
  std::vector<bool> closed;
  this->toPolygons(&polys, &closed, 0.1f);
  SkPath result(fFillType);
  for (size_t i = 0; i < polys.size(); ++i) {
    std::vector<SkPoint>& poly = polys[i];
    matrix.mapPoints(poly.data(), static_cast<int>(poly.size()));
    result.addPoly(poly.data(), static_cast<int>(poly.size()), closed[i]);
  }
  result.fIsVolatile = fIsVolatile;
  *dst = std::move(result);
}

bool SkPath::getLastPt(SkPoint* lastPt) const {
  if (fPoints.empty()) {
    if (lastPt)
      lastPt->set(0, 0);
    return false;
  }
  if (lastPt)
    *lastPt = fPoints.back();
  return true;
}

void SkPath::setLastPt(SkScalar x, SkScalar y) {
  if (fPoints.empty()) {
    this->moveTo(x, y);
  } else {
    fPoints.back().set(x, y);
    this->dirtyBounds();
  }
}

void SkPath::toPolygons(std::vector<std::vector<SkPoint>>* polygons,
                        std::vector<bool>* closed,
                        SkScalar tolerance) const {
  polygons->clear();
  closed->clear();
  RawIter iter(*this);
  SkPoint pts[4];
  Verb verb;
  while ((verb = iter.next(pts)) != kDone_Verb) {
    switch (verb) {
      case kMove_Verb:
        polygons->emplace_back();
        closed->push_back(false);
        polygons->back().push_back(pts[0]);
        break;
      case kLine_Verb:
        polygons->back().push_back(pts[1]);
        break;
      case kQuad_Verb:
        SkFlattenQuad(pts, tolerance, &polygons->back());
        break;
      case kConic_Verb:
        SkFlattenConic(pts, iter.conicWeight(), tolerance, &polygons->back());
        break;
      case kCubic_Verb:
        SkFlattenCubic(pts, tolerance, &polygons->back());
        break;
      case kClose_Verb:
        if (!closed->empty())
          closed->back() = true;
        break;
      default:
        break;
    }
  }
}

bool SkPath::contains(SkScalar x, SkScalar y) const {
  bool inverse = this->isInverseFillType();
  if (this->isEmpty())
    return inverse;
  const SkRect& bounds = this->getBounds();
  if (!(x >= bounds.fLeft && x <= bounds.fRight && y >= bounds.fTop && y <= bounds.fBottom)) {
    return inverse;
  }
  std::vector<std::vector<SkPoint>> polys;
  std::vector<bool> closed;
  // A hundredth of a unit: hit tests agree with drawing to well inside a
  // pixel at ordinary scales.
  this->toPolygons(&polys, &closed, 0.01f);
  int winding = 0;
  for (const auto& poly : polys) {
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
      SkPoint a = poly[i];
      SkPoint b = poly[(i + 1) % n];
      // Half-open rule on y so that a vertex counts once.
      if ((a.fY <= y) != (b.fY <= y)) {
        double t = (static_cast<double>(y) - a.fY) / (static_cast<double>(b.fY) - a.fY);
        double xCross = a.fX + t * (b.fX - a.fX);
        if (xCross > x)
          winding += b.fY > a.fY ? 1 : -1;
      }
    }
  }
  bool inside = SkPathFillType_IsEvenOdd(fFillType) ? (winding & 1) != 0 : winding != 0;
  return inside != inverse;
}

bool SkPath::isConvex() const {
  std::vector<std::vector<SkPoint>> polys;
  std::vector<bool> closed;
  this->toPolygons(&polys, &closed, 0.25f);
  int nonTrivial = 0;
  int sign = 0;
  for (const auto& poly : polys) {
    if (poly.size() < 3)
      continue;
    ++nonTrivial;
    if (nonTrivial > 1)
      return false;
    size_t n = poly.size();
    // Signed turns must share one sign, and the contour must wind once.
    double totalTurn = 0;
    for (size_t i = 0; i < n; ++i) {
      SkPoint a = poly[i], b = poly[(i + 1) % n], c = poly[(i + 2) % n];
      SkVector ab = b - a, bc = c - b;
      double cross = static_cast<double>(ab.fX) * bc.fY - static_cast<double>(ab.fY) * bc.fX;
      if (std::fabs(cross) > 1e-9) {
        int s = cross > 0 ? 1 : -1;
        if (sign == 0)
          sign = s;
        if (s != sign)
          return false;
      }
      if (ab.length() > 0 && bc.length() > 0) {
        totalTurn += std::atan2(
            cross, static_cast<double>(ab.fX) * bc.fX + static_cast<double>(ab.fY) * bc.fY);
      }
    }
    if (std::fabs(totalTurn) > 2 * M_PI + 0.01)
      return false;
  }
  return true;
}

bool SkPath::isRect(SkRect* rect, bool* isClosed, SkPathDirection* direction) const {
  // One contour: moveTo, three or four lineTos, an optional close.
  std::vector<SkPoint> corners;
  bool closedByVerb = false;
  size_t pointIndex = 0;
  for (size_t i = 0; i < fVerbs.size(); ++i) {
    SkPathVerb v = fVerbs[i];
    if (v == SkPathVerb::kMove) {
      if (i != 0) {
        // Trailing moveTos after the contour are harmless; anything else is not.
        for (size_t j = i; j < fVerbs.size(); ++j) {
          if (fVerbs[j] != SkPathVerb::kMove)
            return false;
        }
        break;
      }
      corners.push_back(fPoints[pointIndex]);
    } else if (v == SkPathVerb::kLine) {
      if (closedByVerb)
        return false;
      corners.push_back(fPoints[pointIndex]);
    } else if (v == SkPathVerb::kClose) {
      closedByVerb = true;
    } else {
      return false;
    }
    pointIndex += static_cast<size_t>(PointsForVerb(v));
  }
  bool closedByPoint = false;
  if (corners.size() == 5 && corners[4] == corners[0]) {
    corners.pop_back();
    closedByPoint = true;
  }
  if (corners.size() != 4)
    return false;
  // Consecutive edges alternate between horizontal and vertical, none empty.
  int previousVertical = -1;
  for (size_t i = 0; i < 4; ++i) {
    SkPoint a = corners[i], b = corners[(i + 1) % 4];
    bool horizontal = a.fY == b.fY && a.fX != b.fX;
    bool vertical = a.fX == b.fX && a.fY != b.fY;
    if (!horizontal && !vertical)
      return false;
    int isVertical = vertical ? 1 : 0;
    if (previousVertical == isVertical)
      return false;
    previousVertical = isVertical;
  }
  SkRect r;
  r.setBounds(corners.data(), 4);
  if (rect)
    *rect = r;
  if (isClosed)
    *isClosed = closedByVerb || closedByPoint;
  if (direction) {
    double area = 0;
    for (size_t i = 0; i < 4; ++i) {
      SkPoint a = corners[i], b = corners[(i + 1) % 4];
      area += static_cast<double>(a.fX) * b.fY - static_cast<double>(b.fX) * a.fY;
    }
    *direction = area > 0 ? SkPathDirection::kCW : SkPathDirection::kCCW;
  }
  return true;
}

bool SkPath::isOval(SkRect* bounds) const {
  // An oval is one closed contour of four quarter conics.
  if (fVerbs.size() != 6 || fVerbs[0] != SkPathVerb::kMove || fVerbs[5] != SkPathVerb::kClose)
    return false;
  for (int i = 1; i <= 4; ++i) {
    if (fVerbs[static_cast<size_t>(i)] != SkPathVerb::kConic)
      return false;
  }
  for (float w : fConicWeights) {
    if (w != SK_ScalarRoot2Over2)
      return false;
  }
  SkRect r = this->getBounds();
  auto oval = [&](SkPathDirection dir, unsigned start) { return SkPath::Oval(r, dir, start); };
  if (!RebuildsAs(*this, 4, oval))
    return false;
  if (bounds)
    *bounds = r;
  return true;
}

bool SkPath::isRRect(SkRRect* rrect) const {
  // Rebuild candidates from the conic end points and compare.
  if (fVerbs.size() < 9 || fConicWeights.size() != 4)
    return false;
  const SkRect& r = this->getBounds();
  // Radii from the corner conics: the distance from each corner control
  // point to its two end points.
  SkVector radii[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  RawIter iter(*this);
  SkPoint pts[4];
  Verb verb;
  while ((verb = iter.next(pts)) != kDone_Verb) {
    if (verb != kConic_Verb)
      continue;
    SkPoint c = pts[1];
    int corner = (c.fY == r.fTop)
                     ? (c.fX == r.fLeft ? SkRRect::kUpperLeft_Corner : SkRRect::kUpperRight_Corner)
                     : (c.fX == r.fLeft ? SkRRect::kLowerLeft_Corner : SkRRect::kLowerRight_Corner);
    SkScalar dx = std::max(std::fabs(pts[0].fX - c.fX), std::fabs(pts[2].fX - c.fX));
    SkScalar dy = std::max(std::fabs(pts[0].fY - c.fY), std::fabs(pts[2].fY - c.fY));
    radii[corner] = {dx, dy};
  }
  SkRRect candidate;
  candidate.setRectRadii(r, radii);
  auto round = [&](SkPathDirection dir, unsigned start) {
    return SkPath::RRect(candidate, dir, start);
  };
  if (!RebuildsAs(*this, 8, round))
    return false;
  if (rrect)
    *rrect = candidate;
  return true;
}

bool SkPath::isLine(SkPoint line[2]) const {
  if (fVerbs.size() == 2 && fVerbs[0] == SkPathVerb::kMove && fVerbs[1] == SkPathVerb::kLine) {
    if (line) {
      line[0] = fPoints[0];
      line[1] = fPoints[1];
    }
    return true;
  }
  return false;
}

void SkPath::dump() const {
  RawIter iter(*this);
  SkPoint pts[4];
  Verb verb;
  SkDebugf("path fill %d\n", static_cast<int>(fFillType));
  while ((verb = iter.next(pts)) != kDone_Verb) {
    switch (verb) {
      case kMove_Verb:
        SkDebugf("moveTo(%g, %g)\n", pts[0].fX, pts[0].fY);
        break;
      case kLine_Verb:
        SkDebugf("lineTo(%g, %g)\n", pts[1].fX, pts[1].fY);
        break;
      case kQuad_Verb:
        SkDebugf("quadTo(%g, %g, %g, %g)\n", pts[1].fX, pts[1].fY, pts[2].fX, pts[2].fY);
        break;
      case kConic_Verb:
        SkDebugf("conicTo(%g, %g, %g, %g, %g)\n", pts[1].fX, pts[1].fY, pts[2].fX, pts[2].fY,
                 iter.conicWeight());
        break;
      case kCubic_Verb:
        SkDebugf("cubicTo(%g, %g, %g, %g, %g, %g)\n", pts[1].fX, pts[1].fY, pts[2].fX, pts[2].fY,
                 pts[3].fX, pts[3].fY);
        break;
      case kClose_Verb:
        SkDebugf("close()\n");
        break;
      default:
        break;
    }
  }
}

SkPath::Verb SkPath::RawIter::next(SkPoint pts[4]) {
  if (!fPath || fVerbIndex >= fPath->fVerbs.size())
    return kDone_Verb;
  SkPathVerb verb = fPath->fVerbs[fVerbIndex++];
  const std::vector<SkPoint>& points = fPath->fPoints;
  switch (verb) {
    case SkPathVerb::kMove:
      pts[0] = points[fPointIndex++];
      fLast = pts[0];
      return kMove_Verb;
    case SkPathVerb::kLine:
      pts[0] = fLast;
      pts[1] = points[fPointIndex++];
      fLast = pts[1];
      return kLine_Verb;
    case SkPathVerb::kQuad:
      pts[0] = fLast;
      pts[1] = points[fPointIndex++];
      pts[2] = points[fPointIndex++];
      fLast = pts[2];
      return kQuad_Verb;
    case SkPathVerb::kConic:
      pts[0] = fLast;
      pts[1] = points[fPointIndex++];
      pts[2] = points[fPointIndex++];
      fLast = pts[2];
      fConicWeight = fPath->fConicWeights[fWeightIndex++];
      return kConic_Verb;
    case SkPathVerb::kCubic:
      pts[0] = fLast;
      pts[1] = points[fPointIndex++];
      pts[2] = points[fPointIndex++];
      pts[3] = points[fPointIndex++];
      fLast = pts[3];
      return kCubic_Verb;
    case SkPathVerb::kClose:
      return kClose_Verb;
  }
  return kDone_Verb;
}

SkPath::Verb SkPath::RawIter::peek() const {
  if (!fPath || fVerbIndex >= fPath->fVerbs.size())
    return kDone_Verb;
  return static_cast<Verb>(fPath->fVerbs[fVerbIndex]);
}

void SkPath::Iter::setPath(const SkPath& path, bool forceClose) {
  fPath = &path;
  fVerbIndex = fPointIndex = fWeightIndex = 0;
  fForceClose = forceClose;
  fNeedClose = false;
  fSegmentState = false;
}

bool SkPath::Iter::isClosedContour() const {
  if (!fPath)
    return false;
  if (fForceClose)
    return true;
  for (size_t i = fVerbIndex; i < fPath->fVerbs.size(); ++i) {
    SkPathVerb v = fPath->fVerbs[i];
    if (v == SkPathVerb::kClose)
      return true;
    if (v == SkPathVerb::kMove && i != fVerbIndex)
      return false;
  }
  return false;
}

SkPath::Verb SkPath::Iter::next(SkPoint pts[4]) {
  if (!fPath)
    return kDone_Verb;
  const auto& verbs = fPath->fVerbs;
  const auto& points = fPath->fPoints;
  auto autoClose = [&](SkPoint out[4]) -> Verb {
    if (fLastPt != fMoveTo) {
      out[0] = fLastPt;
      out[1] = fMoveTo;
      fLastPt = fMoveTo;
      return kLine_Verb;
    }
    out[0] = fMoveTo;
    fNeedClose = false;
    return kClose_Verb;
  };
  if (fVerbIndex >= verbs.size()) {
    if (fNeedClose && fSegmentState) {
      Verb v = autoClose(pts);
      if (v == kClose_Verb)
        fSegmentState = false;
      return v;
    }
    return kDone_Verb;
  }
  SkPathVerb verb = verbs[fVerbIndex];
  switch (verb) {
    case SkPathVerb::kMove: {
      if (fNeedClose && fSegmentState) {
        Verb v = autoClose(pts);
        if (v == kClose_Verb)
          fSegmentState = false;
        return v;
      }
      ++fVerbIndex;
      fMoveTo = points[fPointIndex++];
      fLastPt = fMoveTo;
      pts[0] = fMoveTo;
      fNeedClose = fForceClose;
      fSegmentState = false;
      return kMove_Verb;
    }
    case SkPathVerb::kLine:
      ++fVerbIndex;
      pts[0] = fLastPt;
      pts[1] = points[fPointIndex++];
      fLastPt = pts[1];
      fSegmentState = true;
      return kLine_Verb;
    case SkPathVerb::kQuad:
    case SkPathVerb::kConic:
      ++fVerbIndex;
      pts[0] = fLastPt;
      pts[1] = points[fPointIndex++];
      pts[2] = points[fPointIndex++];
      fLastPt = pts[2];
      fSegmentState = true;
      if (verb == SkPathVerb::kConic) {
        fConicWeight = fPath->fConicWeights[fWeightIndex++];
        return kConic_Verb;
      }
      return kQuad_Verb;
    case SkPathVerb::kCubic:
      ++fVerbIndex;
      pts[0] = fLastPt;
      pts[1] = points[fPointIndex++];
      pts[2] = points[fPointIndex++];
      pts[3] = points[fPointIndex++];
      fLastPt = pts[3];
      fSegmentState = true;
      return kCubic_Verb;
    case SkPathVerb::kClose: {
      Verb v = autoClose(pts);
      if (v == kClose_Verb) {
        ++fVerbIndex;
        fSegmentState = false;
      }
      return v;
    }
  }
  return kDone_Verb;
}
