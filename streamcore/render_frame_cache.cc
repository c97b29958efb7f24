// Copyright Orvo Studio authors.
#include "streamcore/render_frame_cache.h"

#include "base/check.h"
#include "base/logging.h"
#include "base/metrics/histogram_functions.h"
#include "base/trace_event/trace_event.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkImage.h"
#include "include/core/SkPaint.h"
#include "include/core/SkSurface.h"
#include "include/gpu/GrDirectContext.h"
#include "include/gpu/ganesh/SkSurfaceGanesh.h"
#include "media/base/video_frame.h"
#include "streamcore/capture/video/pixel_buffer_pool.h"
#include "streamcore/convert_surface_to_nv12.h"
#include "streamcore/frame_tracker.h"
#include "streamcore/pooled_surface_converter.h"
#include "streamcore/skia/skia_gpu_context.h"
#include "ui/gfx/shared_pixel_buffer.h"

namespace streamcore {
namespace {

class RenderFrameCacheImpl final : public RenderFrameCache {
 public:
  RenderFrameCacheImpl() : converter_(PooledSurfaceConverter::Create(kPixelFormatNV12VideoRange)) {}

  std::optional<scoped_refptr<TrackedVideoFrame>> CopySurfaceToGPUVideoFrame(
      SkiaGpuContext* context,
      SkSurface* surface,
      SkISize size,
      base::TimeDelta timestamp,
      const scoped_refptr<FrameTracker>& tracker) override {
    TRACE_EVENT0("renderer", "CopySurfaceToGPUVideoFrame");
    CHECK(tracker);
    if (surface->width() == size.width() && surface->height() == size.height()) {
      scoped_refptr<media::VideoFrame> frame =
          converter_->MapSurfaceToVideoFrame(sk_ref_sp(surface), timestamp, tracker.get());
      if (!frame)
        return std::nullopt;
      return TrackedVideoFrame::FromVideoFrame(std::move(frame), tracker, timestamp);
    }
    return CopyScaled(context, surface, size, timestamp, tracker);
  }

 private:
  std::optional<scoped_refptr<TrackedVideoFrame>> CopyScaled(
      SkiaGpuContext* context,
      SkSurface* surface,
      SkISize size,
      base::TimeDelta timestamp,
      const scoped_refptr<FrameTracker>& tracker) {
    if (unpooled_frame_count_ == 0)
      LOG(WARNING) << "Using RenderFrameCache::CopySurfaceToGPUVideoFrame un-pooled path.";
    base::UmaHistogramCustomCounts("streamcore.kRenderFrameCacheMac.UnPooledPathCount",
                                   static_cast<int>(std::min<uint64_t>(unpooled_frame_count_, 100)),
                                   1, 100, 50);
    ++unpooled_frame_count_;
    if (size.width() <= 0 || size.height() <= 0)
      return std::nullopt;

    GrDirectContext* gr_context = context ? context->ganesh_context() : nullptr;
    const SkImageInfo info =
        SkImageInfo::Make(size.width(), size.height(), kRGBA_8888_SkColorType, kPremul_SkAlphaType,
                          surface->imageInfo().refColorSpace());
    sk_sp<SkSurface> target =
        gr_context ? SkSurfaces::RenderTarget(gr_context, skgpu::Budgeted::kNo, info, 0,
                                              kTopLeft_GrSurfaceOrigin, nullptr, false)
                   : SkSurfaces::Raster(info);
    if (!target)
      return std::nullopt;
    SkCanvas* canvas = target->getCanvas();
    canvas->clear(SK_ColorTRANSPARENT);
    SkPaint paint;
    paint.setAntiAlias(true);
    paint.setBlendMode(SkBlendMode::kSrc);
    canvas->drawImageRect(surface->makeImageSnapshot(),
                          SkRect::MakeIWH(surface->width(), surface->height()),
                          SkRect::MakeIWH(size.width(), size.height()),
                          SkSamplingOptions(SkFilterMode::kLinear, SkMipmapMode::kLinear), &paint,
                          SkCanvas::kStrict_SrcRectConstraint);
    if (gr_context)
      gr_context->flush(target.get());

    const int coded_width = size.width() + (size.width() & 1);
    const int coded_height = size.height() + (size.height() & 1);
    static uint32_t next_id = 0x80000000u;  // Render thread only; apart from pooled ids.
    auto buffer = gfx::SharedPixelBuffer::Create(next_id++, kPixelFormatNV12VideoRange, coded_width,
                                                 coded_height);
    if (!buffer.has_value()) {
      LOG(WARNING) << "Failed to create pixel buffer. Error: "
                   << gfx::SharedPixelBufferErrorToString(buffer.error());
      return std::nullopt;
    }
    scoped_refptr<media::VideoFrame> frame = ConvertSurfaceToNV12VideoFrame(
        gr_context, std::move(target), *buffer, size, timestamp, tracker.get());
    if (!frame) {
      LOG(WARNING) << "Failed to convert surface to NV12 video frame.";
      return std::nullopt;
    }
    return TrackedVideoFrame::FromVideoFrame(std::move(frame), tracker, timestamp);
  }

  const std::unique_ptr<PooledSurfaceConverter> converter_;
  uint64_t unpooled_frame_count_ = 0;
};

}  // namespace

// static
std::unique_ptr<RenderFrameCache> RenderFrameCache::Create() {
  return std::make_unique<RenderFrameCacheImpl>();
}

}  // namespace streamcore
