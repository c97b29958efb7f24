// Copyright Orvo Studio authors.
#include "include/gpu/GrDirectContext.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "src/core/SkPixelIO.h"
#include "src/gpu/GrEmulatedTexture.h"

namespace {

// A flushed batch with the procedures of the flushes that fed it.
struct Submission {
  sk_sp<GrEmulatedCommandBuffer> buffer;
  std::vector<std::pair<GrGpuFinishedProc, GrGpuFinishedContext>> finishedProcs;
  std::vector<std::function<void()>> deliveries;
  bool fail = false;
};

}  // namespace

struct GrDirectContext::State {
  // Client thread only.
  std::vector<std::function<void()>> recorded;
  std::vector<std::function<void()>> recordedDeliveries;
  sk_sp<GrEmulatedCommandBuffer> current = sk_make_sp<GrEmulatedCommandBuffer>();
  std::vector<std::pair<GrGpuFinishedProc, GrGpuFinishedContext>> pendingFinished;
  std::vector<std::function<void()>> pendingDeliveries;
  std::vector<std::pair<GrGpuSubmittedProc, GrGpuSubmittedContext>> pendingSubmitted;
  bool failNextSubmit = false;

  // Shared with the GPU thread.
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<Submission> queue;
  std::vector<Submission> done;
  bool running = false;
  bool stopping = false;
  bool lost = false;
  bool abandoned = false;
  int completed = 0;
  std::thread gpu;
  std::thread::id gpuId;

  void loop() {
    for (;;) {
      Submission s;
      {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty())
          return;
        s = std::move(queue.front());
        queue.pop_front();
        running = true;
      }
      std::vector<std::function<void()>> work = s.buffer->takeWork();
      bool dropped;
      {
        std::lock_guard<std::mutex> lock(mutex);
        dropped = lost || s.fail;
      }
      if (!dropped) {
        for (auto& item : work)
          item();
      }
      // What the work captured (pixel buffers, images) is released before
      // anyone learns that the work is done, so it is free again by then.
      work.clear();
      s.buffer->finish(dropped ? GrEmulatedCommandBuffer::Status::kError
                               : GrEmulatedCommandBuffer::Status::kCompleted);
      {
        std::lock_guard<std::mutex> lock(mutex);
        ++completed;
        done.push_back(std::move(s));
        running = false;
      }
      idle.notify_all();
    }
  }

  void waitIdle() {
    std::unique_lock<std::mutex> lock(mutex);
    idle.wait(lock, [this] { return queue.empty() && !running; });
  }
};

GrDirectContext::GrDirectContext(GrBackendApi backend, int maxTextureSize)
    : fState(std::make_unique<State>()), fBackend(backend), fMaxTextureSize(maxTextureSize) {
  fState->gpu = std::thread([state = fState.get()] { state->loop(); });
  fState->gpuId = fState->gpu.get_id();
}

GrDirectContext::~GrDirectContext() {
  this->abandonContext();
  {
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->stopping = true;
  }
  fState->wake.notify_all();
  fState->gpu.join();
  // Finished procedures always run, also for work that never executed.
  this->checkAsyncWorkCompletion();
  for (auto& [proc, ctx] : fState->pendingFinished)
    proc(ctx);
}

sk_sp<GrDirectContext> GrDirectContext::MakeMock(const GrMockOptions* options,
                                                 const GrContextOptions& contextOptions) {
  GrMockOptions defaults;
  const GrMockOptions& o = options ? *options : defaults;
  int maxSize = std::min(o.fMaxTextureSize, contextOptions.fMaxTextureSizeOverride);
  return sk_make_sp<GrDirectContext>(GrBackendApi::kMock, maxSize);
}

namespace GrDirectContexts {
sk_sp<GrDirectContext> MakeEmulated(const GrContextOptions& options) {
  // The texture limit of a typical desktop GPU.
  return sk_make_sp<GrDirectContext>(GrBackendApi::kMetal,
                                     std::min(16384, options.fMaxTextureSizeOverride));
}
}  // namespace GrDirectContexts

bool GrDirectContext::colorTypeSupportedAsSurface(SkColorType ct) const {
  return ct == kBGRA_8888_SkColorType || ct == kRGBA_8888_SkColorType ||
         ct == kRGBA_F16_SkColorType;
}

bool GrDirectContext::colorTypeSupportedAsImage(SkColorType ct) const {
  return SkPixelIOSupports(ct);
}

bool GrDirectContext::abandoned() {
  std::lock_guard<std::mutex> lock(fState->mutex);
  return fState->abandoned;
}

void GrDirectContext::abandonContext() {
  std::lock_guard<std::mutex> lock(fState->mutex);
  fState->abandoned = true;
  // Work not yet executed is dropped.
  fState->lost = true;
}

void GrDirectContext::releaseResourcesAndAbandonContext() {
  this->syncCpu();
  this->abandonContext();
}

