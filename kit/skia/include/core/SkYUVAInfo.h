// Copyright Orvo Studio authors.
#ifndef SkYUVAInfo_DEFINED
#define SkYUVAInfo_DEFINED

// How YUV(A) data is split into planes: which channels each plane holds,
// the chroma subsampling and the YUV colour space. Plain value; invalid
// when default-constructed or given an unsupported combination.

#include "include/core/SkISize.h"
#include "include/core/SkYUVColorSpace.h"

class SkYUVAInfo {
 public:
  enum class PlaneConfig {
    kUnknown,
    kY_U_V,  // three planes
    kY_V_U,
    kY_UV,  // luma plane and interleaved chroma plane (NV12)
    kY_VU,  // (NV21)
    kY_U_V_A,
    kY_UV_A,
  };
  enum class Subsampling {
    kUnknown,
    k444,
    k422,
    k420,
  };
  static constexpr int kMaxPlanes = 4;

  SkYUVAInfo() = default;
  SkYUVAInfo(SkISize dimensions,
             PlaneConfig config,
             Subsampling subsampling,
             SkYUVColorSpace yuvColorSpace);

  PlaneConfig planeConfig() const { return fPlaneConfig; }
  Subsampling subsampling() const { return fSubsampling; }
  SkISize dimensions() const { return fDimensions; }
  int width() const { return fDimensions.width(); }
  int height() const { return fDimensions.height(); }
  SkYUVColorSpace yuvColorSpace() const { return fYUVColorSpace; }
  bool isValid() const { return fPlaneConfig != PlaneConfig::kUnknown; }
  int numPlanes() const;
  // Sizes of the planes; returns the plane count.
  int planeDimensions(SkISize planeDimensions[kMaxPlanes]) const;
  // Channels held by plane `i` (1 or 2).
  int numChannelsInPlane(int i) const;

 private:
  SkISize fDimensions = {0, 0};
  PlaneConfig fPlaneConfig = PlaneConfig::kUnknown;
  Subsampling fSubsampling = Subsampling::kUnknown;
  SkYUVColorSpace fYUVColorSpace = kIdentity_SkYUVColorSpace;
};

#endif  // SkYUVAInfo_DEFINED
