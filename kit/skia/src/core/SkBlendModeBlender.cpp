// Copyright Orvo Studio authors.
#include "src/core/SkBlendModeBlender.h"

#include "src/core/SkBlendModeMath.h"

void SkBlendModeBlender::blendSpan(const SkPMColor4f* src, SkPMColor4f* dst, int count) const {
  SkBlendSpan(fMode, src, dst, count);
}

sk_sp<SkBlender> SkBlender::Mode(SkBlendMode mode) {
  static SkBlendModeBlender* const kBlenders[] = {
#define M(m) new SkBlendModeBlender(SkBlendMode::m)
      M(kClear),      M(kSrc),       M(kDst),        M(kSrcOver),   M(kDstOver),    M(kSrcIn),
      M(kDstIn),      M(kSrcOut),    M(kDstOut),     M(kSrcATop),   M(kDstATop),    M(kXor),
      M(kPlus),       M(kModulate),  M(kScreen),     M(kOverlay),   M(kDarken),     M(kLighten),
      M(kColorDodge), M(kColorBurn), M(kHardLight),  M(kSoftLight), M(kDifference), M(kExclusion),
      M(kMultiply),   M(kHue),       M(kSaturation), M(kColor),     M(kLuminosity),
#undef M
  };
  int index = static_cast<int>(mode);
  if (index < 0 || index >= kSkBlendModeCount)
    return nullptr;
  return sk_ref_sp(static_cast<SkBlender*>(kBlenders[index]));
}
