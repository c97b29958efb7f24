// Copyright Orvo Studio authors.
#ifndef SkColor_DEFINED
#define SkColor_DEFINED

// Colours: SkColor is unpremultiplied 8-bit ARGB packed in 32 bits
// (0xAARRGGBB); SkRGBA4f<> holds four floats, unpremultiplied (SkColor4f) or
// premultiplied (SkPMColor4f). Plain values.

#include <cstdint>

#include "include/core/SkAlphaType.h"
#include "include/core/SkScalar.h"
#include "include/core/SkTypes.h"
#include "include/private/SkRGBA4f.h"

typedef uint8_t SkAlpha;
typedef uint32_t SkColor;
// A premultiplied colour in the byte order of kN32 (B, G, R, A in memory).
typedef uint32_t SkPMColor;

static constexpr inline SkColor SkColorSetARGB(unsigned a, unsigned r, unsigned g, unsigned b) {
  return (a << 24) | (r << 16) | (g << 8) | (b << 0);
}
#define SkColorSetRGB(r, g, b) SkColorSetARGB(0xFF, r, g, b)
#define SkColorGetA(color) (((color) >> 24) & 0xFF)
#define SkColorGetR(color) (((color) >> 16) & 0xFF)
#define SkColorGetG(color) (((color) >> 8) & 0xFF)
#define SkColorGetB(color) (((color) >> 0) & 0xFF)

[[nodiscard]] static constexpr inline SkColor SkColorSetA(SkColor c, unsigned a) {
  return (c & 0x00FFFFFF) | (a << 24);
}

constexpr SkAlpha SK_AlphaTRANSPARENT = 0x00;
constexpr SkAlpha SK_AlphaOPAQUE = 0xFF;
constexpr SkColor SK_ColorTRANSPARENT = SkColorSetARGB(0x00, 0x00, 0x00, 0x00);
constexpr SkColor SK_ColorBLACK = SkColorSetARGB(0xFF, 0x00, 0x00, 0x00);
constexpr SkColor SK_ColorDKGRAY = SkColorSetARGB(0xFF, 0x44, 0x44, 0x44);
constexpr SkColor SK_ColorGRAY = SkColorSetARGB(0xFF, 0x88, 0x88, 0x88);
constexpr SkColor SK_ColorLTGRAY = SkColorSetARGB(0xFF, 0xCC, 0xCC, 0xCC);
constexpr SkColor SK_ColorWHITE = SkColorSetARGB(0xFF, 0xFF, 0xFF, 0xFF);
constexpr SkColor SK_ColorRED = SkColorSetARGB(0xFF, 0xFF, 0x00, 0x00);
constexpr SkColor SK_ColorGREEN = SkColorSetARGB(0xFF, 0x00, 0xFF, 0x00);
constexpr SkColor SK_ColorBLUE = SkColorSetARGB(0xFF, 0x00, 0x00, 0xFF);
constexpr SkColor SK_ColorYELLOW = SkColorSetARGB(0xFF, 0xFF, 0xFF, 0x00);
constexpr SkColor SK_ColorCYAN = SkColorSetARGB(0xFF, 0x00, 0xFF, 0xFF);
constexpr SkColor SK_ColorMAGENTA = SkColorSetARGB(0xFF, 0xFF, 0x00, 0xFF);

// RGB to HSV: hue in [0, 360), saturation and value in [0, 1].
void SkRGBToHSV(unsigned red, unsigned green, unsigned blue, SkScalar hsv[3]);
static inline void SkColorToHSV(SkColor color, SkScalar hsv[3]) {
  SkRGBToHSV(SkColorGetR(color), SkColorGetG(color), SkColorGetB(color), hsv);
}
SkColor SkHSVToColor(unsigned alpha, const SkScalar hsv[3]);
static inline SkColor SkHSVToColor(const SkScalar hsv[3]) {
  return SkHSVToColor(0xFF, hsv);
}

// Premultiplies an unpremultiplied colour into kN32 byte order.
SkPMColor SkPreMultiplyARGB(unsigned a, unsigned r, unsigned g, unsigned b);
SkPMColor SkPreMultiplyColor(SkColor c);

using SkColor4f = SkRGBA4f<kUnpremul_SkAlphaType>;
using SkPMColor4f = SkRGBA4f<kPremul_SkAlphaType>;

namespace SkColors {
constexpr SkColor4f kTransparent = {0, 0, 0, 0};
constexpr SkColor4f kBlack = {0, 0, 0, 1};
constexpr SkColor4f kDkGray = {0.25f, 0.25f, 0.25f, 1};
constexpr SkColor4f kGray = {0.50f, 0.50f, 0.50f, 1};
constexpr SkColor4f kLtGray = {0.75f, 0.75f, 0.75f, 1};
constexpr SkColor4f kWhite = {1, 1, 1, 1};
constexpr SkColor4f kRed = {1, 0, 0, 1};
constexpr SkColor4f kGreen = {0, 1, 0, 1};
constexpr SkColor4f kBlue = {0, 0, 1, 1};
constexpr SkColor4f kYellow = {1, 1, 0, 1};
constexpr SkColor4f kCyan = {0, 1, 1, 1};
constexpr SkColor4f kMagenta = {1, 0, 1, 1};
}  // namespace SkColors

#endif  // SkColor_DEFINED
