// Copyright Orvo Studio authors.
#ifndef SkGradientShaderBase_DEFINED
#define SkGradientShaderBase_DEFINED

// Common machinery of the gradients: sanitised stops, the colour lookup at
// a parameter t, tiling; subclasses map a point of the gradient's space to
// t (NaN where the gradient is undefined, drawn transparent).

#include <vector>

#include "include/effects/SkGradientShader.h"
#include "src/shaders/SkShaderBase.h"

class SkGradientShaderBase : public SkShaderBase {
 public:
  struct Descriptor {
    std::vector<SkColor4f> colors;
    sk_sp<SkColorSpace> colorSpace;
    std::vector<float> positions;  // empty: even spacing
    SkTileMode tileMode = SkTileMode::kClamp;
    SkGradientShader::Interpolation interpolation;
  };

  explicit SkGradientShaderBase(const Descriptor& desc);

  std::unique_ptr<SkShaderContext> makeContext(const SkShaderContextRec& rec) const override;
  bool isOpaque() const override;

  // The gradient parameter at a point of the gradient's own space.
  virtual float parameterAt(SkPoint p) const = 0;

  // Premultiplied colour for parameter t, in the given stop colours.
  SkPMColor4f colorAt(float t, const std::vector<SkColor4f>& colors) const;

 private:
  std::vector<SkColor4f> fColors;
  sk_sp<SkColorSpace> fColorSpace;
  std::vector<float> fPositions;
  SkTileMode fTileMode;
  bool fInPremul;
};

#endif  // SkGradientShaderBase_DEFINED
