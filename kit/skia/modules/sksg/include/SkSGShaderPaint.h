// Copyright Orvo Studio authors.
#ifndef SkSGShaderPaint_DEFINED
#define SkSGShaderPaint_DEFINED

// A paint that colours with a shader node.

#include "modules/sksg/include/SkSGPaintNode.h"
#include "modules/sksg/include/SkSGShader.h"

namespace sksg {

class ShaderPaint final : public PaintNode {
 public:
  static sk_sp<ShaderPaint> Make(sk_sp<Shader> shader);
  ~ShaderPaint() override;

 protected:
  SkRect onRevalidate(InvalidationController* ic, const SkMatrix& ctm) override;
  void onApplyToPaint(SkPaint* paint) const override;

 private:
  explicit ShaderPaint(sk_sp<Shader> shader);
  sk_sp<Shader> fShader;
};

}  // namespace sksg

#endif  // SkSGShaderPaint_DEFINED
