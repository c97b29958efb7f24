// Copyright Orvo Studio authors.
#ifndef GrTypes_DEFINED
#define GrTypes_DEFINED

// Types of the GPU interface (emulated on the CPU in this kit).

#include <cstddef>

enum class GrBackendApi : unsigned {
  kOpenGL,
  kVulkan,
  kMetal,
  kDirect3D,
  kMock,
  kUnsupported,
};

enum GrSurfaceOrigin : int {
  kTopLeft_GrSurfaceOrigin,
  kBottomLeft_GrSurfaceOrigin,
};

enum class GrRenderable : bool { kNo = false, kYes = true };

enum class GrSyncCpu : bool { kNo = false, kYes = true };

enum class GrSemaphoresSubmitted : bool { kNo = false, kYes = true };

namespace skgpu {
enum class Budgeted : bool { kNo = false, kYes = true };
enum class Mipmapped : bool { kNo = false, kYes = true };
enum class Protected : bool { kNo = false, kYes = true };
}  // namespace skgpu

class GrBackendSemaphore;
using GrGpuFinishedContext = void*;
using GrGpuFinishedProc = void (*)(GrGpuFinishedContext finishedContext);
using GrGpuSubmittedContext = void*;
using GrGpuSubmittedProc = void (*)(GrGpuSubmittedContext submittedContext, bool success);

// What to do around one flush: procedures called (on the context's thread)
// when the flushed work is submitted and when the GPU has finished it.
struct GrFlushInfo {
  size_t fNumSemaphores = 0;
  GrBackendSemaphore* fSignalSemaphores = nullptr;
  GrGpuFinishedProc fFinishedProc = nullptr;
  GrGpuFinishedContext fFinishedContext = nullptr;
  GrGpuSubmittedProc fSubmittedProc = nullptr;
  GrGpuSubmittedContext fSubmittedContext = nullptr;
};

#endif  // GrTypes_DEFINED
