// Copyright Orvo Studio authors.
#ifndef SkSurfaceProps_DEFINED
#define SkSurfaceProps_DEFINED

// Properties of a drawing surface that affect text rendering. Stored and
// reported; this kit renders text in greyscale whatever the geometry.

#include <cstdint>

enum SkPixelGeometry {
  kUnknown_SkPixelGeometry,
  kRGB_H_SkPixelGeometry,
  kBGR_H_SkPixelGeometry,
  kRGB_V_SkPixelGeometry,
  kBGR_V_SkPixelGeometry,
};

class SkSurfaceProps {
 public:
  enum Flags {
    kDefault_Flag = 0,
    kUseDeviceIndependentFonts_Flag = 1 << 0,
    kDynamicMSAA_Flag = 1 << 1,
    kAlwaysDither_Flag = 1 << 2,
  };
  SkSurfaceProps() = default;
  SkSurfaceProps(uint32_t flags, SkPixelGeometry geometry)
      : fFlags(flags), fPixelGeometry(geometry) {}
  uint32_t flags() const { return fFlags; }
  SkPixelGeometry pixelGeometry() const { return fPixelGeometry; }
  bool operator==(const SkSurfaceProps& other) const {
    return fFlags == other.fFlags && fPixelGeometry == other.fPixelGeometry;
  }
  bool operator!=(const SkSurfaceProps& other) const { return !(*this == other); }

 private:
  uint32_t fFlags = 0;
  SkPixelGeometry fPixelGeometry = kUnknown_SkPixelGeometry;
};

#endif  // SkSurfaceProps_DEFINED
