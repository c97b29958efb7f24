// Copyright Orvo Studio authors.
#ifndef SkLocalMatrixShader_DEFINED
#define SkLocalMatrixShader_DEFINED

// A shader seen through a local matrix: the wrapped shader's space is mapped
// by `localMatrix` into this shader's parent space.

#include "src/shaders/SkShaderBase.h"

class SkLocalMatrixShader final : public SkShaderBase {
 public:
  SkLocalMatrixShader(sk_sp<SkShader> proxy, const SkMatrix& localMatrix)
      : fProxy(std::move(proxy)), fLocalMatrix(localMatrix) {}

  std::unique_ptr<SkShaderContext> makeContext(const SkShaderContextRec& rec) const override;
  bool isOpaque() const override { return fProxy->isOpaque(); }
  bool isConstant(SkPMColor4f* color) const override { return as_SB(fProxy)->isConstant(color); }
  SkImage* onIsAImage(SkMatrix* localMatrix, SkTileMode xy[2]) const override;

 private:
  sk_sp<SkShader> fProxy;
  SkMatrix fLocalMatrix;
};

#endif  // SkLocalMatrixShader_DEFINED
