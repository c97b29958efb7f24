// Copyright Orvo Studio authors.
#include "modules/sksg/include/SkSGGradient.h"

#include "include/effects/SkGradientShader.h"

namespace sksg {

sk_sp<SkShader> Gradient::onRevalidateShader() {
  if (fColorStops.empty())
    return nullptr;
  std::vector<SkColor4f> colors;
  std::vector<SkScalar> positions;
  for (const ColorStop& stop : fColorStops) {
    colors.push_back(stop.fColor);
    positions.push_back(stop.fPosition);
  }
  return this->onMakeShader(colors, positions);
}

sk_sp<SkShader> LinearGradient::onMakeShader(const std::vector<SkColor4f>& colors,
                                             const std::vector<SkScalar>& positions) const {
  const SkPoint pts[2] = {fStartPoint, fEndPoint};
  return SkGradientShader::MakeLinear(pts, colors.data(), nullptr, positions.data(),
                                      static_cast<int>(colors.size()), this->getTileMode());
}

sk_sp<SkShader> RadialGradient::onMakeShader(const std::vector<SkColor4f>& colors,
                                             const std::vector<SkScalar>& positions) const {
  if (fStartRadius <= 0 && fStartCenter == fEndCenter) {
    return SkGradientShader::MakeRadial(fEndCenter, fEndRadius, colors.data(), nullptr,
                                        positions.data(), static_cast<int>(colors.size()),
                                        this->getTileMode());
  }
  return SkGradientShader::MakeTwoPointConical(
      fStartCenter, fStartRadius, fEndCenter, fEndRadius, colors.data(), nullptr, positions.data(),
      static_cast<int>(colors.size()), this->getTileMode());
}

}  // namespace sksg
