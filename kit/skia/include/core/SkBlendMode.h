// Copyright Orvo Studio authors.
#ifndef SkBlendMode_DEFINED
#define SkBlendMode_DEFINED

// How a source colour combines with the destination. The Porter-Duff modes
// come first, then the separable and the non-separable (HSL) modes of the
// W3C compositing rules, all on premultiplied colour.
enum class SkBlendMode {
  kClear,     // r = 0
  kSrc,       // r = s
  kDst,       // r = d
  kSrcOver,   // r = s + (1-sa)*d
  kDstOver,   // r = d + (1-da)*s
  kSrcIn,     // r = s * da
  kDstIn,     // r = d * sa
  kSrcOut,    // r = s * (1-da)
  kDstOut,    // r = d * (1-sa)
  kSrcATop,   // r = s*da + d*(1-sa)
  kDstATop,   // r = d*sa + s*(1-da)
  kXor,       // r = s*(1-da) + d*(1-sa)
  kPlus,      // r = min(s + d, 1)
  kModulate,  // r = s*d
  kScreen,    // r = s + d - s*d
  kOverlay,
  kDarken,
  kLighten,
  kColorDodge,
  kColorBurn,
  kHardLight,
  kSoftLight,
  kDifference,
  kExclusion,
  kMultiply,
  kHue,
  kSaturation,
  kColor,
  kLuminosity,
  kLastCoeffMode = kScreen,
  kLastSeparableMode = kMultiply,
  kLastMode = kLuminosity,
};

static constexpr int kSkBlendModeCount = static_cast<int>(SkBlendMode::kLastMode) + 1;

// The mode's name ("SrcOver", "Hue", ...).
const char* SkBlendMode_Name(SkBlendMode blendMode);

#endif  // SkBlendMode_DEFINED
