// Copyright Orvo Studio authors.
#pragma once

// The offscreen renderer of the program output. It owns the offscreen Quick
// view in which each canvas's QML root view is a captured item, and the
// capturable frame sink through which encoders, the virtual camera and
// screenshots receive frames. On the render thread it ticks once per frame
// interval: renders every enabled captured item (software: into its CPU
// present buffer; GPU: into a texture of its present frame queue on the
// emulated GPU), delivers frames of the sizes the sink's clients request
// (I420 read-backs for CPU clients, NV12 frames of the render frame cache
// for GPU clients) and publishes the image or texture to the item's scene
// previews (ItemCaptureContext, a FramePresenterSink). Scene changes reach the render thread
// by a synchronisation scheduled 6 ms after an item becomes dirty (later
// notifications coalesce into it), during which the main thread waits.
//
// Guarantees: one canvas that fails to render is skipped and the others
// still render; empty canvases are skipped quietly. Client sizes that are
// odd get frames coded one pixel larger with the requested visible size.
// The shutdown oracle answers true from beginShutdown() on, on any thread,
// also after the renderer is gone. Destruction never waits on the render
// thread from the render thread: a last reference dropped anywhere but the
// owner thread hands the deletion to the owner thread, and the renderer's
// own tasks never hold references.
//
// Threading: Create(), captureItem(), start(), stop(), scheduling and
// destruction on the owner (main) thread; setRenderInterval() and
// onItemTreeDirtied() from any thread; ticks, synchronisation, frame paths
// and GPU completions on the render thread. The commit, stop() and the
// destruction block the owner thread on a render-thread task; the render
// thread never waits for the owner.
// A renderer made where no sequence runs (some tests) only records start
// requests.
// Ownership: reference counted; the session holds the main reference.
// Captured items must outlive the renderer.
//
// Example:
//   auto renderer = OSRRender::Create(RenderThread::GetInstance()->task_runner());
//   auto context = renderer->captureItem(rootView, source);
//   renderer->frameSink()->AttachCaptureClient(&client, source, kCPU, {1280, 720}, {}, false);
//   renderer->start(base::Microseconds(16666));

#include <atomic>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QtCore/QPointer>

#include "Render/OffscreenQuickView.h"
#include "base/functional/callback.h"
#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/memory/weak_ptr.h"
#include "base/synchronization/lock.h"
#include "base/task/sequenced_task_runner.h"
#include "base/time/time.h"
#include "base/timer/deadline_timer.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkSize.h"
#include "streamcore/capturable_frame_sink.h"
#include "streamcore/frame_source_id.h"
#include "streamcore/frame_tracker.h"
#include "streamcore/gpu_work_manager.h"

class QQuickItem;
class SkSurface;
class SkiaGpuContext;

namespace base {
class MetronomeTimer;
class WaitableEvent;
} // namespace base

