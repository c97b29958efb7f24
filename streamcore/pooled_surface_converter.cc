// Copyright Orvo Studio authors.
#include "streamcore/pooled_surface_converter.h"

#include <algorithm>

#include "base/logging.h"
#include "base/trace_event/trace_event.h"
#include "include/core/SkSurface.h"
#include "include/gpu/GrDirectContext.h"
#include "include/gpu/GrRecordingContext.h"
#include "media/base/video_frame.h"
#include "streamcore/capture/video/pixel_buffer_pool.h"
#include "streamcore/convert_surface_to_nv12.h"
#include "ui/gfx/shared_pixel_buffer.h"

namespace streamcore {
namespace {

int RoundUpToEven(int value) {
  return value + (value & 1);
}

class PooledSurfaceConverterNV12 final : public PooledSurfaceConverter {
 public:
  scoped_refptr<media::VideoFrame> MapSurfaceToVideoFrame(sk_sp<SkSurface> surface,
                                                          base::TimeDelta timestamp,
                                                          FrameTracker* tracker) override {
    TRACE_EVENT0("renderer", "PooledSurfaceConverterNV12::MapSurfaceToVideoFrame");
    const int width = std::max(surface->width(), 0);
    const int height = std::max(surface->height(), 0);
    if (!pool_ || width != pool_width_ || height != pool_height_) {
      pool_width_ = width;
      pool_height_ = height;
      // NV12 needs even planes: odd sizes are coded one pixel larger.
      pool_ = PixelBufferPool::Create(kPixelFormatNV12VideoRange, RoundUpToEven(width),
                                      RoundUpToEven(height), kMaxPooledBuffers);
    }
    if (!pool_)
      return nullptr;
    scoped_refptr<gfx::SharedPixelBuffer> buffer = pool_->CreateBuffer();
    if (!buffer) {
      LOG(WARNING) << "Exceeded CVPixeBufferPool maximum outstanding buffers. Dropping frame.";
      return nullptr;
    }
    GrRecordingContext* recording = surface->recordingContext();
    GrDirectContext* direct = recording ? recording->asDirectContext() : nullptr;
    return ConvertSurfaceToNV12VideoFrame(direct, std::move(surface), std::move(buffer),
                                          SkISize::Make(pool_width_, pool_height_), timestamp,
                                          tracker);
  }

 private:
  std::unique_ptr<PixelBufferPool> pool_;
  int pool_width_ = 0;
  int pool_height_ = 0;
};

}  // namespace

// static
std::unique_ptr<PooledSurfaceConverter> PooledSurfaceConverter::Create(uint32_t) {
  return std::make_unique<PooledSurfaceConverterNV12>();
}

}  // namespace streamcore
