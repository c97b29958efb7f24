// Copyright Orvo Studio authors.
#ifndef SkImage_DEFINED
#define SkImage_DEFINED

// An immutable two-dimensional array of pixels with a unique identifier:
// raster images over pixels in memory (owned, shared or borrowed with a
// release procedure) or texture images of the emulated GPU context. Pixels
// never change after creation (a borrowed buffer must not be written while
// the image lives).
// Threading: immutable and shareable; mip levels are built at most once,
// under a lock, when first asked for.

#include <optional>

#include "include/core/SkData.h"
#include "include/core/SkImageInfo.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkSamplingOptions.h"
#include "include/core/SkShader.h"
#include "include/core/SkTileMode.h"

class GrDirectContext;
class GrRecordingContext;
class SkBitmap;
class SkPaint;
class SkPicture;
class SkSurfaceProps;

class SK_API SkImage : public SkRefCnt {
 public:
  const SkImageInfo& imageInfo() const { return fInfo; }
  int width() const { return fInfo.width(); }
  int height() const { return fInfo.height(); }
  SkISize dimensions() const { return fInfo.dimensions(); }
  SkIRect bounds() const { return fInfo.bounds(); }
  // Unique among live and past images of the process; never 0.
  uint32_t uniqueID() const { return fUniqueID; }
  SkAlphaType alphaType() const { return fInfo.alphaType(); }
  SkColorType colorType() const { return fInfo.colorType(); }
  SkColorSpace* colorSpace() const { return fInfo.colorSpace(); }
  sk_sp<SkColorSpace> refColorSpace() const { return fInfo.refColorSpace(); }
  bool isAlphaOnly() const { return fInfo.colorType() == kAlpha_8_SkColorType; }
  bool isOpaque() const { return fInfo.isOpaque(); }

  // Shaders over this image; tile modes apply outside its bounds.
  sk_sp<SkShader> makeShader(SkTileMode tmx,
                             SkTileMode tmy,
                             const SkSamplingOptions& sampling,
                             const SkMatrix* localMatrix = nullptr) const;
  sk_sp<SkShader> makeShader(SkTileMode tmx,
                             SkTileMode tmy,
                             const SkSamplingOptions& sampling,
                             const SkMatrix& localMatrix) const {
    return this->makeShader(tmx, tmy, sampling, &localMatrix);
  }
  sk_sp<SkShader> makeShader(const SkSamplingOptions& sampling, const SkMatrix& lm) const {
    return this->makeShader(SkTileMode::kClamp, SkTileMode::kClamp, sampling, &lm);
  }
  sk_sp<SkShader> makeShader(const SkSamplingOptions& sampling,
                             const SkMatrix* lm = nullptr) const {
    return this->makeShader(SkTileMode::kClamp, SkTileMode::kClamp, sampling, lm);
  }
  // Like makeShader, but the pixels are used as stored: no colour-space
  // conversion and no premultiplication of unpremultiplied pixels.
  sk_sp<SkShader> makeRawShader(SkTileMode tmx,
                                SkTileMode tmy,
                                const SkSamplingOptions& sampling,
                                const SkMatrix* localMatrix = nullptr) const;
  sk_sp<SkShader> makeRawShader(SkTileMode tmx,
                                SkTileMode tmy,
                                const SkSamplingOptions& sampling,
                                const SkMatrix& localMatrix) const {
    return this->makeRawShader(tmx, tmy, sampling, &localMatrix);
  }
  sk_sp<SkShader> makeRawShader(const SkSamplingOptions& sampling,
                                const SkMatrix* lm = nullptr) const {
    return this->makeRawShader(SkTileMode::kClamp, SkTileMode::kClamp, sampling, lm);
  }

  // The pixels of a raster image, without copying; false for textures.
  bool peekPixels(SkPixmap* pixmap) const;
  virtual bool isTextureBacked() const = 0;
  virtual size_t textureSize() const { return 0; }
  // False for a texture image of an abandoned or different context.
  virtual bool isValid(GrRecordingContext* context) const = 0;

