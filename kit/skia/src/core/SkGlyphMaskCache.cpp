// Copyright Orvo Studio authors.
#include "src/core/SkGlyphMaskCache.h"

#include <cstring>

#include "include/core/SkPath.h"
#include "include/core/SkTypeface.h"
#include "src/core/SkScan.h"

bool SkGlyphMaskCache::Key::operator==(const Key& other) const {
  return typefaceID == other.typefaceID && glyph == other.glyph &&
         std::memcmp(matrix, other.matrix, sizeof(matrix)) == 0 && phaseX == other.phaseX &&
         phaseY == other.phaseY && antiAlias == other.antiAlias;
}

size_t SkGlyphMaskCache::KeyHash::operator()(const Key& key) const {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  mix(key.typefaceID);
  mix(key.glyph);
  for (float f : key.matrix) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    mix(bits);
  }
  mix((uint64_t{key.phaseX} << 16) | (uint64_t{key.phaseY} << 8) | (key.antiAlias ? 1 : 0));
  return static_cast<size_t>(h);
}

SkGlyphMaskCache& SkGlyphMaskCache::Get() {
  // Never destroyed: drawing may still happen while statics are torn down.
  static SkGlyphMaskCache* cache = new SkGlyphMaskCache;
  return *cache;
}

std::shared_ptr<const SkCoverageMask> SkGlyphMaskCache::find(const Key& key,
                                                             const SkTypeface& typeface,
                                                             const SkMatrix& matrix) {
  {
    std::lock_guard<std::mutex> lock(fMutex);
    auto it = fMasks.find(key);
    if (it != fMasks.end())
      return it->second;
  }
  // Rasterise outside the lock so that other threads keep drawing.
  SkMatrix place = matrix;
  place.setTranslateX(key.phaseX * 0.25f);
  place.setTranslateY(key.phaseY * 0.25f);
  SkPath path = typeface.glyphPath(key.glyph).makeTransform(place);
  auto mask = std::make_shared<SkCoverageMask>();
  if (!path.isEmpty() && path.isFinite()) {
    SkIRect bounds =
        SkScanPathBounds(path, key.antiAlias, SkIRect::MakeLTRB(-4096, -4096, 4096, 4096));
    if (!bounds.isEmpty()) {
      *mask = SkCoverageMask(bounds);
      SkScanFillPath(path, key.antiAlias, bounds, mask.get());
    }
  }
  std::lock_guard<std::mutex> lock(fMutex);
  size_t bytes =
      mask->rowBytes() * static_cast<size_t>(mask->bounds().height()) + sizeof(SkCoverageMask);
  if (fBytes + bytes > kBudgetBytes) {
    fMasks.clear();
    fBytes = 0;
  }
  auto [it, inserted] = fMasks.emplace(key, std::move(mask));
  if (inserted)
    fBytes += bytes;
  return it->second;
}

void SkGlyphMaskCache::purgeAll() {
  std::lock_guard<std::mutex> lock(fMutex);
  fMasks.clear();
  fBytes = 0;
}

size_t SkGlyphMaskCache::bytesUsed() {
  std::lock_guard<std::mutex> lock(fMutex);
  return fBytes;
}
