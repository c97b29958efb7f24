// Copyright Orvo Studio authors.
#ifndef STREAMCORE_RENDER_FRAME_CACHE_H_
#define STREAMCORE_RENDER_FRAME_CACHE_H_

// Turns one captured view's rendered surface into NV12 frames for the GPU
// clients of the frame sink, without a CPU read-back on the render thread:
// at the surface's own size through a pool of ten reusable shared buffers,
// at any other size through a scaled copy into a new buffer (reported once
// in the log and on every frame in a histogram).
//
// Guarantees: an empty result means no frame for that size this tick; the
// frames' pixels are valid once the GPU work recorded here has completed
// (the render loop publishes them only then).
// Threading: the render thread, with the Skia context that thread owns.
// Ownership: one per captured view, owned by its capture context.

#include <cstdint>
#include <memory>
#include <optional>

#include "base/memory/scoped_refptr.h"
#include "base/time/time.h"
#include "include/core/SkISize.h"

class SkSurface;
class SkiaGpuContext;

namespace streamcore {

class FrameTracker;
class PooledSurfaceConverter;
class TrackedVideoFrame;

class RenderFrameCache {
 public:
  static std::unique_ptr<RenderFrameCache> Create();

  virtual ~RenderFrameCache() = default;
  // `tracker` is required. `context` may be null for a raster surface.
  virtual std::optional<scoped_refptr<TrackedVideoFrame>> CopySurfaceToGPUVideoFrame(
      SkiaGpuContext* context,
      SkSurface* surface,
      SkISize size,
      base::TimeDelta timestamp,
      const scoped_refptr<FrameTracker>& tracker) = 0;
};

}  // namespace streamcore

#endif  // STREAMCORE_RENDER_FRAME_CACHE_H_
