// Copyright Orvo Studio authors.
#ifndef SkColorInfo_DEFINED
#define SkColorInfo_DEFINED

// How pixels are to be read: colour type, alpha type and colour space.
// Plain value (shares the colour space).

#include "include/core/SkAlphaType.h"
#include "include/core/SkColorSpace.h"
#include "include/core/SkColorType.h"

class SK_API SkColorInfo {
 public:
  SkColorInfo() = default;
  SkColorInfo(SkColorType ct, SkAlphaType at, sk_sp<SkColorSpace> cs)
      : fColorSpace(std::move(cs)), fColorType(ct), fAlphaType(at) {}

  SkColorSpace* colorSpace() const { return fColorSpace.get(); }
  sk_sp<SkColorSpace> refColorSpace() const { return fColorSpace; }
  SkColorType colorType() const { return fColorType; }
  SkAlphaType alphaType() const { return fAlphaType; }
  bool isOpaque() const;
  bool gammaCloseToSRGB() const { return fColorSpace && fColorSpace->gammaCloseToSRGB(); }

  bool operator==(const SkColorInfo& other) const {
    return fColorType == other.fColorType && fAlphaType == other.fAlphaType &&
           SkColorSpace::Equals(fColorSpace.get(), other.fColorSpace.get());
  }
  bool operator!=(const SkColorInfo& other) const { return !(*this == other); }

  SkColorInfo makeAlphaType(SkAlphaType newAlphaType) const {
    return SkColorInfo(fColorType, newAlphaType, fColorSpace);
  }
  SkColorInfo makeColorType(SkColorType newColorType) const {
    return SkColorInfo(newColorType, fAlphaType, fColorSpace);
  }
  SkColorInfo makeColorSpace(sk_sp<SkColorSpace> cs) const {
    return SkColorInfo(fColorType, fAlphaType, std::move(cs));
  }
  int bytesPerPixel() const;
  int shiftPerPixel() const;

 private:
  sk_sp<SkColorSpace> fColorSpace;
  SkColorType fColorType = kUnknown_SkColorType;
  SkAlphaType fAlphaType = kUnknown_SkAlphaType;
};

// Bytes per pixel of a colour type (0 for unknown).
int SkColorTypeBytesPerPixel(SkColorType ct);
// True for colour types without an alpha channel.
bool SkColorTypeIsAlwaysOpaque(SkColorType ct);
// Checks that `alphaType` suits `colorType`; writes the canonical alpha type
// (opaque for types without alpha) to `canonical` when given.
bool SkColorTypeValidateAlphaType(SkColorType colorType,
                                  SkAlphaType alphaType,
                                  SkAlphaType* canonical = nullptr);

#endif  // SkColorInfo_DEFINED
