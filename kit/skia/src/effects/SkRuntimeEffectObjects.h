// Copyright Orvo Studio authors.
#ifndef SkRuntimeEffectObjects_DEFINED
#define SkRuntimeEffectObjects_DEFINED

// Factories of the shader, colour filter and blender that run a runtime
// effect's kernel (each defined beside its class).

#include <vector>

#include "include/effects/SkRuntimeEffect.h"

sk_sp<SkShader> SkMakeRuntimeShader(sk_sp<const SkRuntimeEffect> effect,
                                    sk_sp<const SkData> uniforms,
                                    std::vector<SkRuntimeEffect::ChildPtr> children);
sk_sp<SkColorFilter> SkMakeRuntimeColorFilter(sk_sp<const SkRuntimeEffect> effect,
                                              sk_sp<const SkData> uniforms,
                                              std::vector<SkRuntimeEffect::ChildPtr> children);
sk_sp<SkBlender> SkMakeRuntimeBlender(sk_sp<const SkRuntimeEffect> effect,
                                      sk_sp<const SkData> uniforms,
                                      std::vector<SkRuntimeEffect::ChildPtr> children);

#endif  // SkRuntimeEffectObjects_DEFINED