  enum CachingHint {
    kAllow_CachingHint,
    kDisallow_CachingHint,
  };
  // Copies the rectangle at (srcX, srcY) of dstInfo's size, converting to
  // dstInfo's format. Texture images need their direct context (and wait
  // for its pending work). False when nothing could be read.
  bool readPixels(GrDirectContext* context,
                  const SkImageInfo& dstInfo,
                  void* dstPixels,
                  size_t dstRowBytes,
                  int srcX,
                  int srcY,
                  CachingHint cachingHint = kAllow_CachingHint) const;
  bool readPixels(GrDirectContext* context,
                  const SkPixmap& dst,
                  int srcX,
                  int srcY,
                  CachingHint cachingHint = kAllow_CachingHint) const {
    return this->readPixels(context, dst.info(), dst.writable_addr(), dst.rowBytes(), srcX, srcY,
                            cachingHint);
  }
  bool readPixels(const SkImageInfo& dstInfo,
                  void* dstPixels,
                  size_t dstRowBytes,
                  int srcX,
                  int srcY,
                  CachingHint cachingHint = kAllow_CachingHint) const {
    return this->readPixels(nullptr, dstInfo, dstPixels, dstRowBytes, srcX, srcY, cachingHint);
  }
  bool readPixels(const SkPixmap& dst,
                  int srcX,
                  int srcY,
                  CachingHint cachingHint = kAllow_CachingHint) const {
    return this->readPixels(nullptr, dst, srcX, srcY, cachingHint);
  }
  // Resamples the whole image into `dst`.
  bool scalePixels(const SkPixmap& dst,
                   const SkSamplingOptions& sampling,
                   CachingHint cachingHint = kAllow_CachingHint) const;

  // The part of the image inside `subset` (which must lie within the
  // bounds); the same image for the whole bounds, null otherwise.
  virtual sk_sp<SkImage> makeSubset(GrDirectContext* direct, const SkIRect& subset) const = 0;

  bool hasMipmaps() const;
  bool isProtected() const { return false; }
  // The same pixels with a full chain of mip levels (2x2 box filtered).
  sk_sp<SkImage> withDefaultMipmaps() const;
  sk_sp<SkImage> makeNonTextureImage(GrDirectContext* context = nullptr) const;
  sk_sp<SkImage> makeRasterImage(GrDirectContext* context = nullptr,
                                 CachingHint cachingHint = kDisallow_CachingHint) const;
  // The pixels converted to `target` (null: sRGB).
  sk_sp<SkImage> makeColorSpace(GrDirectContext* direct, sk_sp<SkColorSpace> target) const;
  sk_sp<SkImage> makeColorTypeAndColorSpace(GrDirectContext* direct,
                                            SkColorType targetColorType,
                                            sk_sp<SkColorSpace> targetColorSpace) const;
  // The same pixels declared to be in another colour space.
  sk_sp<SkImage> reinterpretColorSpace(sk_sp<SkColorSpace> newColorSpace) const;
  bool isLazyGenerated() const { return false; }
  sk_sp<SkData> refEncodedData() const { return nullptr; }

 protected:
  explicit SkImage(const SkImageInfo& info, uint32_t uniqueID = 0);

 private:
  SkImageInfo fInfo;
  uint32_t fUniqueID;
};

class SkYUVAPixmaps;

namespace SkImages {

using ReleaseContext = void*;
using RasterReleaseProc = void(const void* pixels, ReleaseContext);

// A copy of the pixmap's pixels.
sk_sp<SkImage> RasterFromPixmapCopy(const SkPixmap& pixmap);
// Shares the pixmap's pixels; `rasterReleaseProc` (may be null) runs with
// `releaseContext` when the image no longer needs them. Null (and the
// procedure not called) when the pixmap is unusable.
sk_sp<SkImage> RasterFromPixmap(const SkPixmap& pixmap,
                                RasterReleaseProc rasterReleaseProc,
                                ReleaseContext releaseContext);
// Shares `pixels`, which must hold the image at `rowBytes`.
sk_sp<SkImage> RasterFromData(const SkImageInfo& info, sk_sp<SkData> pixels, size_t rowBytes);
sk_sp<SkImage> RasterFromBitmap(const SkBitmap& bitmap);

enum class BitDepth {
  kU8,   // 8-bit unsigned channels
  kF16,  // half-float channels
};
// The picture drawn into a raster image of `dimensions` (when first drawn;
// here, at once).
sk_sp<SkImage> DeferredFromPicture(sk_sp<SkPicture> picture,
                                   const SkISize& dimensions,
                                   const SkMatrix* matrix,
                                   const SkPaint* paint,
                                   BitDepth bitDepth,
                                   sk_sp<SkColorSpace> colorSpace);
// PNG or JPEG bytes decoded into a raster image; null when they do not
// decode.
sk_sp<SkImage> DeferredFromEncodedData(sk_sp<SkData> encoded,
                                       std::optional<SkAlphaType> alphaType = std::nullopt);

}  // namespace SkImages

#endif  // SkImage_DEFINED
