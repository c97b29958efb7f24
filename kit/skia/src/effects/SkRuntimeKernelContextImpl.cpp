// Copyright Orvo Studio authors.
#include "src/effects/SkRuntimeKernelContextImpl.h"

#include "src/core/SkBlenderBase.h"
#include "src/core/SkColorFilterBase.h"

namespace {
const float kZeros[16] = {};
}  // namespace

SkRuntimeKernelContextImpl::SkRuntimeKernelContextImpl(
    const SkRuntimeEffect& effect,
    sk_sp<const SkData> uniforms,
    const std::vector<SkRuntimeEffect::ChildPtr>& children,
    const SkShaderContextRec* rec,
    const SkColorSpace* dstCS)
    : fUniforms(std::move(uniforms)), fDstCS(dstCS) {
  for (const SkRuntimeEffect::Uniform& u : effect.uniforms())
    fOffsets.push_back(u.offset);
  size_t n = children.size();
  fShaders.resize(n);
  fColorFilters.resize(n);
  fBlenders.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const SkRuntimeEffect::ChildPtr& child = children[i];
    if (child.shader() && rec)
      fShaders[i] = as_SB(child.shader())->makeContext(*rec);
    if (child.colorFilter())
      fColorFilters[i] = sk_ref_sp(child.colorFilter());
    if (child.blender())
      fBlenders[i] = sk_ref_sp(child.blender());
  }
}

const float* SkRuntimeKernelContextImpl::floats(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= fOffsets.size() || !fUniforms)
    return kZeros;
  return reinterpret_cast<const float*>(fUniforms->bytes() + fOffsets[static_cast<size_t>(index)]);
}

const int32_t* SkRuntimeKernelContextImpl::ints(int index) const {
  return reinterpret_cast<const int32_t*>(this->floats(index));
}

SkPMColor4f SkRuntimeKernelContextImpl::evalShader(int child, SkPoint localPoint) const {
  if (child < 0 || static_cast<size_t>(child) >= fShaders.size() ||
      !fShaders[static_cast<size_t>(child)]) {
    return {0, 0, 0, 0};
  }
  return fShaders[static_cast<size_t>(child)]->evalAt(localPoint);
}

SkPMColor4f SkRuntimeKernelContextImpl::evalColorFilter(int child, SkPMColor4f color) const {
  if (child < 0 || static_cast<size_t>(child) >= fColorFilters.size() ||
      !fColorFilters[static_cast<size_t>(child)]) {
    return color;
  }
  return as_CFB(fColorFilters[static_cast<size_t>(child)])->filterColor(color, fDstCS);
}

SkPMColor4f SkRuntimeKernelContextImpl::evalBlender(int child,
                                                    SkPMColor4f src,
                                                    SkPMColor4f dst) const {
  if (child < 0 || static_cast<size_t>(child) >= fBlenders.size() ||
      !fBlenders[static_cast<size_t>(child)]) {
    return {0, 0, 0, 0};
  }
  as_BB(fBlenders[static_cast<size_t>(child)])->blendSpan(&src, &dst, 1);
  return dst;
}
