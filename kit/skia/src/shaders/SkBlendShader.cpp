// Copyright Orvo Studio authors.
#include "src/shaders/SkBlendShader.h"

#include <vector>

#include "src/core/SkBlenderBase.h"

namespace {
class BlendContext final : public SkShaderContext {
 public:
  BlendContext(const SkMatrix& m,
               const SkBlender* blender,
               std::unique_ptr<SkShaderContext> dst,
               std::unique_ptr<SkShaderContext> src)
      : SkShaderContext(m), fBlender(blender), fDst(std::move(dst)), fSrc(std::move(src)) {}
  SkPMColor4f evalAt(SkPoint p) const override {
    SkPMColor4f s = fSrc->evalAt(p), d = fDst->evalAt(p);
    as_BB(fBlender)->blendSpan(&s, &d, 1);
    return d;
  }
  void shadeSpan(int x, int y, SkPMColor4f* dst, int count) const override {
    std::vector<SkPMColor4f> src(static_cast<size_t>(count));
    fDst->shadeSpan(x, y, dst, count);
    fSrc->shadeSpan(x, y, src.data(), count);
    as_BB(fBlender)->blendSpan(src.data(), dst, count);
  }

 private:
  const SkBlender* fBlender;
  std::unique_ptr<SkShaderContext> fDst, fSrc;
};
}  // namespace

std::unique_ptr<SkShaderContext> SkBlendShader::makeContext(const SkShaderContextRec& rec) const {
  auto dst = as_SB(fDst)->makeContext(rec);
  auto src = as_SB(fSrc)->makeContext(rec);
  if (!dst || !src)
    return nullptr;
  return std::make_unique<BlendContext>(rec.fMatrix, fBlender.get(), std::move(dst),
                                        std::move(src));
}

namespace SkShaders {

sk_sp<SkShader> Blend(SkBlendMode mode, sk_sp<SkShader> dst, sk_sp<SkShader> src) {
  return Blend(SkBlender::Mode(mode), std::move(dst), std::move(src));
}

sk_sp<SkShader> Blend(sk_sp<SkBlender> blender, sk_sp<SkShader> dst, sk_sp<SkShader> src) {
  if (!dst || !src)
    return nullptr;
  if (!blender)
    blender = SkBlender::Mode(SkBlendMode::kSrcOver);
  return sk_make_sp<SkBlendShader>(std::move(blender), std::move(dst), std::move(src));
}

}  // namespace SkShaders
