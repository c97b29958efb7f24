// Copyright Orvo Studio authors.
#include "src/shaders/SkShaderBase.h"

#include "src/shaders/SkLocalMatrixShader.h"

SkShaderContext::SkShaderContext(const SkMatrix& parentToDevice) {
  if (!parentToDevice.invert(&fDeviceToParent)) {
    // Callers check invertibility before making a context; a singular
    // matrix here maps everything to the origin rather than to garbage.
    fDeviceToParent.setScale(0, 0);
  }
}

void SkShaderContext::shadeSpan(int x, int y, SkPMColor4f* dst, int count) const {
  for (int i = 0; i < count; ++i) {
    dst[i] = this->evalAt(fDeviceToParent.mapXY(x + i + 0.5f, y + 0.5f));
  }
}

bool SkShaderContext::shadeSpanN32(int, int, uint32_t*, int) const {
  return false;
}

SkImage* SkShader::isAImage(SkMatrix* localMatrix, SkTileMode xy[2]) const {
  return as_SB(this)->onIsAImage(localMatrix, xy);
}

sk_sp<SkShader> SkShader::makeWithLocalMatrix(const SkMatrix& localMatrix) const {
  if (localMatrix.isIdentity())
    return sk_ref_sp(const_cast<SkShader*>(this));
  return sk_make_sp<SkLocalMatrixShader>(sk_ref_sp(const_cast<SkShader*>(this)), localMatrix);
}
