// Copyright Orvo Studio authors.
#ifndef SkSGLinearGradient_DEFINED
#define SkSGLinearGradient_DEFINED

// A gradient along the line from the start point to the end point.

#include "modules/sksg/include/SkSGGradient.h"

namespace sksg {

class LinearGradient final : public Gradient {
 public:
  static sk_sp<LinearGradient> Make() { return sk_sp<LinearGradient>(new LinearGradient()); }
  SG_ATTRIBUTE(StartPoint, SkPoint, fStartPoint)
  SG_ATTRIBUTE(EndPoint, SkPoint, fEndPoint)

 protected:
  sk_sp<SkShader> onMakeShader(const std::vector<SkColor4f>& colors,
                               const std::vector<SkScalar>& positions) const override;

 private:
  LinearGradient() = default;
  SkPoint fStartPoint = {0, 0};
  SkPoint fEndPoint = {0, 0};
};

}  // namespace sksg

#endif  // SkSGLinearGradient_DEFINED
