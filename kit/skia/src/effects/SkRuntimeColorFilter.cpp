// Copyright Orvo Studio authors.
#include "include/effects/SkRuntimeKernel.h"
#include "src/core/SkColorFilterBase.h"
#include "src/effects/SkRuntimeEffectObjects.h"
#include "src/effects/SkRuntimeKernelContextImpl.h"

namespace {

// A colour filter whose result for each colour is its kernel's.
class SkRuntimeColorFilter final : public SkColorFilterBase {
 public:
  SkRuntimeColorFilter(sk_sp<const SkRuntimeEffect> effect,
                       sk_sp<const SkData> uniforms,
                       std::vector<SkRuntimeEffect::ChildPtr> children)
      : fEffect(std::move(effect)),
        fUniforms(std::move(uniforms)),
        fChildren(std::move(children)) {}

  void filterSpan(SkPMColor4f* colors, int count, const SkColorSpace* dstCS) const override {
    SkRuntimeKernelContextImpl context(*fEffect, fUniforms, fChildren, nullptr, dstCS);
    const SkRuntimeKernel& kernel = fEffect->kernel();
    for (int i = 0; i < count; ++i)
      colors[i] = kernel.colorFilter(context, colors[i]);
  }

 private:
  sk_sp<const SkRuntimeEffect> fEffect;
  sk_sp<const SkData> fUniforms;
  std::vector<SkRuntimeEffect::ChildPtr> fChildren;
};

}  // namespace

sk_sp<SkColorFilter> SkMakeRuntimeColorFilter(sk_sp<const SkRuntimeEffect> effect,
                                              sk_sp<const SkData> uniforms,
                                              std::vector<SkRuntimeEffect::ChildPtr> children) {
  return sk_make_sp<SkRuntimeColorFilter>(std::move(effect), std::move(uniforms),
                                          std::move(children));
}
