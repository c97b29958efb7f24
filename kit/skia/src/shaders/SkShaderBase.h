// Copyright Orvo Studio authors.
#ifndef SkShaderBase_DEFINED
#define SkShaderBase_DEFINED

// The drawing side of SkShader. A draw asks the shader for a context bound
// to the draw's matrix and destination colour space; the context then
// produces premultiplied colours for device pixels (sampled at pixel
// centres) or for arbitrary points of the shader's parent space (used by
// runtime effects that evaluate children).
// Threading: shaders are immutable; a context is immutable after creation
// and may be used from several threads at once (the row bands of one draw).

#include <memory>

#include "include/core/SkColor.h"
#include "include/core/SkColorSpace.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkShader.h"
#include "include/core/SkTileMode.h"

class SkImage;

struct SkShaderContextRec {
  // Maps the shader's parent space to device pixels.
  SkMatrix fMatrix;
  // Colours come out in this space (null: sRGB).
  const SkColorSpace* fDstColorSpace = nullptr;
  // The paint colour (premultiplied, destination space): alpha-only images
  // are tinted with it.
  SkPMColor4f fPaintColor = {0, 0, 0, 1};
};

class SkShaderContext {
 public:
  explicit SkShaderContext(const SkMatrix& parentToDevice);
  virtual ~SkShaderContext() = default;

  // Colours of device pixels (x + i + 0.5, y + 0.5), premultiplied, in the
  // destination colour space. The default maps each centre and calls evalAt.
  virtual void shadeSpan(int x, int y, SkPMColor4f* dst, int count) const;
  // The colour at a point of the parent space.
  virtual SkPMColor4f evalAt(SkPoint parentPoint) const = 0;
  // 8-bit premultiplied colours in kN32 byte order; false when this context
  // has no such fast path (the caller then uses shadeSpan).
  virtual bool shadeSpanN32(int x, int y, uint32_t* dst, int count) const;
  // True when shadeSpanN32 works for every span of this context.
  virtual bool hasN32Path() const { return false; }
  // The stored pixels that shadeSpanN32 would copy for this span, when the
  // span is exactly a run of them (an image drawn 1:1 at a whole-pixel
  // offset, inside its bounds); null otherwise. Lets a draw read the image's
  // rows in place instead of copying them first.
  virtual const uint32_t* spanPixelsN32(int x, int y, int count) const {
    (void)x;
    (void)y;
    (void)count;
    return nullptr;
  }

 protected:
  SkMatrix fDeviceToParent;  // inverse of the draw's matrix
};

class SkShaderBase : public SkShader {
 public:
  // Null when the shader draws nothing under this matrix (a singular local
  // matrix, an empty image...); the draw then draws nothing.
  virtual std::unique_ptr<SkShaderContext> makeContext(const SkShaderContextRec& rec) const = 0;
  // The one colour (premultiplied, sRGB) when the shader is constant.
  virtual bool isConstant(SkPMColor4f* color) const {
    (void)color;
    return false;
  }
  virtual SkImage* onIsAImage(SkMatrix* localMatrix, SkTileMode xy[2]) const {
    (void)localMatrix;
    (void)xy;
    return nullptr;
  }
};

inline SkShaderBase* as_SB(SkShader* shader) {
  return static_cast<SkShaderBase*>(shader);
}
inline const SkShaderBase* as_SB(const SkShader* shader) {
  return static_cast<const SkShaderBase*>(shader);
}
inline const SkShaderBase* as_SB(const sk_sp<SkShader>& shader) {
  return static_cast<const SkShaderBase*>(shader.get());
}

#endif  // SkShaderBase_DEFINED
