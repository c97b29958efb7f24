// Copyright Orvo Studio authors.
#ifndef STREAMCORE_POOLED_SURFACE_CONVERTER_H_
#define STREAMCORE_POOLED_SURFACE_CONVERTER_H_

// Converts rendered surfaces into NV12 frames over buffers of a pool of at
// most kMaxPooledBuffers, rebuilt when the surface size changes. Odd surface
// sizes get buffers rounded up to even; the frame's visible size stays the
// surface's. A consumer that holds every buffer makes the converter drop
// frames ("Exceeded CVPixeBufferPool maximum outstanding buffers. Dropping
// frame.") instead of growing the pool.
//
// Threading: the render thread. Ownership: owned by a render frame cache;
// buffers handed out outlive a replaced pool.

#include <cstdint>
#include <memory>

#include "base/memory/scoped_refptr.h"
#include "base/time/time.h"
#include "include/core/SkRefCnt.h"

class SkSurface;

namespace media {
class VideoFrame;
}

namespace streamcore {

class FrameTracker;
class PixelBufferPool;

inline constexpr size_t kMaxPooledBuffers = 10;

class PooledSurfaceConverter {
 public:
  // An NV12 converter whatever `format` says (the only one there is).
  static std::unique_ptr<PooledSurfaceConverter> Create(uint32_t format);

  virtual ~PooledSurfaceConverter() = default;
  virtual scoped_refptr<media::VideoFrame> MapSurfaceToVideoFrame(sk_sp<SkSurface> surface,
                                                                  base::TimeDelta timestamp,
                                                                  FrameTracker* tracker) = 0;
};

}  // namespace streamcore

#endif  // STREAMCORE_POOLED_SURFACE_CONVERTER_H_
