// Copyright Orvo Studio authors.
#ifndef SkRuntimeEffectBuilder_DEFINED
#define SkRuntimeEffectBuilder_DEFINED

// Collects uniform values and children for a runtime effect by name. A
// uniform is written only when the value's size equals the uniform's; a
// name the effect does not declare gives an entry whose fVar (or fChild) is
// null and ignores assignments.

#include <cstring>
#include <vector>

#include "include/effects/SkRuntimeEffect.h"

class SK_API SkRuntimeEffectBuilder {
 public:
  explicit SkRuntimeEffectBuilder(sk_sp<SkRuntimeEffect> effect);
  SkRuntimeEffectBuilder(sk_sp<SkRuntimeEffect> effect, sk_sp<SkData> uniforms);

  struct BuilderUniform {
    template <typename T>
    BuilderUniform& operator=(const T& val) {
      this->write(&val, sizeof(T));
      return *this;
    }
    template <typename T>
    bool set(const T val[], int count) {
      return this->write(val, sizeof(T) * static_cast<size_t>(count));
    }
    bool write(const void* data, size_t size);

    SkRuntimeEffectBuilder* fOwner;
    const SkRuntimeEffect::Uniform* fVar;
  };

  struct BuilderChild {
    BuilderChild& operator=(sk_sp<SkShader> shader);
    BuilderChild& operator=(sk_sp<SkColorFilter> colorFilter);
    BuilderChild& operator=(sk_sp<SkBlender> blender);
    BuilderChild& operator=(std::nullptr_t);

    SkRuntimeEffectBuilder* fOwner;
    const SkRuntimeEffect::Child* fChild;
  };

  const SkRuntimeEffect* effect() const { return fEffect.get(); }
  BuilderUniform uniform(std::string_view name) { return {this, fEffect->findUniform(name)}; }
  BuilderChild child(std::string_view name) { return {this, fEffect->findChild(name)}; }
  sk_sp<const SkData> uniforms() const { return fUniforms; }
  SkSpan<const SkRuntimeEffect::ChildPtr> children() const {
    return SkSpan<const SkRuntimeEffect::ChildPtr>(fChildren.data(), fChildren.size());
  }

 protected:
  uint8_t* writableUniformData();

  sk_sp<SkRuntimeEffect> fEffect;
  sk_sp<SkData> fUniforms;
  std::vector<SkRuntimeEffect::ChildPtr> fChildren;
};

class SK_API SkRuntimeShaderBuilder : public SkRuntimeEffectBuilder {
 public:
  explicit SkRuntimeShaderBuilder(sk_sp<SkRuntimeEffect> effect)
      : SkRuntimeEffectBuilder(std::move(effect)) {}
  sk_sp<SkShader> makeShader(const SkMatrix* localMatrix = nullptr) const;
};

class SK_API SkRuntimeColorFilterBuilder : public SkRuntimeEffectBuilder {
 public:
  explicit SkRuntimeColorFilterBuilder(sk_sp<SkRuntimeEffect> effect)
      : SkRuntimeEffectBuilder(std::move(effect)) {}
  sk_sp<SkColorFilter> makeColorFilter() const;
};

class SK_API SkRuntimeBlendBuilder : public SkRuntimeEffectBuilder {
 public:
  explicit SkRuntimeBlendBuilder(sk_sp<SkRuntimeEffect> effect)
      : SkRuntimeEffectBuilder(std::move(effect)) {}
  sk_sp<SkBlender> makeBlender() const;
};

#endif  // SkRuntimeEffectBuilder_DEFINED