namespace Orvo {

class ItemCaptureContext;
class OSRRender;
class SharedTexture;

// Deletes the renderer on its owner thread, whoever drops the last reference.
struct OSRRenderTraits
{
    static void Destruct(const OSRRender* renderer);
};

class OSRRender : public OffscreenQuickView::Observer,
                  public base::RefCountedThreadSafe<OSRRender, OSRRenderTraits>
{
public:
    // Tells whether the renderer is shutting down.
    using ShutdownOracle = base::RepeatingCallback<bool()>;

    static scoped_refptr<OSRRender> Create(
        scoped_refptr<base::SequencedTaskRunner> renderTaskRunner);

    OSRRender(const OSRRender&) = delete;
    OSRRender& operator=(const OSRRender&) = delete;

    scoped_refptr<streamcore::CapturableFrameSink> frameSink() const { return m_frameSink; }
    // The context of `item`, made with `id` on first capture (a later
    // capture of the same item keeps the first id).
    scoped_refptr<ItemCaptureContext> captureItem(QQuickItem* item, streamcore::FrameSourceID id);

    void start(base::TimeDelta interval);
    void stop();
    void setRenderInterval(base::TimeDelta interval);
    void beginShutdown();
    ShutdownOracle shutdownOracle() const;

    // OffscreenQuickView::Observer:
    void onItemTreeDirtied() override;

    const std::shared_ptr<OffscreenQuickView>& view() const { return m_view; }

    // Owner-side view of the requests made so far.
    bool isStarted() const { return m_started; }
    base::TimeDelta renderInterval() const { return m_requestedInterval; }
    bool isShuttingDown() const { return m_shuttingDown->load(); }

private:
    friend struct OSRRenderTraits;
    enum class State { NotStarted = 0, Stopped = 1, Running = 2 };
    struct GpuFrames;

    explicit OSRRender(scoped_refptr<base::SequencedTaskRunner> renderTaskRunner);
    ~OSRRender() override;

    void onRenderThreadKnown(QThread* thread);
    void scheduleSync();
    void commitSync();
    void syncOnRenderThread(base::WaitableEvent* done);
    void startImpl(base::TimeDelta interval);
    void stopOnRenderThread(base::WaitableEvent* done);
    void cleanupOnRenderThread(base::WaitableEvent* done);
    void onRenderTick();
    base::TimeDelta beginFrame(base::TimeTicks now);
    void renderCpuFrame(
        base::TimeTicks now, const scoped_refptr<streamcore::FrameTracker>& tracker);
    void renderGpuFrame(
        base::TimeTicks now, const scoped_refptr<streamcore::FrameTracker>& tracker);
    void onGpuWorkFinished(scoped_refptr<ItemCaptureContext> context,
        scoped_refptr<SharedTexture> texture,
        std::vector<scoped_refptr<streamcore::TrackedVideoFrame>> frames,
        streamcore::GpuWorkCompletionStatus status);
    // One read-back of `surface` per size the sink's CPU clients want now.
    using ReadbackFunction = void (*)(sk_sp<SkSurface>, SkISize,
        scoped_refptr<streamcore::FrameTracker>, streamcore::FrameSourceID, base::TimeDelta,
        base::OnceCallback<void(scoped_refptr<streamcore::TrackedVideoFrame>,
            streamcore::FrameSourceID, streamcore::CapturableFrameSink::MemoryPreference)>);
    void startCpuReadbacks(ReadbackFunction readback, const sk_sp<SkSurface>& surface,
        base::TimeTicks now, streamcore::FrameSourceID source, base::TimeDelta timestamp,
        const scoped_refptr<streamcore::FrameTracker>& tracker);
    void requestPreviewUpdates();

    const scoped_refptr<base::SequencedTaskRunner> m_renderTaskRunner;
    const scoped_refptr<base::SequencedTaskRunner> m_ownerTaskRunner;
    const std::shared_ptr<OffscreenQuickView> m_view;
    const scoped_refptr<streamcore::CapturableFrameSink> m_frameSink;

    base::Lock m_lock;
    // Guarded by m_lock; entries are never removed.
    std::vector<std::pair<QPointer<QQuickItem>, scoped_refptr<ItemCaptureContext>>> m_capturedItems;

    // Owner thread.
    base::DeadlineTimer m_syncTimer;
    bool m_renderThreadPrepareRequested = false;
    bool m_renderThreadPrepared = false;
    std::optional<base::TimeDelta> m_pendingStartInterval;
    bool m_destroyWasCalled = false;
    bool m_started = false;
    base::TimeDelta m_requestedInterval;
    uint32_t m_deferredSyncCount = 0;
    uint32_t m_syncAttemptCount = 0;
    // Shared with the oracles, which may outlive the renderer.
    const std::shared_ptr<std::atomic<bool>> m_shuttingDown;
    std::atomic<bool> m_gpuBusy { false };

    // Render thread.
    bool m_softwareMode = true;
    std::shared_ptr<SkiaGpuContext> m_gpuContext;
    std::unique_ptr<streamcore::GpuWorkManager> m_gpuWorkManager;
    State m_state = State::NotStarted;
    std::unique_ptr<base::MetronomeTimer> m_renderTimer;
    base::TimeDelta m_renderInterval;
    std::optional<base::TimeDelta> m_pendingRenderInterval;
    uint32_t m_tickCount = 0;
    uint32_t m_skippedTickCount = 0;
    std::optional<base::TimeTicks> m_firstFrameTime;
    std::optional<base::TimeTicks> m_lastRenderTime;
    // Made on the render thread; destroyed there by stop and clean-up, which
    // cancels GPU completions still in flight.
    std::unique_ptr<base::WeakPtrFactory<OSRRender>> m_weakFactory;

    // Owner thread. Tasks bound for the owner carry weak pointers (copies of
    // m_ownerWeakThis, taken on any thread); tasks bound for the render
    // thread need none: destruction waits for a render-thread task posted
    // after them, so they never see a destroyed renderer and never hold the
    // last reference.
    base::WeakPtr<OSRRender> m_ownerWeakThis;
    base::WeakPtrFactory<OSRRender> m_ownerWeakFactory { this };
};

} // namespace Orvo
