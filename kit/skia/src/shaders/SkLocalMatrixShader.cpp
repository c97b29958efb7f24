// Copyright Orvo Studio authors.
#include "src/shaders/SkLocalMatrixShader.h"

namespace {

class LocalMatrixContext final : public SkShaderContext {
 public:
  LocalMatrixContext(const SkMatrix& parentToDevice,
                     const SkMatrix& parentToLocal,
                     std::unique_ptr<SkShaderContext> proxy)
      : SkShaderContext(parentToDevice), fParentToLocal(parentToLocal), fProxy(std::move(proxy)) {}

  void shadeSpan(int x, int y, SkPMColor4f* dst, int count) const override {
    fProxy->shadeSpan(x, y, dst, count);
  }
  SkPMColor4f evalAt(SkPoint parentPoint) const override {
    return fProxy->evalAt(fParentToLocal.mapPoint(parentPoint));
  }
  bool shadeSpanN32(int x, int y, uint32_t* dst, int count) const override {
    return fProxy->shadeSpanN32(x, y, dst, count);
  }
  bool hasN32Path() const override { return fProxy->hasN32Path(); }

 private:
  SkMatrix fParentToLocal;
  std::unique_ptr<SkShaderContext> fProxy;
};

}  // namespace

std::unique_ptr<SkShaderContext> SkLocalMatrixShader::makeContext(
    const SkShaderContextRec& rec) const {
  SkMatrix parentToLocal;
  if (!fLocalMatrix.invert(&parentToLocal))
    return nullptr;
  SkShaderContextRec inner = rec;
  inner.fMatrix = SkMatrix::Concat(rec.fMatrix, fLocalMatrix);
  std::unique_ptr<SkShaderContext> proxy = as_SB(fProxy)->makeContext(inner);
  if (!proxy)
    return nullptr;
  return std::make_unique<LocalMatrixContext>(rec.fMatrix, parentToLocal, std::move(proxy));
}

SkImage* SkLocalMatrixShader::onIsAImage(SkMatrix* localMatrix, SkTileMode xy[2]) const {
  SkMatrix inner;
  SkImage* image = as_SB(fProxy)->onIsAImage(&inner, xy);
  if (image && localMatrix)
    *localMatrix = SkMatrix::Concat(fLocalMatrix, inner);
  return image;
}
