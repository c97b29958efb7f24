// Copyright Orvo Studio authors.
#ifndef SkBlendModeBlender_DEFINED
#define SkBlendModeBlender_DEFINED

// The blender of one blend mode. One shared instance per mode.

#include "src/core/SkBlenderBase.h"

class SkBlendModeBlender final : public SkBlenderBase {
 public:
  explicit SkBlendModeBlender(SkBlendMode mode) : fMode(mode) {}
  std::optional<SkBlendMode> asBlendMode() const override { return fMode; }
  void blendSpan(const SkPMColor4f* src, SkPMColor4f* dst, int count) const override;
  SkBlendMode mode() const { return fMode; }

 private:
  const SkBlendMode fMode;
};

#endif  // SkBlendModeBlender_DEFINED
