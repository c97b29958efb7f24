// Copyright Orvo Studio authors.
#include "Render/OSRRender.h"

#include <algorithm>

#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qsgrenderer_p.h>

#include "Render/CpuPresentFrameBuffer.h"
#include "Render/ItemCaptureContext.h"
#include "Render/PresentFrameQueue.h"
#include "Render/ReadbackToI420.h"
#include "Render/SharedTextureManager.h"
#include "RuntimeSwitches.h"
#include "SkiaSG/renderer.h"
#include "base/check.h"
#include "base/feature_list.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/metrics/histogram_functions.h"
#include "base/synchronization/waitable_event.h"
#include "base/timer/metronome_timer.h"
#include "base/trace_event/trace_event.h"
#include "include/core/SkCanvas.h"
#include "include/gpu/GrDirectContext.h"
#include "include/gpu/ganesh/SkSurfaceGanesh.h"
#include "streamcore/render_frame_cache.h"
#include "streamcore/skia/skia_gpu_context.h"

namespace Orvo {
namespace {

BASE_FEATURE(kDisableRendering, "DisableRendering", base::FEATURE_DISABLED_BY_DEFAULT);

// Changes arriving within this window after the first share one
// synchronisation, so a burst of property changes blocks the main thread
// once.
constexpr base::TimeDelta kSyncDelay = base::Milliseconds(6);

using MemoryPreference = streamcore::CapturableFrameSink::MemoryPreference;

SkISize ToSkSize(const gfx::Size& size) { return SkISize::Make(size.width(), size.height()); }

// Draws the item's root node into `canvas`, cleared to transparent first.
void DrawItem(QSGRenderer* renderer, SkCanvas* canvas, int width, int height)
{
    canvas->clear(SK_ColorTRANSPARENT);
    auto* skiaRenderer = static_cast<SkiaSG::Renderer*>(renderer);
    const QRect rect(0, 0, width, height);
    skiaRenderer->setDevicePixelRatio(1.0);
    skiaRenderer->setViewportRect(rect);
    skiaRenderer->setDeviceRect(rect);
    skiaRenderer->setProjectionMatrixToRect(QRectF(rect));
    skiaRenderer->renderToCanvas(canvas);
}

} // namespace

void OSRRenderTraits::Destruct(const OSRRender* renderer)
{
    // Destruction blocks on the render thread: never run it there (or on any
    // thread but the owner's); hand it to the owner instead.
    if (!renderer->m_ownerTaskRunner || renderer->m_ownerTaskRunner->RunsTasksInCurrentSequence()) {
        delete renderer;
        return;
    }
    renderer->m_ownerTaskRunner->PostTask(
        FROM_HERE, base::BindOnce([](const OSRRender* r) { delete r; }, renderer));
}

// static
scoped_refptr<OSRRender> OSRRender::Create(
    scoped_refptr<base::SequencedTaskRunner> renderTaskRunner)
{
    return base::WrapRefCounted(new OSRRender(std::move(renderTaskRunner)));
}

OSRRender::OSRRender(scoped_refptr<base::SequencedTaskRunner> renderTaskRunner)
    : m_renderTaskRunner(std::move(renderTaskRunner))
    , m_ownerTaskRunner(base::SequencedTaskRunner::HasCurrentDefault()
              ? base::SequencedTaskRunner::GetCurrentDefault()
              : nullptr)
    , m_view(OffscreenQuickView::Create())
    , m_frameSink(streamcore::CapturableFrameSink::Create())
    , m_shuttingDown(std::make_shared<std::atomic<bool>>(false))
{
    m_ownerWeakThis = m_ownerWeakFactory.GetWeakPtr();
}

OSRRender::~OSRRender()
{
    CHECK(!m_destroyWasCalled) << "!destroy_was_called_";
    m_destroyWasCalled = true;
    m_ownerWeakFactory.InvalidateWeakPtrs();
    m_shuttingDown->store(true);
    m_view->setObserver(nullptr);
    m_syncTimer.Stop();
    if (m_renderTaskRunner) {
        base::WaitableEvent done;
        if (m_renderTaskRunner->PostTask(FROM_HERE,
                base::BindOnce(&OSRRender::cleanupOnRenderThread, base::Unretained(this),
                    base::Unretained(&done)))) {
            done.Wait();
        }
    }
}

scoped_refptr<ItemCaptureContext> OSRRender::captureItem(
    QQuickItem* item, streamcore::FrameSourceID id)
{
    base::AutoLock hold(m_lock);
    for (const auto& [captured, context] : m_capturedItems) {
        if (captured.data() == item)
            return context;
    }
    scoped_refptr<ItemCaptureContext> context = ItemCaptureContext::Create(id);
    m_capturedItems.emplace_back(item, context);
    return context;
}

void OSRRender::start(base::TimeDelta interval)
{
    m_started = true;
    m_requestedInterval = interval;
    // Without a render thread, or an owner sequence to hear back on, only
    // the request is recorded.
    if (!m_renderTaskRunner || !m_ownerTaskRunner)
        return;
    if (m_renderThreadPrepared) {
        m_view->setObserver(this);
        m_renderTaskRunner->PostTask(
            FROM_HERE, base::BindOnce(&OSRRender::startImpl, base::Unretained(this), interval));
        scheduleSync();
        return;
    }
    m_pendingStartInterval = interval;
    if (m_renderThreadPrepareRequested)
        return;
    m_renderThreadPrepareRequested = true;
    m_renderTaskRunner->PostTask(FROM_HERE,
        base::BindOnce(
            [](scoped_refptr<base::SequencedTaskRunner> owner, base::WeakPtr<OSRRender> renderer) {
                owner->PostTask(FROM_HERE,
                    base::BindOnce(
                        &OSRRender::onRenderThreadKnown, renderer, QThread::currentThread()));
            },
            m_ownerTaskRunner, m_ownerWeakThis));
}

void OSRRender::onRenderThreadKnown(QThread* thread)
{
    if (m_destroyWasCalled)
        return;
    m_view->prepareRenderThread(thread);
    m_renderThreadPrepared = true;
    if (std::optional<base::TimeDelta> interval
        = std::exchange(m_pendingStartInterval, std::nullopt))
        start(*interval);
}

void OSRRender::stop()
{
    m_started = false;
    m_view->setObserver(nullptr);
    m_syncTimer.Stop();
    if (!m_renderTaskRunner || !m_renderThreadPrepared) {
        m_pendingStartInterval.reset();
        return;
    }
    base::WaitableEvent done;
    m_renderTaskRunner->PostTask(FROM_HERE,
        base::BindOnce(
            &OSRRender::stopOnRenderThread, base::Unretained(this), base::Unretained(&done)));
    done.Wait();
}

void OSRRender::setRenderInterval(base::TimeDelta interval)
{
    m_requestedInterval = interval;
    if (!m_renderTaskRunner)
        return;
    m_renderTaskRunner->PostTask(FROM_HERE,
        base::BindOnce(
            [](OSRRender* renderer, base::TimeDelta interval) {
                if (interval != renderer->m_renderInterval)
                    renderer->m_pendingRenderInterval = interval;
            },
            base::Unretained(this), interval));
}

void OSRRender::beginShutdown() { m_shuttingDown->store(true); }

OSRRender::ShutdownOracle OSRRender::shutdownOracle() const
{
    return base::BindRepeating(
        [](const std::shared_ptr<std::atomic<bool>>& flag) { return flag->load(); },
        m_shuttingDown);
}

void OSRRender::onItemTreeDirtied()
{
    if (!m_ownerTaskRunner)
        return;
    if (m_ownerTaskRunner->RunsTasksInCurrentSequence()) {
        scheduleSync();
        return;
    }
    m_ownerTaskRunner->PostTask(
        FROM_HERE, base::BindOnce(&OSRRender::scheduleSync, m_ownerWeakThis));
}

void OSRRender::scheduleSync()
{
    if (m_destroyWasCalled || m_syncTimer.IsRunning())
        return;
    m_syncTimer.Start(FROM_HERE, base::TimeTicks::Now() + kSyncDelay,
        base::BindOnce(&OSRRender::commitSync, base::Unretained(this)));
}

void OSRRender::commitSync()
{
    ++m_syncAttemptCount;
    if (m_gpuBusy.load()) {
        ++m_deferredSyncCount;
        scheduleSync();
        return;
    }
    // Polishing runs item code that may touch QML bindings: it stays on the
    // items' own thread, just before the main thread blocks.
    m_view->polishItems();
    const base::TimeTicks before = base::TimeTicks::Now();
    base::WaitableEvent done;
    m_renderTaskRunner->PostTask(FROM_HERE,
        base::BindOnce(
            &OSRRender::syncOnRenderThread, base::Unretained(this), base::Unretained(&done)));
    done.Wait();
    base::UmaHistogramCustomMicrosecondsTimes("Orvo.OSR.TimeToSyncSceneGraphMicros",
        base::TimeTicks::Now() - before, base::Microseconds(1), base::Seconds(1), 50);
    const int percent = std::clamp(
        static_cast<int>(static_cast<float>(m_deferredSyncCount) * 100.0f / m_syncAttemptCount), 0,
        100);
    base::UmaHistogramExactLinear("Orvo.OSR.PercentSyncDeferredDueToBusyGpu", percent, 101);
    // Something became dirty while synchronising: the observer was not told,
    // so the follow-up synchronisation is scheduled here.
    if (m_view->isSceneGraphDirty())
        scheduleSync();
}

void OSRRender::syncOnRenderThread(base::WaitableEvent* done)
{
    TRACE_EVENT0("renderer", "OSRRenderImpl::syncSceneGraph");
    m_view->syncSceneGraph();
    base::AutoLock hold(m_lock);
    for (const auto& [item, context] : m_capturedItems) {
        // A captured item that is gone is skipped; its context keeps its
        // last frame.
        if (!item)
            continue;
        base::AutoLock holdContext(context->m_lock);
        if (!context->m_enabled)
            continue;
        const SkISize size
            = SkISize::Make(static_cast<int>(item->width()), static_cast<int>(item->height()));
        if (m_softwareMode) {
            if (context->m_cpuBuffer)
                context->m_cpuBuffer->Resize(size);
            else
                context->m_cpuBuffer = std::make_unique<CpuPresentFrameBuffer>(size);
        } else if (context->m_presentQueue) {
            context->m_presentQueue->Resize(size);
        } else {
            context->m_presentQueue = std::make_unique<PresentFrameQueue>(
                base::MakeRefCounted<SharedTextureManager>(), size);
        }
        if (!context->m_renderer) {
            QSGRootNode* root = QQuickItemPrivate::get(item)->rootNode();
            CHECK(root) << "topLevelRootNode";
            context->m_renderer.reset(
                m_view->renderContext()->createRenderer(QSGRendererInterface::RenderMode2D));
            context->m_renderer->setRootNode(root);
        }
    }
    done->Signal();
}

void OSRRender::startImpl(base::TimeDelta interval)
{
    TRACE_EVENT1("renderer", "OSRRenderImpl::start", "renderInterval", interval.InMicroseconds());
    if (m_state == State::NotStarted) {
        m_softwareMode = IsSoftwareSceneGraphEnabled();
        if (m_softwareMode) {
            m_view->setCpuRenderContext();
        } else {
            m_gpuContext = SkiaGpuContext::Create();
            m_view->setRenderContext(m_gpuContext);
        }
        m_state = State::Stopped;
    }
    if (!m_softwareMode)
        m_gpuWorkManager = streamcore::GpuWorkManager::Create(m_gpuContext);
    if (!m_weakFactory)
        m_weakFactory = std::make_unique<base::WeakPtrFactory<OSRRender>>(this);
    if (!m_renderTimer)
        m_renderTimer = std::make_unique<base::MetronomeTimer>();
    m_renderTimer->Stop();
    m_renderInterval = interval;
    if (!base::FeatureList::IsEnabled(kDisableRendering) && interval.is_positive()
        && !interval.is_max()) {
        m_renderTimer->Start(FROM_HERE, interval,
            base::BindRepeating(&OSRRender::onRenderTick, base::Unretained(this)));
    }
    m_state = State::Running;
}

void OSRRender::stopOnRenderThread(base::WaitableEvent* done)
{
    if (m_renderTimer)
        m_renderTimer->Stop();
    if (m_state != State::NotStarted)
        m_state = State::Stopped;
    m_weakFactory.reset();
    done->Signal();
}

void OSRRender::cleanupOnRenderThread(base::WaitableEvent* done)
{
    m_renderTimer.reset();
    if (m_state != State::NotStarted)
        m_state = State::Stopped;
    {
        base::AutoLock hold(m_lock);
        for (const auto& entry : m_capturedItems) {
            base::AutoLock holdContext(entry.second->m_lock);
            entry.second->m_presentQueue.reset();
            entry.second->m_cpuBuffer.reset();
            entry.second->m_renderer.reset();
        }
    }
    m_view->cleanupOnRenderThread();
    m_gpuWorkManager.reset();
    m_view->invalidateRenderContext();
    if (m_gpuContext) {
        if (GrDirectContext* direct = m_gpuContext->ganesh_context())
            direct->releaseResourcesAndAbandonContext();
        m_gpuContext.reset();
    }
    m_weakFactory.reset();
    done->Signal();
}

void OSRRender::onRenderTick()
{
    ++m_tickCount;
    if (std::optional<base::TimeDelta> interval
        = std::exchange(m_pendingRenderInterval, std::nullopt)) {
        startImpl(*interval);
    }
    if (m_gpuWorkManager && m_gpuWorkManager->IsGpuBusy()) {
        ++m_skippedTickCount;
        base::UmaHistogramExactLinear("Orvo.OSR.PercentSkippedFrames",
            static_cast<int>(static_cast<float>(m_skippedTickCount) * 100.0f / m_tickCount), 101);
        return;
    }
    auto tracker = base::MakeRefCounted<streamcore::FrameTracker>();
    const base::TimeTicks now = base::TimeTicks::Now();
    if (m_softwareMode)
        renderCpuFrame(now, tracker);
    else
        renderGpuFrame(now, tracker);
}

base::TimeDelta OSRRender::beginFrame(base::TimeTicks now)
{
    if (m_lastRenderTime) {
        base::UmaHistogramCustomMicrosecondsTimes("Orvo.RenderIntervalMs.RenderIntervalMs",
            now - *m_lastRenderTime, base::Milliseconds(3), base::Milliseconds(66), 11);
    }
    m_lastRenderTime = now;
    m_frameSink->StartNewFrameBlock();
    if (!m_firstFrameTime) {
        m_firstFrameTime = now;
        return base::TimeDelta();
    }
    return now - *m_firstFrameTime;
}

void OSRRender::renderCpuFrame(
    base::TimeTicks now, const scoped_refptr<streamcore::FrameTracker>& tracker)
{
    TRACE_EVENT0("renderer", "OSRRenderImpl::renderCpuFrame");
    const base::TimeDelta timestamp = beginFrame(now);
    m_view->beginRender();
    bool published = false;
    {
        base::AutoLock hold(m_lock);
        for (const auto& [item, context] : m_capturedItems) {
            sk_sp<SkSurface> surface;
            QSGRenderer* renderer = nullptr;
            {
                base::AutoLock holdContext(context->m_lock);
                if (!context->m_enabled)
                    continue;
                if (!context->m_cpuBuffer) {
                    LOG(INFO) << "No CPU present frame buffer yet";
                    continue;
                }
                // An empty canvas has nothing to draw: skipped quietly.
                if (context->m_cpuBuffer->size().isEmpty())
                    continue;
                surface = context->m_cpuBuffer->AcquireRenderSurface();
                renderer = context->m_renderer.get();
            }
            // One canvas that cannot render must not stop the others.
            if (!surface || !renderer) {
                LOG(ERROR) << "Failed to get CPU render surface";
                continue;
            }
            DrawItem(renderer, surface->getCanvas(), surface->width(), surface->height());
            tracker->frame_rendered();

            const streamcore::FrameSourceID source = context->frameSinkSource();
            if (m_frameSink->CaptureClientCount(source) > 0) {
                startCpuReadbacks(
                    &ReadbackAndConvertToI420_REC601Only, surface, now, source, timestamp, tracker);
            }
            {
                base::AutoLock holdContext(context->m_lock);
                if (context->m_cpuBuffer)
                    context->m_cpuBuffer->PublishRenderedSurface(std::move(surface));
            }
            published = true;
            base::UmaHistogramCustomTimes("Orvo.RenderLoop.TimeToRenderMs",
                base::TimeTicks::Now() - now, base::Milliseconds(1), base::Seconds(10), 50);
        }
    }
    m_view->endRender();
    m_gpuBusy.store(false);
    if (published)
        requestPreviewUpdates();
}

void OSRRender::renderGpuFrame(
    base::TimeTicks now, const scoped_refptr<streamcore::FrameTracker>& tracker)
{
    TRACE_EVENT0("renderer", "OSRRenderImpl::renderFrame");
    const base::TimeDelta timestamp = beginFrame(now);
    m_view->beginRender();
    {
        base::AutoLock hold(m_lock);
        for (const auto& [item, context] : m_capturedItems) {
            scoped_refptr<SharedTexture> texture;
            QSGRenderer* renderer = nullptr;
            {
                base::AutoLock holdContext(context->m_lock);
                if (!context->m_enabled)
                    continue;
                if (!context->m_presentQueue || !context->m_renderer) {
                    VLOG(3) << "No present frame queue yet";
                    continue;
                }
                // An empty canvas has nothing to draw: skipped quietly.
                if (context->m_presentQueue->size().isEmpty())
                    continue;
                texture = context->m_presentQueue->GetNextRenderBuffer(*m_gpuContext);
                renderer = context->m_renderer.get();
            }
            // One canvas that cannot render must not stop the others.
            if (!texture) {
                VLOG(3) << "Failed to get render buffer";
                continue;
            }
            sk_sp<SkSurface> surface = m_gpuContext->WrapBackendTexture(texture->texture());
            if (!surface) {
                base::AutoLock holdContext(context->m_lock);
                context->m_presentQueue->ReturnRenderBuffer(std::move(texture));
                continue;
            }
            DrawItem(renderer, surface->getCanvas(), surface->width(), surface->height());
            tracker->frame_rendered();

            std::vector<scoped_refptr<streamcore::TrackedVideoFrame>> gpuFrames;
            {
                TRACE_EVENT0("renderer", "endAndSendFrame");
                const streamcore::FrameSourceID source = context->frameSinkSource();
                if (m_frameSink->CaptureClientCount(source) > 0) {
                    startCpuReadbacks(
                        &ReadbackToI420VideoFrame_BT709, surface, now, source, timestamp, tracker);
                    for (const gfx::Size& size :
                        m_frameSink->RequestedSizes(now, source, MemoryPreference::kGPU)) {
                        std::optional<scoped_refptr<streamcore::TrackedVideoFrame>> frame
                            = context->m_renderFrameCache->CopySurfaceToGPUVideoFrame(
                                m_gpuContext.get(), surface.get(), ToSkSize(size), timestamp,
                                tracker);
                        if (frame)
                            gpuFrames.push_back(std::move(*frame));
                    }
                }
                TRACE_EVENT0("renderer", "endFrame");
                m_gpuWorkManager->FlushAndSubmit(
                    base::BindOnce(&OSRRender::onGpuWorkFinished, m_weakFactory->GetWeakPtr(),
                        context, std::move(texture), std::move(gpuFrames)));
            }
            base::UmaHistogramCustomTimes("Orvo.RenderLoop.TimeToRenderMs",
                base::TimeTicks::Now() - now, base::Milliseconds(1), base::Seconds(10), 50);
        }
    }
    m_view->endRender();
    m_gpuBusy.store(false);
}

void OSRRender::onGpuWorkFinished(scoped_refptr<ItemCaptureContext> context,
    scoped_refptr<SharedTexture> texture,
    std::vector<scoped_refptr<streamcore::TrackedVideoFrame>> frames,
    streamcore::GpuWorkCompletionStatus status)
{
    TRACE_EVENT1(
        "renderer", "onGpuWorkFinished", "pending_gpu_frames", static_cast<int>(frames.size()));
    if (status == streamcore::GpuWorkCompletionStatus::kFailure) {
        LOG(ERROR) << "GPU work failed; dropping unpublished frame";
        base::AutoLock holdContext(context->m_lock);
        if (context->m_presentQueue)
            context->m_presentQueue->ReturnRenderBuffer(std::move(texture));
        return;
    }
    for (const auto& frame : frames) {
        m_frameSink->NotifyFrameReady(
            frame->forkWithNewFrameTracker(), context->frameSinkSource(), MemoryPreference::kGPU);
    }
    base::AutoLock holdContext(context->m_lock);
    if (context->m_presentQueue)
        context->m_presentQueue->SwapPresentBuffer(std::move(texture));
}

void OSRRender::startCpuReadbacks(ReadbackFunction readback, const sk_sp<SkSurface>& surface,
    base::TimeTicks now, streamcore::FrameSourceID source, base::TimeDelta timestamp,
    const scoped_refptr<streamcore::FrameTracker>& tracker)
{
    for (const gfx::Size& size : m_frameSink->RequestedSizes(now, source, MemoryPreference::kCPU)) {
        readback(surface, ToSkSize(size), tracker, source, timestamp,
            base::BindOnce(&streamcore::CapturableFrameSink::NotifyFrameReady, m_frameSink));
    }
}

void OSRRender::requestPreviewUpdates()
{
    if (!m_ownerTaskRunner)
        return;
    m_ownerTaskRunner->PostTask(FROM_HERE, base::BindOnce([] {
        const QWindowList windows = QGuiApplication::topLevelWindows();
        for (QWindow* window : windows) {
            if (auto* quickWindow = qobject_cast<QQuickWindow*>(window))
                quickWindow->update();
        }
    }));
}

} // namespace Orvo
