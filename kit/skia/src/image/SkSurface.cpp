// Copyright Orvo Studio authors.
#include "include/core/SkSurface.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "include/core/SkBitmap.h"
#include "src/core/SkColorSpaceXformSteps.h"
#include "src/core/SkPixelIO.h"
#include "src/image/SkImage_Base.h"
#include "src/image/SkSurface_Base.h"
#include "src/image/SkSurface_Raster.h"

namespace {

uint32_t NextGenerationID() {
  static std::atomic<uint32_t> next{1};
  uint32_t id;
  do {
    id = next.fetch_add(1, std::memory_order_relaxed);
  } while (id == 0);
  return id;
}

class PlanesResult final : public SkSurface::AsyncReadResult {
 public:
  struct Plane {
    std::vector<uint8_t> bytes;
    size_t rowBytes;
  };
  int count() const override { return static_cast<int>(fPlanes.size()); }
  const void* data(int i) const override { return fPlanes[static_cast<size_t>(i)].bytes.data(); }
  size_t rowBytes(int i) const override { return fPlanes[static_cast<size_t>(i)].rowBytes; }
  std::vector<Plane> fPlanes;
};

// Pixels of `srcRect` of `src` resampled to `dstInfo`.
bool Rescale(const SkPixmap& src,
             const SkIRect& srcRect,
             SkSurface::RescaleMode mode,
             const SkPixmap& dst) {
  SkPixmap subset;
  if (!src.extractSubset(&subset, srcRect) || subset.dimensions() != srcRect.size())
    return false;
  if (subset.dimensions() == dst.dimensions())
    return subset.readPixels(dst);
  SkSamplingOptions sampling = mode == SkSurface::RescaleMode::kNearest
                                   ? SkSamplingOptions(SkFilterMode::kNearest)
                                   : (mode == SkSurface::RescaleMode::kRepeatedCubic
                                          ? SkSamplingOptions(SkCubicResampler::CatmullRom())
                                          : SkSamplingOptions(SkFilterMode::kLinear));
  return subset.scalePixels(dst, sampling);
}

struct YUVMatrix {
  float kr, kb;
  bool limited;
};

YUVMatrix MatrixFor(SkYUVColorSpace cs) {
  switch (cs) {
    case kJPEG_Full_SkYUVColorSpace:
      return {0.299f, 0.114f, false};
    case kRec601_Limited_SkYUVColorSpace:
      return {0.299f, 0.114f, true};
    case kRec709_Full_SkYUVColorSpace:
      return {0.2126f, 0.0722f, false};
    case kRec709_Limited_SkYUVColorSpace:
      return {0.2126f, 0.0722f, true};
    case kBT2020_8bit_Full_SkYUVColorSpace:
      return {0.2627f, 0.0593f, false};
    case kBT2020_8bit_Limited_SkYUVColorSpace:
      return {0.2627f, 0.0593f, true};
    default:
      return {0.299f, 0.114f, false};
  }
}

}  // namespace

SkSurface::SkSurface(int width, int height, const SkSurfaceProps* props)
    : fWidth(width), fHeight(height) {
  if (props)
    fProps = *props;
}

uint32_t SkSurface::generationID() {
  return asSB(this)->currentGenerationID();
}

void SkSurface::notifyContentWillChange(ContentChangeMode mode) {
  asSB(this)->aboutToDraw(mode);
}

SkCanvas* SkSurface::getCanvas() {
  return asSB(this)->getCachedCanvas();
}

sk_sp<SkSurface> SkSurface::makeSurface(const SkImageInfo& info) {
  return asSB(this)->onNewSurface(info);
}

sk_sp<SkSurface> SkSurface::makeSurface(int width, int height) {
  return this->makeSurface(this->imageInfo().makeWH(width, height));
}

sk_sp<SkImage> SkSurface::makeImageSnapshot() {
  return asSB(this)->refCachedImage();
}

sk_sp<SkImage> SkSurface::makeImageSnapshot(const SkIRect& srcBounds) {
  SkIRect bounds = srcBounds;
  if (!bounds.intersect(SkIRect::MakeWH(fWidth, fHeight)))
    return nullptr;
  if (bounds == SkIRect::MakeWH(fWidth, fHeight))
    return this->makeImageSnapshot();
  return asSB(this)->onNewImageSnapshot(&bounds);
}

void SkSurface::draw(SkCanvas* canvas,
                     SkScalar x,
                     SkScalar y,
                     const SkSamplingOptions& sampling,
                     const SkPaint* paint) {
  sk_sp<SkImage> image = this->makeImageSnapshot();
  if (image)
    canvas->drawImage(image.get(), x, y, sampling, paint);
}

