// Copyright Orvo Studio authors.
#include "src/core/SkGlyphRunMask.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "include/core/SkTextBlob.h"
#include "include/core/SkTypeface.h"
#include "src/core/SkGlyphMaskCache.h"

namespace {

constexpr float kMaxCachedGlyphSize = 256;
// Origins beyond this are far off any device; such glyphs are skipped.
constexpr float kMaxOrigin = 1 << 24;

struct Placed {
  std::shared_ptr<const SkCoverageMask> mask;
  int x, y;  // whole-pixel origin
};

// Splits a device coordinate into a whole pixel and a quarter-pixel phase.
void Snap(float v, int* whole, uint8_t* phase) {
  double quarters = std::floor(static_cast<double>(v) * 4 + 0.5);
  double pixel = std::floor(quarters / 4);
  *whole = static_cast<int>(pixel);
  *phase = static_cast<uint8_t>(quarters - pixel * 4);
}

}  // namespace

bool SkCanUseGlyphMasks(const SkTextBlob& blob, const SkMatrix& ctm) {
  if (ctm.hasPerspective() || !ctm.isFinite())
    return false;
  for (const SkTextBlob::Run& run : blob.runs()) {
    SkMatrix m = SkMatrix::Concat(ctm, run.font.glyphMatrix());
    // The longest image of a unit vector bounds the device size of an em.
    float sx = std::hypot(m.getScaleX(), m.getSkewY());
    float sy = std::hypot(m.getSkewX(), m.getScaleY());
    if (!(std::max(sx, sy) <= kMaxCachedGlyphSize))
      return false;
  }
  return true;
}

SkCoverageMask SkMakeGlyphRunMask(const SkTextBlob& blob,
                                  float x,
                                  float y,
                                  const SkMatrix& ctm,
                                  const SkIRect& clipBounds) {
  SkGlyphMaskCache& cache = SkGlyphMaskCache::Get();
  std::vector<Placed> placed;
  SkIRect area = SkIRect::MakeEmpty();
  for (const SkTextBlob::Run& run : blob.runs()) {
    const SkTypeface* typeface = run.font.getTypeface();
    if (!typeface)
      continue;
    SkMatrix linear = SkMatrix::Concat(ctm, run.font.glyphMatrix());
    linear.setTranslateX(0);
    linear.setTranslateY(0);
    SkGlyphMaskCache::Key key;
    key.typefaceID = typeface->uniqueID();
    key.matrix[0] = linear.getScaleX();
    key.matrix[1] = linear.getSkewX();
    key.matrix[2] = linear.getSkewY();
    key.matrix[3] = linear.getScaleY();
    key.antiAlias = run.font.getEdging() != SkFont::Edging::kAlias;
    for (size_t i = 0; i < run.glyphs.size(); ++i) {
      SkPoint origin = ctm.mapXY(run.positions[i].fX + x, run.positions[i].fY + y);
      if (!(std::fabs(origin.fX) < kMaxOrigin && std::fabs(origin.fY) < kMaxOrigin))
        continue;
      Placed p;
      Snap(origin.fX, &p.x, &key.phaseX);
      Snap(origin.fY, &p.y, &key.phaseY);
      key.glyph = run.glyphs[i];
      p.mask = cache.find(key, *typeface, linear);
      if (p.mask->isEmpty())
        continue;
      SkIRect b = p.mask->bounds().makeOffset(p.x, p.y);
      if (!SkIRect::Intersects(b, clipBounds))
        continue;
      area.join(b);
      placed.push_back(std::move(p));
    }
  }
  if (!area.intersect(clipBounds))
    return SkCoverageMask();
  SkCoverageMask out(area);
  for (const Placed& p : placed) {
    SkIRect b = p.mask->bounds().makeOffset(p.x, p.y);
    if (!b.intersect(area))
      continue;
    for (int row = b.fTop; row < b.fBottom; ++row) {
      const uint8_t* src = p.mask->row(row - p.y) + (b.fLeft - p.x - p.mask->bounds().fLeft);
      uint8_t* dst = out.row(row) + (b.fLeft - area.fLeft);
      for (int i = 0; i < b.width(); ++i)
        dst[i] = static_cast<uint8_t>(std::min(255, dst[i] + src[i]));
    }
  }
  return out;
}
