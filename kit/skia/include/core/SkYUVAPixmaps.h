// Copyright Orvo Studio authors.
#ifndef SkYUVAPixmaps_DEFINED
#define SkYUVAPixmaps_DEFINED

// The planes of a YUV(A) image as borrowed pixmaps: 8-bit single-channel
// planes (alpha 8, gray 8 or R8) and two-channel chroma planes (R8G8).
// Invalid when the planes do not match the info.

#include <array>

#include "include/core/SkPixmap.h"
#include "include/core/SkYUVAInfo.h"

class SkYUVAPixmaps {
 public:
  SkYUVAPixmaps() = default;
  static SkYUVAPixmaps FromExternalPixmaps(const SkYUVAInfo& info,
                                           const SkPixmap pixmaps[SkYUVAInfo::kMaxPlanes]);

  const SkYUVAInfo& yuvaInfo() const { return fInfo; }
  int numPlanes() const { return fInfo.numPlanes(); }
  const std::array<SkPixmap, SkYUVAInfo::kMaxPlanes>& planes() const { return fPlanes; }
  const SkPixmap& plane(int i) const { return fPlanes[static_cast<size_t>(i)]; }
  bool isValid() const { return fValid; }

  // Unpremultiplied RGBA (in [0, 1]) of pixel (x, y), before colour-space
  // conversion.
  void toRGBA(int x, int y, float rgba[4]) const;

 private:
  SkYUVAInfo fInfo;
  std::array<SkPixmap, SkYUVAInfo::kMaxPlanes> fPlanes;
  bool fValid = false;
};

#endif  // SkYUVAPixmaps_DEFINED
