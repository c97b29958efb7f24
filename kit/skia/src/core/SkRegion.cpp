// Copyright Orvo Studio authors.
#include "include/core/SkRegion.h"

#include <algorithm>

#include "include/core/SkPath.h"

namespace {

using Interval = std::pair<int32_t, int32_t>;  // [first, second)

// Spans of `rects` within the band [y0, y1), sorted and merged.
std::vector<Interval> SpansInBand(const std::vector<SkIRect>& rects, int32_t y0, int32_t y1) {
  std::vector<Interval> spans;
  for (const SkIRect& r : rects) {
    if (r.fTop <= y0 && r.fBottom >= y1)
      spans.push_back({r.fLeft, r.fRight});
  }
  std::sort(spans.begin(), spans.end());
  std::vector<Interval> merged;
  for (const Interval& s : spans) {
    if (!merged.empty() && s.first <= merged.back().second) {
      merged.back().second = std::max(merged.back().second, s.second);
    } else {
      merged.push_back(s);
    }
  }
  return merged;
}

bool Inside(const std::vector<Interval>& spans, int32_t x) {
  for (const Interval& s : spans) {
    if (x >= s.first && x < s.second)
      return true;
  }
  return false;
}

bool Combine(bool a, bool b, SkRegion::Op op) {
  switch (op) {
    case SkRegion::kDifference_Op:
      return a && !b;
    case SkRegion::kIntersect_Op:
      return a && b;
    case SkRegion::kUnion_Op:
      return a || b;
    case SkRegion::kXOR_Op:
      return a != b;
    case SkRegion::kReverseDifference_Op:
      return b && !a;
    case SkRegion::kReplace_Op:
      return b;
  }
  return false;
}

// Canonical bands of the pixel set given by `inside(y-band spans)`: splits at
// every edge of the inputs, combines per band, merges equal neighbours.
std::vector<SkIRect> Canonicalise(const std::vector<SkIRect>& a,
                                  const std::vector<SkIRect>& b,
                                  SkRegion::Op op) {
  std::vector<int32_t> ys;
  for (const auto* list : {&a, &b}) {
    for (const SkIRect& r : *list) {
      ys.push_back(r.fTop);
      ys.push_back(r.fBottom);
    }
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<SkIRect> out;
  std::vector<Interval> previousSpans;
  size_t previousBandStart = 0;
  int32_t previousBottom = INT32_MIN;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    int32_t y0 = ys[i], y1 = ys[i + 1];
    std::vector<Interval> sa = SpansInBand(a, y0, y1);
    std::vector<Interval> sb = SpansInBand(b, y0, y1);
    std::vector<int32_t> xs;
    for (const Interval& s : sa) {
      xs.push_back(s.first);
      xs.push_back(s.second);
    }
    for (const Interval& s : sb) {
      xs.push_back(s.first);
      xs.push_back(s.second);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::vector<Interval> spans;
    for (size_t k = 0; k + 1 < xs.size(); ++k) {
      if (Combine(Inside(sa, xs[k]), Inside(sb, xs[k]), op)) {
        if (!spans.empty() && spans.back().second == xs[k]) {
          spans.back().second = xs[k + 1];
        } else {
          spans.push_back({xs[k], xs[k + 1]});
        }
      }
    }
    if (spans.empty()) {
      previousSpans.clear();
      previousBottom = INT32_MIN;
      continue;
    }
    if (spans == previousSpans && previousBottom == y0) {
      // Same spans as the band just above: extend it downwards.
      for (size_t k = previousBandStart; k < out.size(); ++k)
        out[k].fBottom = y1;
    } else {
      previousBandStart = out.size();
      for (const Interval& s : spans)
        out.push_back(SkIRect::MakeLTRB(s.first, y0, s.second, y1));
      previousSpans = spans;
    }
    previousBottom = y1;
  }
  return out;
}

}  // namespace

void SkRegion::setCanonical(std::vector<SkIRect> rects) {
  fRects = std::move(rects);
  fBounds.setEmpty();
  for (const SkIRect& r : fRects)
    fBounds.join(r);
}

bool SkRegion::setEmpty() {
  fRects.clear();
  fBounds.setEmpty();
  return false;
}

bool SkRegion::setRect(const SkIRect& rect) {
  if (rect.isEmpty())
    return this->setEmpty();
  fRects = {rect};
  fBounds = rect;
  return true;
}

bool SkRegion::setRects(const SkIRect rects[], int count) {
  std::vector<SkIRect> list;
  for (int i = 0; i < count; ++i) {
    if (!rects[i].isEmpty())
      list.push_back(rects[i]);
  }
  this->setCanonical(Canonicalise(list, {}, kUnion_Op));
  return !this->isEmpty();
}

bool SkRegion::setPath(const SkPath& path, const SkRegion& clip) {
  if (clip.isEmpty() || !path.isFinite())
    return this->setEmpty();
  // Scanline fill at pixel centres, one run per row, then canonicalised.
  const SkIRect& bounds = clip.getBounds();
  std::vector<SkIRect> runs;
  for (int32_t y = bounds.fTop; y < bounds.fBottom; ++y) {
    int32_t runStart = INT32_MIN;
    for (int32_t x = bounds.fLeft; x <= bounds.fRight; ++x) {
      bool in = x < bounds.fRight && path.contains(x + 0.5f, y + 0.5f);
      if (in && runStart == INT32_MIN)
        runStart = x;
      if (!in && runStart != INT32_MIN) {
        runs.push_back(SkIRect::MakeLTRB(runStart, y, x, y + 1));
        runStart = INT32_MIN;
      }
    }
  }
  this->setCanonical(Canonicalise(runs, clip.fRects, kIntersect_Op));
  return !this->isEmpty();
}

bool SkRegion::contains(int32_t x, int32_t y) const {
  if (!fBounds.contains(x, y))
    return false;
  for (const SkIRect& r : fRects) {
    if (r.contains(x, y))
      return true;
  }
  return false;
}

bool SkRegion::contains(const SkIRect& rect) const {
  if (rect.isEmpty() || !fBounds.contains(rect))
    return false;
  SkRegion inside(rect);
  inside.op(*this, kDifference_Op);
  return inside.isEmpty();
}

bool SkRegion::contains(const SkRegion& other) const {
  if (other.isEmpty() || this->isEmpty())
    return false;
  SkRegion rest;
  rest.op(other, *this, kDifference_Op);
  return rest.isEmpty();
}

bool SkRegion::intersects(const SkIRect& rect) const {
  for (const SkIRect& r : fRects) {
    if (SkIRect::Intersects(r, rect))
      return true;
  }
  return false;
}

bool SkRegion::intersects(const SkRegion& other) const {
  for (const SkIRect& r : other.fRects) {
    if (this->intersects(r))
      return true;
  }
  return false;
}

void SkRegion::translate(int dx, int dy, SkRegion* dst) const {
  std::vector<SkIRect> moved = fRects;
  for (SkIRect& r : moved)
    r.offset(dx, dy);
  dst->setCanonical(std::move(moved));
}

bool SkRegion::op(const SkRegion& a, const SkRegion& b, Op op) {
  std::vector<SkIRect> result = Canonicalise(a.fRects, b.fRects, op);
  this->setCanonical(std::move(result));
  return !this->isEmpty();
}
