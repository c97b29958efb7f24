// Copyright Orvo Studio authors.
#include "src/effects/imagefilters/SkFilterPixels.h"

#include <algorithm>
#include <vector>

#include "src/core/SkBlenderBase.h"
#include "src/shaders/SkImageSampler.h"

uint32_t SkFilterPack(const SkPMColor4f& c) {
  float a = std::clamp(c.fA, 0.0f, 1.0f);
  auto b = [a](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, a) * 255 + 0.5f); };
  return (static_cast<uint32_t>(a * 255 + 0.5f) << 24) | (b(c.fR) << 16) | (b(c.fG) << 8) | b(c.fB);
}

void SkFilterComposite(const SkFilterResult& src,
                       const SkFilterResult& dst,
                       const SkBlender* blender) {
  SkIRect area = dst.bounds();
  if (dst.isEmpty())
    return;
  std::vector<SkPMColor4f> s(static_cast<size_t>(area.width())),
      d(static_cast<size_t>(area.width()));
  for (int y = area.fTop; y < area.fBottom; ++y) {
    uint32_t* row = dst.writableRow(y);
    for (int x = area.fLeft; x < area.fRight; ++x) {
      size_t i = static_cast<size_t>(x - area.fLeft);
      s[i] = src.colorAt(x, y);
      d[i] = SkPMColor4f::FromPMColor(row[i]);
    }
    as_BB(blender)->blendSpan(s.data(), d.data(), area.width());
    for (int i = 0; i < area.width(); ++i)
      row[i] = SkFilterPack(d[static_cast<size_t>(i)]);
  }
}

SkPMColor4f SkFilterFetch(const SkFilterResult& image,
                          int x,
                          int y,
                          const SkIRect& tileBounds,
                          SkTileMode mode) {
  int tx = SkTileIndex(x, tileBounds.fLeft, tileBounds.fRight, mode);
  int ty = SkTileIndex(y, tileBounds.fTop, tileBounds.fBottom, mode);
  if (tx < 0 || ty < 0)
    return {0, 0, 0, 0};
  return image.colorAt(tx, ty);
}

SkSize SkFilterAxisScales(const SkMatrix& ctm) {
  if (ctm.hasPerspective())
    return {1, 1};
  return {SkPoint::Length(ctm.getScaleX(), ctm.getSkewY()),
          SkPoint::Length(ctm.getSkewX(), ctm.getScaleY())};
}