GrSemaphoresSubmitted GrDirectContext::flush(const GrFlushInfo& info) {
  State& s = *fState;
  for (auto& work : s.recorded)
    s.current->appendWork(std::move(work));
  s.recorded.clear();
  for (auto& d : s.recordedDeliveries)
    s.pendingDeliveries.push_back(std::move(d));
  s.recordedDeliveries.clear();
  if (info.fFinishedProc)
    s.pendingFinished.emplace_back(info.fFinishedProc, info.fFinishedContext);
  // Submitted procedures learn the outcome of the next submit().
  if (info.fSubmittedProc)
    s.pendingSubmitted.emplace_back(info.fSubmittedProc, info.fSubmittedContext);
  return GrSemaphoresSubmitted::kNo;
}

GrSemaphoresSubmitted GrDirectContext::flush(SkSurface*, const GrFlushInfo& info) {
  return this->flush(info);
}

bool GrDirectContext::submit(GrSyncCpu sync) {
  State& s = *fState;
  bool abandoned = this->abandoned();
  Submission submission;
  submission.buffer = std::move(s.current);
  s.current = sk_make_sp<GrEmulatedCommandBuffer>();
  submission.finishedProcs = std::move(s.pendingFinished);
  submission.deliveries = std::move(s.pendingDeliveries);
  s.pendingFinished.clear();
  s.pendingDeliveries.clear();
  submission.fail = s.failNextSubmit || abandoned;
  s.failNextSubmit = false;
  bool ok = !submission.fail;
  std::vector<std::pair<GrGpuSubmittedProc, GrGpuSubmittedContext>> submitted;
  submitted.swap(s.pendingSubmitted);
  for (auto& [proc, ctx] : submitted)
    proc(ctx, ok);
  submission.buffer->setStatus(GrEmulatedCommandBuffer::Status::kEnqueued);
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.queue.push_back(std::move(submission));
  }
  s.wake.notify_all();
  if (sync == GrSyncCpu::kYes) {
    s.waitIdle();
    this->checkAsyncWorkCompletion();
  }
  return ok;
}

void GrDirectContext::checkAsyncWorkCompletion() {
  std::vector<Submission> done;
  {
    std::lock_guard<std::mutex> lock(fState->mutex);
    done.swap(fState->done);
  }
  for (Submission& s : done) {
    for (auto& deliver : s.deliveries)
      deliver();
    for (auto& [proc, ctx] : s.finishedProcs)
      proc(ctx);
  }
}

GrBackendTexture GrDirectContext::createBackendTexture(int width,
                                                       int height,
                                                       SkColorType colorType,
                                                       skgpu::Mipmapped,
                                                       GrRenderable renderable,
                                                       skgpu::Protected,
                                                       std::string_view label) {
  if (this->abandoned() || width <= 0 || height <= 0 || width > fMaxTextureSize ||
      height > fMaxTextureSize) {
    return GrBackendTexture();
  }
  if (renderable == GrRenderable::kYes ? !this->colorTypeSupportedAsSurface(colorType)
                                       : !this->colorTypeSupportedAsImage(colorType)) {
    return GrBackendTexture();
  }
  SkAlphaType at = SkColorTypeIsAlwaysOpaque(colorType) ? kOpaque_SkAlphaType : kPremul_SkAlphaType;
  sk_sp<GrEmulatedTexture> texture =
      GrEmulatedTexture::Make(SkImageInfo::Make(width, height, colorType, at), std::string(label));
  if (!texture)
    return GrBackendTexture();
  return GrBackendTexture(std::move(texture), fBackend);
}

void GrDirectContext::deleteBackendTexture(const GrBackendTexture&) {
  // Textures are reference counted: the memory goes with the last handle
  // and the last piece of work that uses it.
}

sk_sp<GrEmulatedCommandBuffer> GrDirectContext::currentCommandBuffer() {
  if (this->abandoned())
    return nullptr;
  return fState->current;
}

void GrDirectContext::injectSubmitFailureForTesting() {
  fState->failNextSubmit = true;
}

void GrDirectContext::simulateDeviceLossForTesting() {
  this->abandonContext();
}

int GrDirectContext::completedSubmissionsForTesting() const {
  std::lock_guard<std::mutex> lock(fState->mutex);
  return fState->completed;
}

void GrDirectContext::recordWork(std::function<void()> work) {
  if (this->abandoned())
    return;
  fState->recorded.push_back(std::move(work));
}

void GrDirectContext::deliverAfterRecordedWork(std::function<void()> deliver) {
  fState->recordedDeliveries.push_back(std::move(deliver));
}

void GrDirectContext::syncCpu() {
  if (this->isGpuThread())
    return;
  this->flush();
  this->submit(GrSyncCpu::kYes);
}

bool GrDirectContext::isGpuThread() const {
  return std::this_thread::get_id() == fState->gpuId;
}
