// Copyright Orvo Studio authors.
#ifndef SkShader_DEFINED
#define SkShader_DEFINED

// Produces a colour for every point of the plane: images, gradients,
// pictures, runtime effects, solid colours and their compositions.
// Immutable and shareable across threads.

#include "include/core/SkBlendMode.h"
#include "include/core/SkColor.h"
#include "include/core/SkColorSpace.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkTileMode.h"

class SkColorFilter;
class SkImage;

class SK_API SkShader : public SkRefCnt {
 public:
  // True when every colour this shader produces is opaque.
  virtual bool isOpaque() const { return false; }
  // The image and its tiling when this is an image shader, else null.
  SkImage* isAImage(SkMatrix* localMatrix, SkTileMode xy[2]) const;
  bool isAImage() const { return this->isAImage(nullptr, nullptr) != nullptr; }

  // A shader that applies `localMatrix` before this one's own.
  sk_sp<SkShader> makeWithLocalMatrix(const SkMatrix& localMatrix) const;
  // A shader whose colours pass through `filter`.
  sk_sp<SkShader> makeWithColorFilter(sk_sp<SkColorFilter> filter) const;

 protected:
  SkShader() = default;
};

namespace SkShaders {
sk_sp<SkShader> Empty();
sk_sp<SkShader> Color(SkColor color);
sk_sp<SkShader> Color(const SkColor4f& color, sk_sp<SkColorSpace> space);
sk_sp<SkShader> Blend(SkBlendMode mode, sk_sp<SkShader> dst, sk_sp<SkShader> src);
sk_sp<SkShader> Blend(sk_sp<class SkBlender> blender, sk_sp<SkShader> dst, sk_sp<SkShader> src);
}  // namespace SkShaders

#endif  // SkShader_DEFINED
