// Copyright Orvo Studio authors.
#ifndef SkMipmapChain_DEFINED
#define SkMipmapChain_DEFINED

// The mip levels below a base image: each level halves the previous one
// (rounding down, at least 1 pixel) with a 2x2 box filter on premultiplied
// colour, down to 1x1. Levels use the base's colour and alpha type.
// Immutable after Build.

#include <memory>
#include <vector>

#include "include/core/SkPixmap.h"

class SkMipmapChain {
 public:
  // Null when the base has a single pixel or an unsupported format.
  static std::unique_ptr<SkMipmapChain> Build(const SkPixmap& base);

  int levelCount() const { return static_cast<int>(fLevels.size()); }
  // Level 0 is the first level below the base (half size).
  const SkPixmap& level(int index) const { return fLevels[static_cast<size_t>(index)].pixmap; }

 private:
  struct Level {
    SkPixmap pixmap;
    std::vector<uint8_t> storage;
  };
  std::vector<Level> fLevels;
};

#endif  // SkMipmapChain_DEFINED
