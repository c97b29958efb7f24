// Copyright Orvo Studio authors.
#include "src/shaders/SkColorShader.h"

#include "src/core/SkColorSpaceXformSteps.h"

namespace {
class ConstantContext final : public SkShaderContext {
 public:
  explicit ConstantContext(SkPMColor4f color) : SkShaderContext(SkMatrix::I()), fColor(color) {}
  SkPMColor4f evalAt(SkPoint) const override { return fColor; }
  void shadeSpan(int, int, SkPMColor4f* dst, int count) const override {
    std::fill(dst, dst + count, fColor);
  }

 private:
  SkPMColor4f fColor;
};
}  // namespace

SkColorShader::SkColorShader(const SkColor4f& color, sk_sp<SkColorSpace> colorSpace)
    : fColor(color.pinAlpha()), fColorSpace(std::move(colorSpace)) {}

bool SkColorShader::isConstant(SkPMColor4f* color) const {
  // Constant colours are reported in sRGB.
  SkColorSpaceXformSteps steps(fColorSpace.get(), kUnpremul_SkAlphaType, nullptr,
                               kPremul_SkAlphaType);
  *color = steps.apply(fColor.premul());
  return true;
}

std::unique_ptr<SkShaderContext> SkColorShader::makeContext(const SkShaderContextRec& rec) const {
  SkColorSpaceXformSteps steps(fColorSpace.get(), kUnpremul_SkAlphaType, rec.fDstColorSpace,
                               kPremul_SkAlphaType);
  return std::make_unique<ConstantContext>(steps.apply(fColor.premul()));
}

namespace SkShaders {

sk_sp<SkShader> Empty() {
  static SkShader* empty = new SkColorShader(SkColors::kTransparent, nullptr);
  return sk_ref_sp(empty);
}

sk_sp<SkShader> Color(SkColor color) {
  return sk_make_sp<SkColorShader>(SkColor4f::FromColor(color), nullptr);
}

sk_sp<SkShader> Color(const SkColor4f& color, sk_sp<SkColorSpace> space) {
  if (!std::isfinite(color.fR) || !std::isfinite(color.fG) || !std::isfinite(color.fB) ||
      !std::isfinite(color.fA)) {
    return nullptr;
  }
  return sk_make_sp<SkColorShader>(color, std::move(space));
}

}  // namespace SkShaders
