// Copyright Orvo Studio authors.
#ifndef STREAMCORE_GPU_WORK_MANAGER_H_
#define STREAMCORE_GPU_WORK_MANAGER_H_

// Submits what was recorded on a Skia GPU context and tells once how that
// submission ended, so the render loop publishes a frame only after the GPU
// finished it and skips ticks while earlier work is still running.
//
// Guarantees: FlushAndSubmit() runs its callback exactly once unless the
// manager is destroyed first: at once (before returning) when the outcome
// is already known (abandoned context, nothing recorded), otherwise later as
// a task on the calling sequence. IsGpuBusy() is true from a deferred
// submission until its callback has been handled.
// Threading: one sequence (the render thread); completions arriving on the
// GPU thread are posted back to it.
// Ownership: owned by the render loop; shares the GPU context. Completions
// arriving after destruction are dropped with their callbacks.

#include <memory>

#include "base/functional/callback.h"

class SkiaGpuContext;

namespace streamcore {

enum class GpuWorkCompletionStatus {
  kSuccess = 0,  // Completed on the GPU, or nothing to submit.
  kFailure = 1,  // Abandoned context, no command buffer, or failed buffer.
};

class GpuWorkManager {
 public:
  static std::unique_ptr<GpuWorkManager> Create(std::shared_ptr<SkiaGpuContext> context);

  virtual ~GpuWorkManager() = default;
  virtual void FlushAndSubmit(base::OnceCallback<void(GpuWorkCompletionStatus)> callback) = 0;
  virtual bool IsGpuBusy() const = 0;
};

}  // namespace streamcore

#endif  // STREAMCORE_GPU_WORK_MANAGER_H_
