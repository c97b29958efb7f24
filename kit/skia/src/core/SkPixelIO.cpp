// Copyright Orvo Studio authors.
#include "src/core/SkPixelIO.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr float kInv255 = 1.0f / 255.0f;

inline float Clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline uint32_t ToUnorm(float v, float scale) {
  // NaN becomes 0 (the comparison in Clamp01 fails both ways and keeps v).
  v = Clamp01(v);
  if (!(v == v))
    v = 0;
  return static_cast<uint32_t>(v * scale + 0.5f);
}

inline SkPMColor4f Premul(SkPMColor4f c) {
  return {c.fR * c.fA, c.fG * c.fA, c.fB * c.fA, c.fA};
}
inline SkPMColor4f Unpremul(SkPMColor4f c) {
  if (c.fA <= 0)
    return {0, 0, 0, 0};
  float inv = 1.0f / c.fA;
  return {c.fR * inv, c.fG * inv, c.fB * inv, c.fA};
}

uint32_t Load32(const void* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
uint16_t Load16(const void* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
void Store32(void* p, uint32_t v) {
  std::memcpy(p, &v, 4);
}
void Store16(void* p, uint16_t v) {
  std::memcpy(p, &v, 2);
}

}  // namespace

float SkHalfToFloat(uint16_t h) {
  uint32_t sign = (h >> 15) & 1;
  uint32_t exp = (h >> 10) & 0x1F;
  uint32_t mant = h & 0x3FF;
  float value;
  if (exp == 0) {
    value = std::ldexp(static_cast<float>(mant), -24);
  } else if (exp == 31) {
    value = mant ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
  } else {
    value = std::ldexp(static_cast<float>(mant | 0x400), static_cast<int>(exp) - 25);
  }
  return sign ? -value : value;
}

uint16_t SkFloatToHalf(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  uint32_t sign = (bits >> 16) & 0x8000;
  float a = std::fabs(f);
  if (!(a == a))
    return static_cast<uint16_t>(sign | 0x7E00);
  if (a >= 65520.0f)
    return static_cast<uint16_t>(sign | 0x7C00);
  if (a < 6.103515625e-05f) {
    // Subnormal: value = mant * 2^-24.
    uint32_t mant = static_cast<uint32_t>(std::nearbyint(a * 16777216.0f));
    return static_cast<uint16_t>(sign | mant);
  }
  int exp;
  float frac = std::frexp(a, &exp);  // a = frac * 2^exp, frac in [0.5, 1)
  uint32_t mant = static_cast<uint32_t>(std::nearbyint((frac * 2 - 1) * 1024));
  uint32_t e = static_cast<uint32_t>(exp - 1 + 15);
  if (mant == 1024) {
    mant = 0;
    ++e;
  }
  if (e >= 31)
    return static_cast<uint16_t>(sign | 0x7C00);
  return static_cast<uint16_t>(sign | (e << 10) | mant);
}

bool SkPixelIOSupports(SkColorType ct) {
  switch (ct) {
    case kAlpha_8_SkColorType:
    case kRGB_565_SkColorType:
    case kARGB_4444_SkColorType:
    case kRGBA_8888_SkColorType:
    case kRGB_888x_SkColorType:
    case kBGRA_8888_SkColorType:
    case kRGBA_1010102_SkColorType:
    case kBGRA_1010102_SkColorType:
    case kRGB_101010x_SkColorType:
    case kBGR_101010x_SkColorType:
    case kGray_8_SkColorType:
    case kRGBA_F16Norm_SkColorType:
    case kRGBA_F16_SkColorType:
    case kRGBA_F32_SkColorType:
    case kR16G16B16A16_unorm_SkColorType:
    case kA16_unorm_SkColorType:
    case kR8G8_unorm_SkColorType:
    case kR8_unorm_SkColorType:
    case kSRGBA_8888_SkColorType:
      return true;
    default:
      return false;
  }
}

void SkLoadPixelRow(SkColorType ct,
                    SkAlphaType at,
                    const void* srcVoid,
                    int count,
                    SkPMColor4f* dst) {
  const uint8_t* src = static_cast<const uint8_t*>(srcVoid);
  bool unpremul = at == kUnpremul_SkAlphaType;
  switch (ct) {
    case kAlpha_8_SkColorType:
      for (int i = 0; i < count; ++i)
        dst[i] = {0, 0, 0, src[i] * kInv255};
      return;
    case kGray_8_SkColorType:
    case kR8_unorm_SkColorType:
      for (int i = 0; i < count; ++i) {
        float v = src[i] * kInv255;
        dst[i] = ct == kGray_8_SkColorType ? SkPMColor4f{v, v, v, 1} : SkPMColor4f{v, 0, 0, 1};
      }
      return;
    case kR8G8_unorm_SkColorType:
      for (int i = 0; i < count; ++i)
        dst[i] = {src[2 * i] * kInv255, src[2 * i + 1] * kInv255, 0, 1};
      return;
    case kRGB_565_SkColorType:
      for (int i = 0; i < count; ++i) {
        uint16_t v = Load16(src + 2 * i);
        dst[i] = {((v >> 11) & 31) / 31.0f, ((v >> 5) & 63) / 63.0f, (v & 31) / 31.0f, 1};
      }
      return;
    case kARGB_4444_SkColorType:
      // Nibbles from the high end: R, G, B, A.
      for (int i = 0; i < count; ++i) {
        uint16_t v = Load16(src + 2 * i);
        SkPMColor4f c = {((v >> 12) & 15) / 15.0f, ((v >> 8) & 15) / 15.0f, ((v >> 4) & 15) / 15.0f,
                         (v & 15) / 15.0f};
        dst[i] = unpremul ? Premul(c) : c;
      }
      return;
    case kRGBA_8888_SkColorType:
    case kRGB_888x_SkColorType:
    case kSRGBA_8888_SkColorType:
    case kBGRA_8888_SkColorType: {
      bool bgra = ct == kBGRA_8888_SkColorType;
      bool opaque = ct == kRGB_888x_SkColorType;
      for (int i = 0; i < count; ++i) {
        const uint8_t* p = src + 4 * i;
        float r = p[bgra ? 2 : 0] * kInv255, g = p[1] * kInv255, b = p[bgra ? 0 : 2] * kInv255;
        float a = opaque ? 1.0f : p[3] * kInv255;
        SkPMColor4f c = {r, g, b, a};
        dst[i] = unpremul ? Premul(c) : c;
      }
      return;
    }
    case kRGBA_1010102_SkColorType:
    case kBGRA_1010102_SkColorType:
    case kRGB_101010x_SkColorType:
    case kBGR_101010x_SkColorType: {
      bool bgr = ct == kBGRA_1010102_SkColorType || ct == kBGR_101010x_SkColorType;
      bool opaque = ct == kRGB_101010x_SkColorType || ct == kBGR_101010x_SkColorType;
      for (int i = 0; i < count; ++i) {
        uint32_t v = Load32(src + 4 * i);
        float c0 = (v & 1023) / 1023.0f, c1 = ((v >> 10) & 1023) / 1023.0f,
              c2 = ((v >> 20) & 1023) / 1023.0f;
        float a = opaque ? 1.0f : ((v >> 30) & 3) / 3.0f;
        SkPMColor4f c = bgr ? SkPMColor4f{c2, c1, c0, a} : SkPMColor4f{c0, c1, c2, a};
        dst[i] = unpremul ? Premul(c) : c;
      }
      return;
    }
    case kRGBA_F16Norm_SkColorType:
    case kRGBA_F16_SkColorType:
      for (int i = 0; i < count; ++i) {
        const uint8_t* p = src + 8 * i;
        SkPMColor4f c = {SkHalfToFloat(Load16(p)), SkHalfToFloat(Load16(p + 2)),
                         SkHalfToFloat(Load16(p + 4)), SkHalfToFloat(Load16(p + 6))};
        dst[i] = unpremul ? Premul(c) : c;
      }
      return;
    case kRGBA_F32_SkColorType:
      for (int i = 0; i < count; ++i) {
        SkPMColor4f c;
        std::memcpy(&c, src + 16 * i, 16);
        dst[i] = unpremul ? Premul(c) : c;
      }
      return;
    case kR16G16B16A16_unorm_SkColorType:
      for (int i = 0; i < count; ++i) {
        const uint8_t* p = src + 8 * i;
        SkPMColor4f c = {Load16(p) / 65535.0f, Load16(p + 2) / 65535.0f, Load16(p + 4) / 65535.0f,
                         Load16(p + 6) / 65535.0f};
        dst[i] = unpremul ? Premul(c) : c;
      }
      return;
    case kA16_unorm_SkColorType:
      for (int i = 0; i < count; ++i)
        dst[i] = {0, 0, 0, Load16(src + 2 * i) / 65535.0f};
      return;
    default:
      for (int i = 0; i < count; ++i)
        dst[i] = {0, 0, 0, 0};
      return;
  }
}

void SkStorePixelRow(SkColorType ct,
                     SkAlphaType at,
                     const SkPMColor4f* src,
                     int count,
                     void* dstVoid) {
  uint8_t* dst = static_cast<uint8_t*>(dstVoid);
  bool unpremul = at == kUnpremul_SkAlphaType;
  auto colorAt = [&](int i) {
    SkPMColor4f c = src[i];
    return unpremul ? Unpremul(c) : c;
  };
  switch (ct) {
    case kAlpha_8_SkColorType:
      for (int i = 0; i < count; ++i)
        dst[i] = static_cast<uint8_t>(ToUnorm(src[i].fA, 255));
      return;
    case kGray_8_SkColorType:
      // Luma of the (opaque) colour with the Rec. 709 weights.
      for (int i = 0; i < count; ++i) {
        SkPMColor4f c = src[i];
        dst[i] =
            static_cast<uint8_t>(ToUnorm(0.2126f * c.fR + 0.7152f * c.fG + 0.0722f * c.fB, 255));
      }
      return;
    case kR8_unorm_SkColorType:
      for (int i = 0; i < count; ++i)
        dst[i] = static_cast<uint8_t>(ToUnorm(src[i].fR, 255));
      return;
    case kR8G8_unorm_SkColorType:
      for (int i = 0; i < count; ++i) {
        dst[2 * i] = static_cast<uint8_t>(ToUnorm(src[i].fR, 255));
        dst[2 * i + 1] = static_cast<uint8_t>(ToUnorm(src[i].fG, 255));
      }
      return;
    case kRGB_565_SkColorType:
      for (int i = 0; i < count; ++i) {
        SkPMColor4f c = src[i];
        Store16(dst + 2 * i, static_cast<uint16_t>((ToUnorm(c.fR, 31) << 11) |
                                                   (ToUnorm(c.fG, 63) << 5) | ToUnorm(c.fB, 31)));
      }
      return;
    case kARGB_4444_SkColorType:
      for (int i = 0; i < count; ++i) {
        SkPMColor4f c = colorAt(i);
        Store16(dst + 2 * i,
                static_cast<uint16_t>((ToUnorm(c.fR, 15) << 12) | (ToUnorm(c.fG, 15) << 8) |
                                      (ToUnorm(c.fB, 15) << 4) | ToUnorm(c.fA, 15)));
      }
      return;
    case kRGBA_8888_SkColorType:
    case kRGB_888x_SkColorType:
    case kSRGBA_8888_SkColorType:
    case kBGRA_8888_SkColorType: {
      bool bgra = ct == kBGRA_8888_SkColorType;
      bool opaque = ct == kRGB_888x_SkColorType;
      for (int i = 0; i < count; ++i) {
        SkPMColor4f c = colorAt(i);
        uint8_t* p = dst + 4 * i;
        p[bgra ? 2 : 0] = static_cast<uint8_t>(ToUnorm(c.fR, 255));
        p[1] = static_cast<uint8_t>(ToUnorm(c.fG, 255));
        p[bgra ? 0 : 2] = static_cast<uint8_t>(ToUnorm(c.fB, 255));
        p[3] = opaque ? 255 : static_cast<uint8_t>(ToUnorm(c.fA, 255));
      }
      return;
    }
    case kRGBA_1010102_SkColorType:
    case kBGRA_1010102_SkColorType:
    case kRGB_101010x_SkColorType:
    case kBGR_101010x_SkColorType: {
      bool bgr = ct == kBGRA_1010102_SkColorType || ct == kBGR_101010x_SkColorType;
      bool opaque = ct == kRGB_101010x_SkColorType || ct == kBGR_101010x_SkColorType;
      for (int i = 0; i < count; ++i) {
        SkPMColor4f c = colorAt(i);
        uint32_t r = ToUnorm(c.fR, 1023), g = ToUnorm(c.fG, 1023), b = ToUnorm(c.fB, 1023);
        uint32_t a = opaque ? 3 : ToUnorm(c.fA, 3);
        uint32_t v =
            bgr ? (b | (g << 10) | (r << 20) | (a << 30)) : (r | (g << 10) | (b << 20) | (a << 30));
        Store32(dst + 4 * i, v);
      }
      return;
    }
    case kRGBA_F16Norm_SkColorType:
    case kRGBA_F16_SkColorType: {
      bool norm = ct == kRGBA_F16Norm_SkColorType;
      for (int i = 0; i < count; ++i) {
        SkPMColor4f c = colorAt(i);
        uint8_t* p = dst + 8 * i;
        for (int k = 0; k < 4; ++k) {
          float v = c[k];
          if (norm)
            v = Clamp01(v);
          Store16(p + 2 * k, SkFloatToHalf(v));
        }
      }
      return;
    }
    case kRGBA_F32_SkColorType:
      for (int i = 0; i < count; ++i) {
        SkPMColor4f c = colorAt(i);
        std::memcpy(dst + 16 * i, &c, 16);
      }
      return;
    case kR16G16B16A16_unorm_SkColorType:
      for (int i = 0; i < count; ++i) {
        SkPMColor4f c = colorAt(i);
        uint8_t* p = dst + 8 * i;
        for (int k = 0; k < 4; ++k)
          Store16(p + 2 * k, static_cast<uint16_t>(ToUnorm(c[k], 65535)));
      }
      return;
    case kA16_unorm_SkColorType:
      for (int i = 0; i < count; ++i)
        Store16(dst + 2 * i, static_cast<uint16_t>(ToUnorm(src[i].fA, 65535)));
      return;
    default:
      return;
  }
}
