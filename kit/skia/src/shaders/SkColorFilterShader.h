// Copyright Orvo Studio authors.
#ifndef SkColorFilterShader_DEFINED
#define SkColorFilterShader_DEFINED

// A shader whose colours pass through a colour filter.

#include "include/core/SkColorFilter.h"
#include "src/shaders/SkShaderBase.h"

class SkColorFilterShader final : public SkShaderBase {
 public:
  SkColorFilterShader(sk_sp<SkShader> shader, sk_sp<SkColorFilter> filter)
      : fShader(std::move(shader)), fFilter(std::move(filter)) {}
  std::unique_ptr<SkShaderContext> makeContext(const SkShaderContextRec& rec) const override;

 private:
  sk_sp<SkShader> fShader;
  sk_sp<SkColorFilter> fFilter;
};

#endif  // SkColorFilterShader_DEFINED
