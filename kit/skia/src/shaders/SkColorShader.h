// Copyright Orvo Studio authors.
#ifndef SkColorShader_DEFINED
#define SkColorShader_DEFINED

// One colour everywhere (transparent for the empty shader).

#include "src/shaders/SkShaderBase.h"

class SkColorShader final : public SkShaderBase {
 public:
  // `color` is unpremultiplied in `colorSpace` (null: sRGB).
  SkColorShader(const SkColor4f& color, sk_sp<SkColorSpace> colorSpace);

  std::unique_ptr<SkShaderContext> makeContext(const SkShaderContextRec& rec) const override;
  bool isOpaque() const override { return fColor.fA >= 1; }
  bool isConstant(SkPMColor4f* color) const override;

 private:
  SkColor4f fColor;
  sk_sp<SkColorSpace> fColorSpace;
};

#endif  // SkColorShader_DEFINED
