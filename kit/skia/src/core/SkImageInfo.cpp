// Copyright Orvo Studio authors.
#include "include/core/SkImageInfo.h"

int SkColorTypeBytesPerPixel(SkColorType ct) {
  switch (ct) {
    case kUnknown_SkColorType:
      return 0;
    case kAlpha_8_SkColorType:
      return 1;
    case kRGB_565_SkColorType:
      return 2;
    case kARGB_4444_SkColorType:
      return 2;
    case kRGBA_8888_SkColorType:
      return 4;
    case kBGRA_8888_SkColorType:
      return 4;
    case kRGB_888x_SkColorType:
      return 4;
    case kRGBA_1010102_SkColorType:
      return 4;
    case kRGB_101010x_SkColorType:
      return 4;
    case kBGRA_1010102_SkColorType:
      return 4;
    case kBGR_101010x_SkColorType:
      return 4;
    case kBGR_101010x_XR_SkColorType:
      return 4;
    case kBGRA_10101010_XR_SkColorType:
      return 8;
    case kRGBA_10x6_SkColorType:
      return 8;
    case kGray_8_SkColorType:
      return 1;
    case kRGBA_F16Norm_SkColorType:
      return 8;
    case kRGBA_F16_SkColorType:
      return 8;
    case kRGB_F16F16F16x_SkColorType:
      return 8;
    case kRGBA_F32_SkColorType:
      return 16;
    case kR8G8_unorm_SkColorType:
      return 2;
    case kA16_unorm_SkColorType:
      return 2;
    case kR16G16_unorm_SkColorType:
      return 4;
    case kA16_float_SkColorType:
      return 2;
    case kR16G16_float_SkColorType:
      return 4;
    case kR16G16B16A16_unorm_SkColorType:
      return 8;
    case kSRGBA_8888_SkColorType:
      return 4;
    case kR8_unorm_SkColorType:
      return 1;
  }
  return 0;
}

bool SkColorTypeIsAlwaysOpaque(SkColorType ct) {
  switch (ct) {
    case kRGB_565_SkColorType:
    case kRGB_888x_SkColorType:
    case kRGB_101010x_SkColorType:
    case kBGR_101010x_SkColorType:
    case kBGR_101010x_XR_SkColorType:
    case kGray_8_SkColorType:
    case kRGB_F16F16F16x_SkColorType:
    case kR8G8_unorm_SkColorType:
    case kR16G16_unorm_SkColorType:
    case kR16G16_float_SkColorType:
    case kR8_unorm_SkColorType:
      return true;
    default:
      return false;
  }
}

bool SkColorTypeValidateAlphaType(SkColorType colorType,
                                  SkAlphaType alphaType,
                                  SkAlphaType* canonical) {
  switch (colorType) {
    case kUnknown_SkColorType:
      alphaType = kUnknown_SkAlphaType;
      break;
    case kAlpha_8_SkColorType:
    case kA16_unorm_SkColorType:
    case kA16_float_SkColorType:
      // Alpha-only types have no colour to premultiply.
      if (kUnpremul_SkAlphaType == alphaType)
        alphaType = kPremul_SkAlphaType;
      if (kUnknown_SkAlphaType == alphaType)
        return false;
      break;
    default:
      if (SkColorTypeIsAlwaysOpaque(colorType)) {
        alphaType = kOpaque_SkAlphaType;
      } else if (kUnknown_SkAlphaType == alphaType) {
        return false;
      }
      break;
  }
  if (canonical)
    *canonical = alphaType;
  return true;
}

bool SkColorInfo::isOpaque() const {
  return SkAlphaTypeIsOpaque(fAlphaType) || SkColorTypeIsAlwaysOpaque(fColorType);
}

int SkColorInfo::bytesPerPixel() const {
  return SkColorTypeBytesPerPixel(fColorType);
}

int SkColorInfo::shiftPerPixel() const {
  switch (this->bytesPerPixel()) {
    case 2:
      return 1;
    case 4:
      return 2;
    case 8:
      return 3;
    case 16:
      return 4;
    default:
      return 0;
  }
}

SkImageInfo SkImageInfo::MakeS32(int width, int height, SkAlphaType at) {
  return Make(width, height, kN32_SkColorType, at, SkColorSpace::MakeSRGB());
}

size_t SkImageInfo::computeOffset(int x, int y, size_t rowBytes) const {
  return static_cast<size_t>(y) * rowBytes + (static_cast<size_t>(x) << this->shiftPerPixel());
}

size_t SkImageInfo::computeByteSize(size_t rowBytes) const {
  if (0 == this->height())
    return 0;
  if (this->height() < 0 || this->width() < 0)
    return SIZE_MAX;
  __uint128_t bytes = static_cast<__uint128_t>(this->height() - 1) * rowBytes +
                      static_cast<__uint128_t>(this->width()) * this->bytesPerPixel();
  if (bytes > static_cast<__uint128_t>(SIZE_MAX - 1))
    return SIZE_MAX;
  return static_cast<size_t>(bytes);
}
