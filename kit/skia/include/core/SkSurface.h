// Copyright Orvo Studio authors.
#ifndef SkSurface_DEFINED
#define SkSurface_DEFINED

// Something to draw into: owns (or borrows) pixels and the canvas that
// draws them. Snapshots are images of the current content; later drawing
// never changes a snapshot (the surface copies its pixels first when a
// snapshot is still in use). Asynchronous read-back copies the pixels when
// called and delivers them through a callback: at once for raster
// surfaces, at the next check of the GPU context for texture surfaces.
// Threading: one thread at a time.

#include <memory>

#include "include/core/SkCanvas.h"
#include "include/core/SkImage.h"
#include "include/core/SkImageInfo.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkSurfaceProps.h"
#include "include/core/SkYUVColorSpace.h"

class GrDirectContext;
class GrRecordingContext;

class SK_API SkSurface : public SkRefCnt {
 public:
  int width() const { return fWidth; }
  int height() const { return fHeight; }
  virtual SkImageInfo imageInfo() const = 0;
  // Changes whenever the content may have changed.
  uint32_t generationID();
  enum ContentChangeMode {
    kDiscard_ContentChangeMode,
    kRetain_ContentChangeMode,
  };
  void notifyContentWillChange(ContentChangeMode mode);
  virtual GrRecordingContext* recordingContext() const { return nullptr; }

  SkCanvas* getCanvas();
  sk_sp<SkSurface> makeSurface(const SkImageInfo& imageInfo);
  sk_sp<SkSurface> makeSurface(int width, int height);
  sk_sp<SkImage> makeImageSnapshot();
  // A snapshot of `bounds` (clipped to the surface); null when empty.
  sk_sp<SkImage> makeImageSnapshot(const SkIRect& bounds);
  void draw(SkCanvas* canvas,
            SkScalar x,
            SkScalar y,
            const SkSamplingOptions& sampling,
            const SkPaint* paint);
  void draw(SkCanvas* canvas, SkScalar x, SkScalar y, const SkPaint* paint = nullptr) {
    this->draw(canvas, x, y, SkSamplingOptions(), paint);
  }
  bool peekPixels(SkPixmap* pixmap);
  bool readPixels(const SkPixmap& dst, int srcX, int srcY);
  bool readPixels(const SkImageInfo& dstInfo,
                  void* dstPixels,
                  size_t dstRowBytes,
                  int srcX,
                  int srcY);
  bool readPixels(const SkBitmap& dst, int srcX, int srcY);
  void writePixels(const SkPixmap& src, int dstX, int dstY);
  void writePixels(const SkBitmap& src, int dstX, int dstY);
  const SkSurfaceProps& props() const { return fProps; }

  class AsyncReadResult {
   public:
    virtual ~AsyncReadResult() = default;
    virtual int count() const = 0;
    virtual const void* data(int i) const = 0;
    virtual size_t rowBytes(int i) const = 0;
  };
  using ReadPixelsContext = void*;
  using ReadPixelsCallback = void(ReadPixelsContext, std::unique_ptr<const AsyncReadResult>);
  enum class RescaleGamma : bool { kSrc, kLinear };
  enum class RescaleMode {
    kNearest,
    kLinear,
    kRepeatedLinear,
    kRepeatedCubic,
  };
  // Reads `srcRect` scaled to info's size and converted to info's format.
  // The callback receives null when the read fails.
  void asyncRescaleAndReadPixels(const SkImageInfo& info,
                                 const SkIRect& srcRect,
                                 RescaleGamma rescaleGamma,
                                 RescaleMode rescaleMode,
                                 ReadPixelsCallback callback,
                                 ReadPixelsContext context);
  // Reads `srcRect` scaled to `dstSize` as three planes Y, U, V (4:2:0, U
  // and V at half size rounded up) in `yuvColorSpace`, from colours
  // converted to `dstColorSpace`.
  void asyncRescaleAndReadPixelsYUV420(SkYUVColorSpace yuvColorSpace,
                                       sk_sp<SkColorSpace> dstColorSpace,
                                       const SkIRect& srcRect,
                                       const SkISize& dstSize,
                                       RescaleGamma rescaleGamma,
                                       RescaleMode rescaleMode,
                                       ReadPixelsCallback callback,
                                       ReadPixelsContext context);

 protected:
  SkSurface(int width, int height, const SkSurfaceProps* props);

 private:
  const int fWidth;
  const int fHeight;
  SkSurfaceProps fProps;
};

namespace SkSurfaces {

// A surface owning pixels of `imageInfo` (cleared to transparent); null for
// an unusable info.
sk_sp<SkSurface> Raster(const SkImageInfo& imageInfo,
                        size_t rowBytes = 0,
                        const SkSurfaceProps* surfaceProps = nullptr);
inline sk_sp<SkSurface> Raster(const SkImageInfo& imageInfo, const SkSurfaceProps* props) {
  return Raster(imageInfo, 0, props);
}
// A surface drawing into the caller's pixels, which must outlive it.
sk_sp<SkSurface> WrapPixels(const SkImageInfo& imageInfo,
                            void* pixels,
                            size_t rowBytes,
                            const SkSurfaceProps* surfaceProps = nullptr);
inline sk_sp<SkSurface> WrapPixels(const SkPixmap& pm, const SkSurfaceProps* props = nullptr) {
  return WrapPixels(pm.info(), pm.writable_addr(), pm.rowBytes(), props);
}
using PixelsReleaseProc = void(void* pixels, void* context);
sk_sp<SkSurface> WrapPixels(const SkImageInfo& imageInfo,
                            void* pixels,
                            size_t rowBytes,
                            PixelsReleaseProc releaseProc,
                            void* context,
                            const SkSurfaceProps* surfaceProps = nullptr);
// A surface that draws nothing.
sk_sp<SkSurface> Null(int width, int height);

}  // namespace SkSurfaces

#endif  // SkSurface_DEFINED
