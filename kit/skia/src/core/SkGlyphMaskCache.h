// Copyright Orvo Studio authors.
#ifndef SkGlyphMaskCache_DEFINED
#define SkGlyphMaskCache_DEFINED

// The process-wide cache of rasterised glyphs. A glyph's coverage depends
// on its typeface, its outline-to-device 2x2 matrix, its sub-pixel phase (a
// quarter pixel on each axis) and whether it is anti-aliased; the cache
// keeps one mask per such key, so text redrawn frame after frame is
// rasterised once. Masks are placed relative to the glyph's whole-pixel
// origin. When the cache outgrows its byte budget it starts again empty.
// Thread-safe: lookups may come from any thread; a glyph missing on two
// threads at once may be rasterised twice, with the same result.

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "include/core/SkMatrix.h"
#include "include/core/SkTypes.h"
#include "src/core/SkCoverageMask.h"

class SkTypeface;

class SkGlyphMaskCache {
 public:
  struct Key {
    uint32_t typefaceID = 0;
    SkGlyphID glyph = 0;
    float matrix[4] = {1, 0, 0, 1};  // scaleX, skewX, skewY, scaleY
    uint8_t phaseX = 0, phaseY = 0;  // quarters of a pixel
    bool antiAlias = true;
    bool operator==(const Key& other) const;
  };

  static SkGlyphMaskCache& Get();

  // The glyph's mask, bounds relative to its whole-pixel origin. `matrix`
  // must be the key's 2x2 part (its translation is ignored). Never null;
  // an empty glyph gives an empty mask.
  std::shared_ptr<const SkCoverageMask> find(const Key& key,
                                             const SkTypeface& typeface,
                                             const SkMatrix& matrix);

  void purgeAll();
  size_t bytesUsed();

 private:
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  static constexpr size_t kBudgetBytes = 24 << 20;

  std::mutex fMutex;
  std::unordered_map<Key, std::shared_ptr<const SkCoverageMask>, KeyHash> fMasks;
  size_t fBytes = 0;
};

#endif  // SkGlyphMaskCache_DEFINED
