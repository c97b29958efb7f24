// Copyright Orvo Studio authors.
#ifndef SkSGRadialGradient_DEFINED
#define SkSGRadialGradient_DEFINED

// A two-point conical gradient from the start circle to the end circle
// (a plain radial gradient when the start radius is 0 and both centres
// coincide).

#include "modules/sksg/include/SkSGGradient.h"

namespace sksg {

class RadialGradient final : public Gradient {
 public:
  static sk_sp<RadialGradient> Make() { return sk_sp<RadialGradient>(new RadialGradient()); }
  SG_ATTRIBUTE(StartCenter, SkPoint, fStartCenter)
  SG_ATTRIBUTE(EndCenter, SkPoint, fEndCenter)
  SG_ATTRIBUTE(StartRadius, SkScalar, fStartRadius)
  SG_ATTRIBUTE(EndRadius, SkScalar, fEndRadius)

 protected:
  sk_sp<SkShader> onMakeShader(const std::vector<SkColor4f>& colors,
                               const std::vector<SkScalar>& positions) const override;

 private:
  RadialGradient() = default;
  SkPoint fStartCenter = {0, 0};
  SkPoint fEndCenter = {0, 0};
  SkScalar fStartRadius = 0;
  SkScalar fEndRadius = 0;
};

}  // namespace sksg

#endif  // SkSGRadialGradient_DEFINED
