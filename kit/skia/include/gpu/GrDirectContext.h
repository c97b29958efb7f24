// Copyright Orvo Studio authors.
#ifndef GrDirectContext_DEFINED
#define GrDirectContext_DEFINED

// The GPU context, emulated on the CPU: textures are pixels in memory and
// the "GPU" is one thread of its own. Drawing on texture surfaces records
// work; flush() gathers it into the current command buffer and submit()
// hands that buffer to the GPU thread, which executes it in order and then
// completes the buffer (completion handlers run there). Finished and
// submitted procedures and asynchronous read-backs are delivered on the
// client's thread, from submit() and checkAsyncWorkCompletion().
// For tests the device can fail the next submission or be lost (the
// context is then abandoned and pending work fails).
// Threading: like a real direct context, used from one thread at a time.
// Ownership: shared; destruction abandons the context and joins the GPU
// thread after the work already submitted has ended.

#include <functional>
#include <memory>
#include <string_view>

#include "include/core/SkColorType.h"
#include "include/core/SkRefCnt.h"
#include "include/gpu/GrBackendSurface.h"
#include "include/gpu/GrContextOptions.h"
#include "include/gpu/GrEmulatedCommandBuffer.h"
#include "include/gpu/GrRecordingContext.h"

class SkSurface;

class SK_API GrDirectContext : public GrRecordingContext {
 public:
  // A context over the mock backend (its texture limits), emulated like the
  // others.
  static sk_sp<GrDirectContext> MakeMock(const GrMockOptions* options,
                                         const GrContextOptions& contextOptions = {});

  ~GrDirectContext() override;

  GrDirectContext* asDirectContext() override { return this; }
  GrBackendApi backend() const override { return fBackend; }
  int maxTextureSize() const override { return fMaxTextureSize; }
  bool colorTypeSupportedAsSurface(SkColorType colorType) const;
  bool colorTypeSupportedAsImage(SkColorType colorType) const;

  bool abandoned() override;
  void abandonContext();
  void releaseResourcesAndAbandonContext();
  void freeGpuResources() {}

  // Moves recorded work into the current command buffer.
  GrSemaphoresSubmitted flush(const GrFlushInfo& info = {});
  GrSemaphoresSubmitted flush(SkSurface* surface, const GrFlushInfo& info = {});
  // Hands the current command buffer to the GPU thread (waiting for it with
  // GrSyncCpu::kYes). False when the context is abandoned or submission
  // failed.
  bool submit(GrSyncCpu sync = GrSyncCpu::kNo);
  void flushAndSubmit(GrSyncCpu sync = GrSyncCpu::kNo) {
    this->flush();
    this->submit(sync);
  }
  void flushAndSubmit(SkSurface* surface, GrSyncCpu sync = GrSyncCpu::kNo) {
    this->flush(surface);
    this->submit(sync);
  }
  // Delivers finished procedures and read-backs of completed work.
  void checkAsyncWorkCompletion();

  // A texture of the context (cleared to transparent); invalid when the
  // size or colour type is not supported or the context is abandoned.
  GrBackendTexture createBackendTexture(int width,
                                        int height,
                                        SkColorType colorType,
                                        skgpu::Mipmapped mipmapped,
                                        GrRenderable renderable,
                                        skgpu::Protected isProtected = skgpu::Protected::kNo,
                                        std::string_view label = {});
  void deleteBackendTexture(const GrBackendTexture& texture);

  // The command buffer the next submit() sends (null when abandoned).
  sk_sp<GrEmulatedCommandBuffer> currentCommandBuffer();
  // Test hooks: the next submission fails (its buffer ends in kError and
  // submit() returns false); the device is lost (the context abandons).
  void injectSubmitFailureForTesting();
  void simulateDeviceLossForTesting();
  // Work executed so far on the GPU thread (for tests).
  int completedSubmissionsForTesting() const;

  // Used by texture surfaces and images: records work that runs on the GPU
  // thread after everything recorded before it.
  void recordWork(std::function<void()> work);
  // Runs `deliver` on the client's thread once all work recorded so far
  // has executed (from checkAsyncWorkCompletion or submit).
  void deliverAfterRecordedWork(std::function<void()> deliver);
  // Flushes, submits and waits until the GPU thread is idle; no-op on the
  // GPU thread itself (which is then executing the work in question).
  void syncCpu();
  bool isGpuThread() const;

  GrDirectContext(GrBackendApi backend, int maxTextureSize);

 private:
  struct State;
  std::unique_ptr<State> fState;
  const GrBackendApi fBackend;
  const int fMaxTextureSize;
};

namespace GrDirectContexts {
// The emulated GPU context standing in for the platform's GPU.
sk_sp<GrDirectContext> MakeEmulated(const GrContextOptions& options = {});
}  // namespace GrDirectContexts

#endif  // GrDirectContext_DEFINED