bool SkSurface::peekPixels(SkPixmap* pixmap) {
  return asSB(this)->onPeekPixels(pixmap);
}

bool SkSurface::readPixels(const SkPixmap& dst, int srcX, int srcY) {
  SkPixmap pm;
  if (asSB(this)->onPeekPixels(&pm))
    return pm.readPixels(dst, srcX, srcY);
  sk_sp<SkImage> snapshot = this->makeImageSnapshot();
  return snapshot && snapshot->readPixels(nullptr, dst, srcX, srcY);
}

bool SkSurface::readPixels(const SkImageInfo& dstInfo,
                           void* dstPixels,
                           size_t dstRowBytes,
                           int srcX,
                           int srcY) {
  return this->readPixels(SkPixmap(dstInfo, dstPixels, dstRowBytes), srcX, srcY);
}

bool SkSurface::readPixels(const SkBitmap& dst, int srcX, int srcY) {
  return this->readPixels(dst.pixmap(), srcX, srcY);
}

void SkSurface::writePixels(const SkPixmap& src, int dstX, int dstY) {
  this->getCanvas()->writePixels(src.info(), src.addr(), src.rowBytes(), dstX, dstY);
}

void SkSurface::writePixels(const SkBitmap& src, int dstX, int dstY) {
  this->writePixels(src.pixmap(), dstX, dstY);
}

void SkSurface::asyncRescaleAndReadPixels(const SkImageInfo& info,
                                          const SkIRect& srcRect,
                                          RescaleGamma,
                                          RescaleMode rescaleMode,
                                          ReadPixelsCallback callback,
                                          ReadPixelsContext context) {
  // The snapshot is taken now, so drawing after this call never shows up in
  // the result, whenever the callback runs.
  sk_sp<SkImage> snapshot = this->makeImageSnapshot();
  SkIRect bounds = SkIRect::MakeWH(fWidth, fHeight);
  GrDirectContext* direct = asSB(this)->onDirectContext();
  auto compute = [snapshot, info, srcRect, bounds, rescaleMode,
                  direct]() -> std::unique_ptr<const AsyncReadResult> {
    if (!snapshot || srcRect.isEmpty() || !bounds.contains(srcRect) ||
        !SkPixelIOSupports(info.colorType()) || info.isEmpty()) {
      return nullptr;
    }
    SkImageInfo srcInfo = snapshot->imageInfo();
    size_t srcRowBytes = srcInfo.minRowBytes();
    std::vector<uint8_t> copy(srcInfo.computeByteSize(srcRowBytes));
    if (!snapshot->readPixels(direct, srcInfo, copy.data(), srcRowBytes, 0, 0))
      return nullptr;
    SkPixmap whole(srcInfo, copy.data(), srcRowBytes);
    auto result = std::make_unique<PlanesResult>();
    PlanesResult::Plane plane;
    plane.rowBytes = info.minRowBytes();
    plane.bytes.resize(info.computeByteSize(plane.rowBytes));
    if (!Rescale(whole, srcRect, rescaleMode, SkPixmap(info, plane.bytes.data(), plane.rowBytes)))
      return nullptr;
    result->fPlanes.push_back(std::move(plane));
    return result;
  };
  asSB(this)->onAsyncRead(std::move(compute), callback, context);
}

