// Copyright Orvo Studio authors.
#include "include/core/SkColor.h"

#include <algorithm>
#include <cmath>

namespace {
uint8_t ToByte(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  return static_cast<uint8_t>(v * 255.0f + 0.5f);
}
}  // namespace

template <>
SkColor4f SkColor4f::FromColor(uint32_t color) {
  constexpr float k = 1.0f / 255;
  return {SkColorGetR(color) * k, SkColorGetG(color) * k, SkColorGetB(color) * k,
          SkColorGetA(color) * k};
}

template <>
uint32_t SkColor4f::toSkColor() const {
  return SkColorSetARGB(ToByte(fA), ToByte(fR), ToByte(fG), ToByte(fB));
}

template <>
SkColor4f SkColor4f::FromBytes_RGBA(uint32_t c) {
  constexpr float k = 1.0f / 255;
  return {((c >> 0) & 0xFF) * k, ((c >> 8) & 0xFF) * k, ((c >> 16) & 0xFF) * k,
          ((c >> 24) & 0xFF) * k};
}

template <>
uint32_t SkColor4f::toBytes_RGBA() const {
  return static_cast<uint32_t>(ToByte(fR)) | (static_cast<uint32_t>(ToByte(fG)) << 8) |
         (static_cast<uint32_t>(ToByte(fB)) << 16) | (static_cast<uint32_t>(ToByte(fA)) << 24);
}

template <>
SkPMColor4f SkPMColor4f::FromPMColor(uint32_t c) {
  constexpr float k = 1.0f / 255;
  // kN32 byte order: B, G, R, A from the low byte up.
  return {((c >> 16) & 0xFF) * k, ((c >> 8) & 0xFF) * k, ((c >> 0) & 0xFF) * k,
          ((c >> 24) & 0xFF) * k};
}

template <>
SkPMColor4f SkPMColor4f::FromBytes_RGBA(uint32_t c) {
  constexpr float k = 1.0f / 255;
  return {((c >> 0) & 0xFF) * k, ((c >> 8) & 0xFF) * k, ((c >> 16) & 0xFF) * k,
          ((c >> 24) & 0xFF) * k};
}

template <>
uint32_t SkPMColor4f::toBytes_RGBA() const {
  return static_cast<uint32_t>(ToByte(fR)) | (static_cast<uint32_t>(ToByte(fG)) << 8) |
         (static_cast<uint32_t>(ToByte(fB)) << 16) | (static_cast<uint32_t>(ToByte(fA)) << 24);
}

SkPMColor SkPreMultiplyARGB(unsigned a, unsigned r, unsigned g, unsigned b) {
  auto mul = [a](unsigned c) {
    unsigned prod = c * a + 128;
    return (prod + (prod >> 8)) >> 8;
  };
  if (a != 255) {
    r = mul(r);
    g = mul(g);
    b = mul(b);
  }
  return (a << 24) | (r << 16) | (g << 8) | b;
}

SkPMColor SkPreMultiplyColor(SkColor c) {
  return SkPreMultiplyARGB(SkColorGetA(c), SkColorGetR(c), SkColorGetG(c), SkColorGetB(c));
}

void SkRGBToHSV(unsigned red, unsigned green, unsigned blue, SkScalar hsv[3]) {
  unsigned min = std::min(red, std::min(green, blue));
  unsigned max = std::max(red, std::max(green, blue));
  unsigned delta = max - min;
  SkScalar v = max / 255.f;
  if (delta == 0) {
    hsv[0] = 0;
    hsv[1] = 0;
    hsv[2] = v;
    return;
  }
  SkScalar s = static_cast<SkScalar>(delta) / max;
  SkScalar h;
  if (red == max) {
    h = static_cast<SkScalar>(static_cast<int>(green) - static_cast<int>(blue)) / delta;
  } else if (green == max) {
    h = 2 + static_cast<SkScalar>(static_cast<int>(blue) - static_cast<int>(red)) / delta;
  } else {
    h = 4 + static_cast<SkScalar>(static_cast<int>(red) - static_cast<int>(green)) / delta;
  }
  h *= 60;
  if (h < 0)
    h += 360;
  hsv[0] = h;
  hsv[1] = s;
  hsv[2] = v;
}

SkColor SkHSVToColor(unsigned a, const SkScalar hsv[3]) {
  SkScalar s = std::clamp(hsv[1], 0.0f, 1.0f);
  SkScalar v = std::clamp(hsv[2], 0.0f, 1.0f);
  unsigned v_byte = static_cast<unsigned>(std::lround(v * 255));
  if (s <= 0)
    return SkColorSetARGB(a, v_byte, v_byte, v_byte);
  SkScalar hx = (hsv[0] < 0 || hsv[0] >= 360) ? 0 : hsv[0] / 60;
  SkScalar w = std::floor(hx);
  SkScalar f = hx - w;
  unsigned p = static_cast<unsigned>(std::lround((1 - s) * v * 255));
  unsigned q = static_cast<unsigned>(std::lround((1 - s * f) * v * 255));
  unsigned t = static_cast<unsigned>(std::lround((1 - s * (1 - f)) * v * 255));
  unsigned r, g, b;
  switch (static_cast<int>(w)) {
    case 0:
      r = v_byte;
      g = t;
      b = p;
      break;
    case 1:
      r = q;
      g = v_byte;
      b = p;
      break;
    case 2:
      r = p;
      g = v_byte;
      b = t;
      break;
    case 3:
      r = p;
      g = q;
      b = v_byte;
      break;
    case 4:
      r = t;
      g = p;
      b = v_byte;
      break;
    default:
      r = v_byte;
      g = p;
      b = q;
      break;
  }
  return SkColorSetARGB(a, r, g, b);
}
