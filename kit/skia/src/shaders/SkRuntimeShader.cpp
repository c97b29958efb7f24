// Copyright Orvo Studio authors.
#include "include/effects/SkRuntimeKernel.h"
#include "src/effects/SkRuntimeEffectObjects.h"
#include "src/effects/SkRuntimeKernelContextImpl.h"
#include "src/shaders/SkShaderBase.h"

namespace {

// A shader whose colour at each point is its kernel's result.
class SkRuntimeShader final : public SkShaderBase {
 public:
  SkRuntimeShader(sk_sp<const SkRuntimeEffect> effect,
                  sk_sp<const SkData> uniforms,
                  std::vector<SkRuntimeEffect::ChildPtr> children)
      : fEffect(std::move(effect)),
        fUniforms(std::move(uniforms)),
        fChildren(std::move(children)) {}

  std::unique_ptr<SkShaderContext> makeContext(const SkShaderContextRec& rec) const override {
    SkMatrix unused;
    if (!rec.fMatrix.invert(&unused))
      return nullptr;
    return std::make_unique<Context>(rec, *this);
  }

 private:
  class Context final : public SkShaderContext {
   public:
    Context(const SkShaderContextRec& rec, const SkRuntimeShader& shader)
        : SkShaderContext(rec.fMatrix),
          fKernel(shader.fEffect->kernel()),
          fKernelContext(*shader.fEffect,
                         shader.fUniforms,
                         shader.fChildren,
                         &rec,
                         rec.fDstColorSpace) {}
    SkPMColor4f evalAt(SkPoint p) const override { return fKernel.shader(fKernelContext, p); }

   private:
    const SkRuntimeKernel& fKernel;
    SkRuntimeKernelContextImpl fKernelContext;
  };

  sk_sp<const SkRuntimeEffect> fEffect;
  sk_sp<const SkData> fUniforms;
  std::vector<SkRuntimeEffect::ChildPtr> fChildren;
};

}  // namespace

sk_sp<SkShader> SkMakeRuntimeShader(sk_sp<const SkRuntimeEffect> effect,
                                    sk_sp<const SkData> uniforms,
                                    std::vector<SkRuntimeEffect::ChildPtr> children) {
  return sk_make_sp<SkRuntimeShader>(std::move(effect), std::move(uniforms), std::move(children));
}