void SkSurface::asyncRescaleAndReadPixelsYUV420(SkYUVColorSpace yuvColorSpace,
                                                sk_sp<SkColorSpace> dstColorSpace,
                                                const SkIRect& srcRect,
                                                const SkISize& dstSize,
                                                RescaleGamma,
                                                RescaleMode rescaleMode,
                                                ReadPixelsCallback callback,
                                                ReadPixelsContext context) {
  sk_sp<SkImage> snapshot = this->makeImageSnapshot();
  SkIRect bounds = SkIRect::MakeWH(fWidth, fHeight);
  GrDirectContext* direct = asSB(this)->onDirectContext();
  auto compute = [=]() -> std::unique_ptr<const AsyncReadResult> {
    std::unique_ptr<PlanesResult> result;
    if (snapshot && !dstSize.isEmpty() && !srcRect.isEmpty() && bounds.contains(srcRect)) {
      SkImageInfo rgbaInfo =
          SkImageInfo::Make(dstSize, kRGBA_F32_SkColorType, kPremul_SkAlphaType, dstColorSpace);
      SkImageInfo srcInfo = snapshot->imageInfo()
                                .makeColorType(kRGBA_F32_SkColorType)
                                .makeAlphaType(kPremul_SkAlphaType);
      std::vector<uint8_t> copy(srcInfo.computeMinByteSize());
      std::vector<SkPMColor4f> rgba(static_cast<size_t>(dstSize.area()));
      if (snapshot->readPixels(direct, srcInfo, copy.data(), srcInfo.minRowBytes(), 0, 0)) {
        SkPixmap whole(srcInfo, copy.data(), srcInfo.minRowBytes());
        SkPixmap scaled(rgbaInfo, rgba.data(), rgbaInfo.minRowBytes());
        if (Rescale(whole, srcRect, rescaleMode, scaled)) {
          YUVMatrix m = MatrixFor(yuvColorSpace);
          float kg = 1 - m.kr - m.kb;
          int w = dstSize.width(), h = dstSize.height();
          int cw = (w + 1) / 2, ch = (h + 1) / 2;
          result = std::make_unique<PlanesResult>();
          result->fPlanes.resize(3);
          result->fPlanes[0] = {std::vector<uint8_t>(static_cast<size_t>(w) * h),
                                static_cast<size_t>(w)};
          result->fPlanes[1] = {std::vector<uint8_t>(static_cast<size_t>(cw) * ch),
                                static_cast<size_t>(cw)};
          result->fPlanes[2] = {std::vector<uint8_t>(static_cast<size_t>(cw) * ch),
                                static_cast<size_t>(cw)};
          float yScale = m.limited ? 219.0f : 255.0f, yOffset = m.limited ? 16.0f : 0.0f;
          float cScale = m.limited ? 224.0f : 255.0f;
          auto toByte = [](float v) {
            return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
          };
          // Colours are unpremultiplied over black, as an opaque frame shows them.
          auto rgbAt = [&](int x, int y) {
            SkPMColor4f c = rgba[static_cast<size_t>(y) * w + x];
            return c;
          };
          for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
              SkPMColor4f c = rgbAt(x, y);
              float luma = m.kr * c.fR + kg * c.fG + m.kb * c.fB;
              result->fPlanes[0].bytes[static_cast<size_t>(y) * w + x] =
                  toByte(yOffset + yScale * luma);
            }
          }
          for (int y = 0; y < ch; ++y) {
            for (int x = 0; x < cw; ++x) {
              float r = 0, g = 0, b = 0;
              int n = 0;
              for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                  int sx = std::min(2 * x + dx, w - 1), sy = std::min(2 * y + dy, h - 1);
                  SkPMColor4f c = rgbAt(sx, sy);
                  r += c.fR;
                  g += c.fG;
                  b += c.fB;
                  ++n;
                }
              }
              r /= n;
              g /= n;
              b /= n;
              float luma = m.kr * r + kg * g + m.kb * b;
              float cb = (b - luma) / (2 * (1 - m.kb));
              float cr = (r - luma) / (2 * (1 - m.kr));
              result->fPlanes[1].bytes[static_cast<size_t>(y) * cw + x] = toByte(128 + cScale * cb);
              result->fPlanes[2].bytes[static_cast<size_t>(y) * cw + x] = toByte(128 + cScale * cr);
            }
          }
        }
      }
    }
    return result;
  };
  asSB(this)->onAsyncRead(std::move(compute), callback, context);
}

SkSurface_Base::~SkSurface_Base() {
  // The canvas may call back into the surface while it unwinds its layers.
  fCachedCanvas.reset();
}

SkCanvas* SkSurface_Base::getCachedCanvas() {
  if (!fCachedCanvas) {
    fCachedCanvas = this->onNewCanvas();
    if (fCachedCanvas)
      fCachedCanvas->fSurfaceBase = this;
  }
  return fCachedCanvas.get();
}

sk_sp<SkImage> SkSurface_Base::refCachedImage() {
  if (!fCachedImage)
    fCachedImage = this->onNewImageSnapshot(nullptr);
  return fCachedImage;
}

void SkSurface_Base::aboutToDraw(ContentChangeMode mode) {
  fGenerationID = 0;
  if (fCachedImage) {
    fCachedImage.reset();
    this->onCopyOnWrite(mode);
  }
}

uint32_t SkSurface_Base::newGenerationID() {
  return NextGenerationID();
}

uint32_t SkSurface_Base::currentGenerationID() {
  if (fGenerationID == 0)
    fGenerationID = NextGenerationID();
  return fGenerationID;
}

void SkSurface_Base::onAsyncRead(AsyncReadCompute compute,
                                 ReadPixelsCallback callback,
                                 ReadPixelsContext context) {
  callback(context, compute());
}

SkSurface_Raster::SkSurface_Raster(const SkImageInfo& info,
                                   sk_sp<SkData> pixels,
                                   size_t rowBytes,
                                   const SkSurfaceProps* props)
    : SkSurface_Base(info.width(), info.height(), props),
      fPixmap(info, pixels->data(), rowBytes),
      fOwned(std::move(pixels)) {}

