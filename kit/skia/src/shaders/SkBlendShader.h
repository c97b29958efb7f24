// Copyright Orvo Studio authors.
#ifndef SkBlendShader_DEFINED
#define SkBlendShader_DEFINED

// Two shaders combined by a blender: `src` blended onto `dst`.

#include "include/core/SkBlender.h"
#include "src/shaders/SkShaderBase.h"

class SkBlendShader final : public SkShaderBase {
 public:
  SkBlendShader(sk_sp<SkBlender> blender, sk_sp<SkShader> dst, sk_sp<SkShader> src)
      : fBlender(std::move(blender)), fDst(std::move(dst)), fSrc(std::move(src)) {}
  std::unique_ptr<SkShaderContext> makeContext(const SkShaderContextRec& rec) const override;

 private:
  sk_sp<SkBlender> fBlender;
  sk_sp<SkShader> fDst, fSrc;
};

#endif  // SkBlendShader_DEFINED
