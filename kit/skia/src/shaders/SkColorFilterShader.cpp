// Copyright Orvo Studio authors.
#include "src/shaders/SkColorFilterShader.h"

#include "src/core/SkColorFilterBase.h"

namespace {
class FilterContext final : public SkShaderContext {
 public:
  FilterContext(const SkMatrix& m,
                std::unique_ptr<SkShaderContext> inner,
                const SkColorFilter* filter,
                const SkColorSpace* dstCS)
      : SkShaderContext(m), fInner(std::move(inner)), fFilter(filter), fDstCS(dstCS) {}
  SkPMColor4f evalAt(SkPoint p) const override {
    return as_CFB(fFilter)->filterColor(fInner->evalAt(p), fDstCS);
  }
  void shadeSpan(int x, int y, SkPMColor4f* dst, int count) const override {
    fInner->shadeSpan(x, y, dst, count);
    as_CFB(fFilter)->filterSpan(dst, count, fDstCS);
  }

 private:
  std::unique_ptr<SkShaderContext> fInner;
  const SkColorFilter* fFilter;
  const SkColorSpace* fDstCS;
};
}  // namespace

std::unique_ptr<SkShaderContext> SkColorFilterShader::makeContext(
    const SkShaderContextRec& rec) const {
  auto inner = as_SB(fShader)->makeContext(rec);
  if (!inner)
    return nullptr;
  return std::make_unique<FilterContext>(rec.fMatrix, std::move(inner), fFilter.get(),
                                         rec.fDstColorSpace);
}

sk_sp<SkShader> SkShader::makeWithColorFilter(sk_sp<SkColorFilter> filter) const {
  sk_sp<SkShader> self = sk_ref_sp(const_cast<SkShader*>(this));
  if (!filter)
    return self;
  return sk_make_sp<SkColorFilterShader>(std::move(self), std::move(filter));
}