SkSurface_Raster::SkSurface_Raster(const SkImageInfo& info,
                                   void* pixels,
                                   size_t rowBytes,
                                   SkSurfaces::PixelsReleaseProc* releaseProc,
                                   void* context,
                                   const SkSurfaceProps* props)
    : SkSurface_Base(info.width(), info.height(), props),
      fPixmap(info, pixels, rowBytes),
      fReleaseProc(releaseProc),
      fReleaseContext(context) {}

SkSurface_Raster::~SkSurface_Raster() {
  if (fReleaseProc)
    fReleaseProc(fPixmap.writable_addr(), fReleaseContext);
}

std::unique_ptr<SkCanvas> SkSurface_Raster::onNewCanvas() {
  SkBitmap bitmap;
  bitmap.installPixels(fPixmap);
  return std::make_unique<SkCanvas>(bitmap, this->props());
}

sk_sp<SkSurface> SkSurface_Raster::onNewSurface(const SkImageInfo& info) {
  return SkSurfaces::Raster(info, 0, &this->props());
}

sk_sp<SkImage> SkSurface_Raster::onNewImageSnapshot(const SkIRect* subset) {
  SkPixmap pixels = fPixmap;
  if (subset && !fPixmap.extractSubset(&pixels, *subset))
    return nullptr;
  if (fOwned) {
    // Shares the pixels; the next draw copies them away (onCopyOnWrite).
    return SkImages::RasterFromData(
        pixels.info(),
        SkData::MakeSubset(
            fOwned.get(), static_cast<const uint8_t*>(pixels.addr()) - fOwned->bytes(),
            fOwned->size() -
                static_cast<size_t>(static_cast<const uint8_t*>(pixels.addr()) - fOwned->bytes())),
        pixels.rowBytes());
  }
  return SkImages::RasterFromPixmapCopy(pixels);
}

void SkSurface_Raster::onCopyOnWrite(ContentChangeMode mode) {
  if (!fOwned || fOwned->unique())
    return;
  // A snapshot still uses the pixels: move the surface to a copy.
  sk_sp<SkData> copy = SkData::MakeUninitialized(fOwned->size());
  if (mode == kRetain_ContentChangeMode)
    std::memcpy(copy->writable_data(), fOwned->data(), fOwned->size());
  fOwned = std::move(copy);
  fPixmap = SkPixmap(fPixmap.info(), fOwned->data(), fPixmap.rowBytes());
  if (SkCanvas* canvas = this->cachedCanvasIfAny())
    canvas->replaceBasePixels(fPixmap);
}

namespace SkSurfaces {

sk_sp<SkSurface> Raster(const SkImageInfo& info, size_t rowBytes, const SkSurfaceProps* props) {
  if (rowBytes == 0)
    rowBytes = info.minRowBytes();
  if (!SkImageInfoIsValidForRaster(info, rowBytes))
    return nullptr;
  size_t size = info.computeByteSize(rowBytes);
  sk_sp<SkData> pixels = SkData::MakeZeroInitialized(size);
  return sk_make_sp<SkSurface_Raster>(info, std::move(pixels), rowBytes, props);
}

sk_sp<SkSurface> WrapPixels(const SkImageInfo& info,
                            void* pixels,
                            size_t rowBytes,
                            const SkSurfaceProps* props) {
  return WrapPixels(info, pixels, rowBytes, nullptr, nullptr, props);
}

sk_sp<SkSurface> WrapPixels(const SkImageInfo& info,
                            void* pixels,
                            size_t rowBytes,
                            PixelsReleaseProc releaseProc,
                            void* context,
                            const SkSurfaceProps* props) {
  if (!pixels || !SkImageInfoIsValidForRaster(info, rowBytes))
    return nullptr;
  return sk_make_sp<SkSurface_Raster>(info, pixels, rowBytes, releaseProc, context, props);
}

sk_sp<SkSurface> Null(int width, int height) {
  // A deviceless canvas draws nothing; snapshots are empty.
  class NullSurface final : public SkSurface_Base {
   public:
    NullSurface(int w, int h) : SkSurface_Base(w, h, nullptr) {}
    SkImageInfo imageInfo() const override {
      return SkImageInfo::MakeUnknown(this->width(), this->height());
    }
    std::unique_ptr<SkCanvas> onNewCanvas() override {
      return std::make_unique<SkCanvas>(this->width(), this->height());
    }
    sk_sp<SkSurface> onNewSurface(const SkImageInfo& info) override {
      return Null(info.width(), info.height());
    }
    sk_sp<SkImage> onNewImageSnapshot(const SkIRect*) override { return nullptr; }
    void onCopyOnWrite(ContentChangeMode) override {}
  };
  if (width < 1 || height < 1)
    return nullptr;
  return sk_make_sp<NullSurface>(width, height);
}

}  // namespace SkSurfaces
