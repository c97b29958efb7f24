// Copyright Orvo Studio authors.
#ifndef SkColorSpace_DEFINED
#define SkColorSpace_DEFINED

// An RGB colour space: a parametric transfer function and a gamut (matrix to
// XYZ D50). Immutable and shared; sRGB and linear sRGB are process-wide
// singletons, and MakeRGB returns the sRGB singleton for parameters that are
// sRGB within float noise. A null colour space means sRGB wherever pixels
// are drawn or converted.
// Threading: immutable, safe to share across threads.

#include <cstdint>

#include "include/core/SkData.h"
#include "include/core/SkRefCnt.h"
#include "modules/skcms/skcms.h"

namespace SkNamedTransferFn {
inline constexpr skcms_TransferFunction kSRGB = {2.4f,
                                                 static_cast<float>(1 / 1.055),
                                                 static_cast<float>(0.055 / 1.055),
                                                 static_cast<float>(1 / 12.92),
                                                 0.04045f,
                                                 0.0f,
                                                 0.0f};
inline constexpr skcms_TransferFunction k2Dot2 = {2.2f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr skcms_TransferFunction kLinear = {1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr skcms_TransferFunction kRec2020 = {2.22222f,   0.909672f, 0.0903276f, 0.222222f,
                                                    0.0812429f, 0,         0};
}  // namespace SkNamedTransferFn

namespace SkNamedGamut {
inline constexpr skcms_Matrix3x3 kSRGB = {{
    {0.436065674f, 0.385147095f, 0.143066406f},
    {0.222488403f, 0.716873169f, 0.060607910f},
    {0.013916016f, 0.097076416f, 0.714096069f},
}};
inline constexpr skcms_Matrix3x3 kAdobeRGB = {{
    {0.60974f, 0.20528f, 0.14919f},
    {0.31111f, 0.62567f, 0.06322f},
    {0.01947f, 0.06087f, 0.74457f},
}};
inline constexpr skcms_Matrix3x3 kDisplayP3 = {{
    {0.515102f, 0.291965f, 0.157153f},
    {0.241182f, 0.692236f, 0.0665819f},
    {-0.00104941f, 0.0418818f, 0.784378f},
}};
inline constexpr skcms_Matrix3x3 kRec2020 = {{
    {0.673459f, 0.165661f, 0.125100f},
    {0.279033f, 0.675338f, 0.0456288f},
    {-0.00193139f, 0.0299794f, 0.797162f},
}};
inline constexpr skcms_Matrix3x3 kProPhotoRGB = {{
    {0.7977f, 0.1352f, 0.0313f},
    {0.2880f, 0.7119f, 0.0001f},
    {0.0000f, 0.0000f, 0.8249f},
}};
inline constexpr skcms_Matrix3x3 kXYZ = {{
    {1.0f, 0.0f, 0.0f},
    {0.0f, 1.0f, 0.0f},
    {0.0f, 0.0f, 1.0f},
}};
}  // namespace SkNamedGamut

class SK_API SkColorSpace : public SkNVRefCnt<SkColorSpace> {
 public:
  static sk_sp<SkColorSpace> MakeSRGB();
  static sk_sp<SkColorSpace> MakeSRGBLinear();
  // Null when the transfer function or the gamut is unusable.
  static sk_sp<SkColorSpace> MakeRGB(const skcms_TransferFunction& transferFn,
                                     const skcms_Matrix3x3& toXYZ);
  // Null when the profile has no usable gamut.
  static sk_sp<SkColorSpace> Make(const skcms_ICCProfile& profile);

  void toProfile(skcms_ICCProfile* profile) const;
  bool gammaCloseToSRGB() const;
  bool gammaIsLinear() const;
  bool isNumericalTransferFn(skcms_TransferFunction* fn) const;
  bool toXYZD50(skcms_Matrix3x3* toXYZD50) const;
  uint32_t toXYZD50Hash() const { return fToXYZD50Hash; }
  uint32_t transferFnHash() const { return fTransferFnHash; }
  uint64_t hash() const { return (static_cast<uint64_t>(fTransferFnHash) << 32) | fToXYZD50Hash; }
  sk_sp<SkColorSpace> makeLinearGamma() const;
  sk_sp<SkColorSpace> makeSRGBGamma() const;
  bool isSRGB() const;
  void transferFn(skcms_TransferFunction* fn) const { *fn = fTransferFn; }
  void invTransferFn(skcms_TransferFunction* fn) const;
  // The matrix taking linear colours of this space to linear colours of `dst`.
  void gamutTransformTo(const SkColorSpace* dst, skcms_Matrix3x3* srcToDst) const;
  const skcms_TransferFunction& transferFunction() const { return fTransferFn; }
  const skcms_Matrix3x3& gamut() const { return fToXYZD50; }

  sk_sp<SkData> serialize() const;
  static sk_sp<SkColorSpace> Deserialize(const void* data, size_t length);

  // True when both are null, the same object, or equal in every parameter.
  static bool Equals(const SkColorSpace* a, const SkColorSpace* b);

 private:
  friend class SkNVRefCnt<SkColorSpace>;
  SkColorSpace(const skcms_TransferFunction& transferFn, const skcms_Matrix3x3& toXYZ);
  ~SkColorSpace() = default;

  uint32_t fTransferFnHash;
  uint32_t fToXYZD50Hash;
  skcms_TransferFunction fTransferFn;
  skcms_Matrix3x3 fToXYZD50;
};

#endif  // SkColorSpace_DEFINED
