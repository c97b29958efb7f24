// Copyright Orvo Studio authors.
#ifndef SkRuntimeKernelContextImpl_DEFINED
#define SkRuntimeKernelContextImpl_DEFINED

// The context a runtime effect gives its kernel for one draw: the uniform
// block, per-uniform offsets, and the children ready for evaluation
// (shader children as contexts bound to the draw). Immutable once built;
// kernels may use it from several threads.

#include <memory>
#include <vector>

#include "include/effects/SkRuntimeKernel.h"
#include "src/shaders/SkShaderBase.h"

class SkRuntimeKernelContextImpl final : public SkRuntimeKernelContext {
 public:
  // `children` in declaration order; shader children get contexts from
  // `rec` (null rec: shader children evaluate to transparent).
  SkRuntimeKernelContextImpl(const SkRuntimeEffect& effect,
                             sk_sp<const SkData> uniforms,
                             const std::vector<SkRuntimeEffect::ChildPtr>& children,
                             const SkShaderContextRec* rec,
                             const SkColorSpace* dstCS);

  const float* floats(int index) const override;
  const int32_t* ints(int index) const override;
  SkPMColor4f evalShader(int child, SkPoint localPoint) const override;
  SkPMColor4f evalColorFilter(int child, SkPMColor4f color) const override;
  SkPMColor4f evalBlender(int child, SkPMColor4f src, SkPMColor4f dst) const override;

 private:
  sk_sp<const SkData> fUniforms;
  std::vector<size_t> fOffsets;
  std::vector<std::unique_ptr<SkShaderContext>> fShaders;
  std::vector<sk_sp<SkColorFilter>> fColorFilters;
  std::vector<sk_sp<SkBlender>> fBlenders;
  const SkColorSpace* fDstCS;
};

#endif  // SkRuntimeKernelContextImpl_DEFINED
