// Copyright Orvo Studio authors.
#include "include/effects/SkRuntimeKernel.h"
#include "src/core/SkBlenderBase.h"
#include "src/effects/SkRuntimeEffectObjects.h"
#include "src/effects/SkRuntimeKernelContextImpl.h"

namespace {

// A blender whose result for each pair is its kernel's.
class SkRuntimeBlender final : public SkBlenderBase {
 public:
  SkRuntimeBlender(sk_sp<const SkRuntimeEffect> effect,
                   sk_sp<const SkData> uniforms,
                   std::vector<SkRuntimeEffect::ChildPtr> children)
      : fEffect(std::move(effect)),
        fUniforms(std::move(uniforms)),
        fChildren(std::move(children)) {}

  void blendSpan(const SkPMColor4f* src, SkPMColor4f* dst, int count) const override {
    SkRuntimeKernelContextImpl context(*fEffect, fUniforms, fChildren, nullptr, nullptr);
    const SkRuntimeKernel& kernel = fEffect->kernel();
    for (int i = 0; i < count; ++i)
      dst[i] = kernel.blender(context, src[i], dst[i]);
  }

 private:
  sk_sp<const SkRuntimeEffect> fEffect;
  sk_sp<const SkData> fUniforms;
  std::vector<SkRuntimeEffect::ChildPtr> fChildren;
};

}  // namespace

sk_sp<SkBlender> SkMakeRuntimeBlender(sk_sp<const SkRuntimeEffect> effect,
                                      sk_sp<const SkData> uniforms,
                                      std::vector<SkRuntimeEffect::ChildPtr> children) {
  return sk_make_sp<SkRuntimeBlender>(std::move(effect), std::move(uniforms), std::move(children));
}
