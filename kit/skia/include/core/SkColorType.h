// Copyright Orvo Studio authors.
#ifndef SkColorType_DEFINED
#define SkColorType_DEFINED

// Pixel layouts, named by their components in memory order (bit order for
// the packed 16- and 32-bit formats). Values match the long-standing order.
enum SkColorType : int {
  kUnknown_SkColorType,
  kAlpha_8_SkColorType,
  kRGB_565_SkColorType,
  kARGB_4444_SkColorType,
  kRGBA_8888_SkColorType,
  kRGB_888x_SkColorType,
  kBGRA_8888_SkColorType,
  kRGBA_1010102_SkColorType,
  kBGRA_1010102_SkColorType,
  kRGB_101010x_SkColorType,
  kBGR_101010x_SkColorType,
  kBGR_101010x_XR_SkColorType,
  kBGRA_10101010_XR_SkColorType,
  kRGBA_10x6_SkColorType,
  kGray_8_SkColorType,
  kRGBA_F16Norm_SkColorType,
  kRGBA_F16_SkColorType,
  kRGB_F16F16F16x_SkColorType,
  kRGBA_F32_SkColorType,
  kR8G8_unorm_SkColorType,
  kA16_float_SkColorType,
  kR16G16_float_SkColorType,
  kA16_unorm_SkColorType,
  kR16G16_unorm_SkColorType,
  kR16G16B16A16_unorm_SkColorType,
  kSRGBA_8888_SkColorType,
  kR8_unorm_SkColorType,
  kLastEnum_SkColorType = kR8_unorm_SkColorType,
  // The 32-bit type native to this little-endian platform and to Qt's ARGB32.
  kN32_SkColorType = kBGRA_8888_SkColorType,
};

#endif  // SkColorType_DEFINED
