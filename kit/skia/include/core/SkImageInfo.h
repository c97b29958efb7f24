// Copyright Orvo Studio authors.
#ifndef SkImageInfo_DEFINED
#define SkImageInfo_DEFINED

// Dimensions plus SkColorInfo: everything needed to interpret a block of
// pixels except its address and row stride. Plain value.

#include <cstddef>
#include <cstdint>

#include "include/core/SkColorInfo.h"
#include "include/core/SkRect.h"
#include "include/core/SkSize.h"

class SK_API SkImageInfo {
 public:
  SkImageInfo() = default;

  static SkImageInfo Make(int width,
                          int height,
                          SkColorType ct,
                          SkAlphaType at,
                          sk_sp<SkColorSpace> cs = nullptr) {
    return SkImageInfo({width, height}, SkColorInfo(ct, at, std::move(cs)));
  }
  static SkImageInfo Make(SkISize dimensions,
                          SkColorType ct,
                          SkAlphaType at,
                          sk_sp<SkColorSpace> cs = nullptr) {
    return SkImageInfo(dimensions, SkColorInfo(ct, at, std::move(cs)));
  }
  static SkImageInfo Make(SkISize dimensions, const SkColorInfo& colorInfo) {
    return SkImageInfo(dimensions, colorInfo);
  }
  static SkImageInfo MakeN32(int width,
                             int height,
                             SkAlphaType at,
                             sk_sp<SkColorSpace> cs = nullptr) {
    return Make(width, height, kN32_SkColorType, at, std::move(cs));
  }
  static SkImageInfo MakeS32(int width, int height, SkAlphaType at);
  static SkImageInfo MakeN32Premul(int width, int height, sk_sp<SkColorSpace> cs = nullptr) {
    return Make(width, height, kN32_SkColorType, kPremul_SkAlphaType, std::move(cs));
  }
  static SkImageInfo MakeN32Premul(SkISize dimensions, sk_sp<SkColorSpace> cs = nullptr) {
    return Make(dimensions, kN32_SkColorType, kPremul_SkAlphaType, std::move(cs));
  }
  static SkImageInfo MakeA8(int width, int height) {
    return Make(width, height, kAlpha_8_SkColorType, kPremul_SkAlphaType, nullptr);
  }
  static SkImageInfo MakeA8(SkISize dimensions) {
    return Make(dimensions, kAlpha_8_SkColorType, kPremul_SkAlphaType, nullptr);
  }
  static SkImageInfo MakeUnknown(int width, int height) {
    return Make(width, height, kUnknown_SkColorType, kUnknown_SkAlphaType, nullptr);
  }
  static SkImageInfo MakeUnknown() { return MakeUnknown(0, 0); }

  int width() const { return fDimensions.width(); }
  int height() const { return fDimensions.height(); }
  SkColorType colorType() const { return fColorInfo.colorType(); }
  SkAlphaType alphaType() const { return fColorInfo.alphaType(); }
  SkColorSpace* colorSpace() const { return fColorInfo.colorSpace(); }
  sk_sp<SkColorSpace> refColorSpace() const { return fColorInfo.refColorSpace(); }
  bool isEmpty() const { return fDimensions.isEmpty(); }
  const SkColorInfo& colorInfo() const { return fColorInfo; }
  bool isOpaque() const { return fColorInfo.isOpaque(); }
  SkISize dimensions() const { return fDimensions; }
  SkIRect bounds() const { return SkIRect::MakeSize(fDimensions); }
  bool gammaCloseToSRGB() const { return fColorInfo.gammaCloseToSRGB(); }

  SkImageInfo makeWH(int newWidth, int newHeight) const {
    return Make({newWidth, newHeight}, fColorInfo);
  }
  SkImageInfo makeDimensions(SkISize newSize) const { return Make(newSize, fColorInfo); }
  SkImageInfo makeAlphaType(SkAlphaType newAlphaType) const {
    return Make(fDimensions, fColorInfo.makeAlphaType(newAlphaType));
  }
  SkImageInfo makeColorType(SkColorType newColorType) const {
    return Make(fDimensions, fColorInfo.makeColorType(newColorType));
  }
  SkImageInfo makeColorSpace(sk_sp<SkColorSpace> cs) const {
    return Make(fDimensions, fColorInfo.makeColorSpace(std::move(cs)));
  }

  int bytesPerPixel() const { return fColorInfo.bytesPerPixel(); }
  int shiftPerPixel() const { return fColorInfo.shiftPerPixel(); }
  uint64_t minRowBytes64() const {
    return static_cast<uint64_t>(static_cast<int64_t>(this->width()) * this->bytesPerPixel());
  }
  // 0 when the row does not fit in 31 bits.
  size_t minRowBytes() const {
    uint64_t minRowBytes = this->minRowBytes64();
    if (minRowBytes > static_cast<uint64_t>(INT32_MAX))
      return 0;
    return static_cast<size_t>(minRowBytes);
  }
  size_t computeOffset(int x, int y, size_t rowBytes) const;
  // Bytes needed for the pixels at `rowBytes` ((height - 1) rows of
  // rowBytes plus one minimal row); SIZE_MAX on overflow.
  size_t computeByteSize(size_t rowBytes) const;
  size_t computeMinByteSize() const { return this->computeByteSize(this->minRowBytes()); }
  static bool ByteSizeOverflowed(size_t byteSize) { return SIZE_MAX == byteSize; }
  bool validRowBytes(size_t rowBytes) const {
    if (rowBytes < this->minRowBytes64())
      return false;
    int shift = this->shiftPerPixel();
    size_t alignedRowBytes = rowBytes >> shift << shift;
    return alignedRowBytes == rowBytes;
  }
  void reset() { *this = SkImageInfo(); }

  bool operator==(const SkImageInfo& other) const {
    return fDimensions == other.fDimensions && fColorInfo == other.fColorInfo;
  }
  bool operator!=(const SkImageInfo& other) const { return !(*this == other); }

 private:
  SkImageInfo(SkISize dimensions, const SkColorInfo& colorInfo)
      : fColorInfo(colorInfo), fDimensions(dimensions) {}

  SkColorInfo fColorInfo;
  SkISize fDimensions = {0, 0};
};

#endif  // SkImageInfo_DEFINED
