// Copyright Orvo Studio authors.
#ifndef SkImage_Base_DEFINED
#define SkImage_Base_DEFINED

// The common implementation side of SkImage: read-only access to the base
// level's pixels and to mip levels, for drawing and reading.

#include "include/core/SkImage.h"
#include "src/image/SkMipmapChain.h"

class SkImage_Base : public SkImage {
 public:
  // The base level's pixels, valid while the image lives. Texture images
  // wait for the pending work of their context first (they need it: null
  // `context` fails for them).
  virtual bool getROPixels(GrDirectContext* context, SkPixmap* pixmap) const = 0;
  // Pixels for drawing: like getROPixels, but texture images use the
  // context they were made on.
  virtual bool getPixelsForDrawing(SkPixmap* pixmap) const {
    return this->getROPixels(nullptr, pixmap);
  }
  // Mip levels for sampling, built on first use; null when the image has a
  // single pixel.
  virtual const SkMipmapChain* mipmapChain() const = 0;
  virtual bool onHasMipmaps() const = 0;
  virtual sk_sp<SkImage> onMakeWithMipmaps() const = 0;

 protected:
  using SkImage::SkImage;
};

inline SkImage_Base* as_IB(SkImage* image) {
  return static_cast<SkImage_Base*>(image);
}
inline const SkImage_Base* as_IB(const SkImage* image) {
  return static_cast<const SkImage_Base*>(image);
}
inline const SkImage_Base* as_IB(const sk_sp<SkImage>& image) {
  return static_cast<const SkImage_Base*>(image.get());
}

// A new process-unique image identifier (never 0).
uint32_t SkNextImageUniqueID();

// True when `info` and `rowBytes` describe pixels the kit can read.
bool SkImageInfoIsValidForRaster(const SkImageInfo& info, size_t rowBytes);

#endif  // SkImage_Base_DEFINED
