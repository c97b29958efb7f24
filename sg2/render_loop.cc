// Copyright Orvo Studio authors.
#include "sg2/render_loop.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRunnable>
#include <QtGui/QBackingStore>
#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>
// qquickwindow_p.h needs the animator controller's declaration first.
#include <QtQuick/private/qquickanimatorcontroller_p.h>
#include <QtQuick/private/qquickdeliveryagent_p_p.h>
#include <QtQuick/private/qquickwindow_p.h>

#include "base/check.h"
#include "base/logging.h"
#include "base/trace_event/trace_event.h"
#include "sg2/animation_driver.h"
#include "sg2/begin_frame_driver.h"
#include "sg2/context.h"
#include "sg2/software/render_context.h"
#include "sg2/software/renderer.h"
#include "sg2/software/software_context.h"

namespace sg2 {

namespace {

RenderLoop* g_instance = nullptr;

// Animations of software windows step at about 60 Hz.
constexpr int kSoftwareAnimationIntervalMs = 16;

// Read at each frame, so the overlays can be switched while running.
bool IsOn(const char* variable) {
  return !qEnvironmentVariableIsEmpty(variable);
}
bool DirtyRegionOverlayOn() {
  return IsOn("ORVO_SG2_DIRTY_REGION_OVERLAY");
}
bool FrameTimeGraphOn() {
  return IsOn("ORVO_SG2_FRAME_TIME_GRAPH");
}

}  // namespace

RenderLoop::RenderLoop(SoftwareRenderer renderer)
    : software_renderer_(renderer),
      gpu_context_(std::make_unique<Context>()),
      software_context_(std::make_unique<software::SoftwareContext>()),
      begin_frame_driver_(BeginFrameDriver::Create(*this)),
      animation_driver_(std::make_unique<AnimationDriver>()) {
  if (software_renderer_ == SoftwareRenderer::kSkia)
    LOG(WARNING) << "The Skia software renderer is not available; software windows use sg2";
  animation_driver_->install();
  connect(animation_driver_.get(), &QAnimationDriver::started, this,
          &RenderLoop::OnAnimationStarted);
  connect(animation_driver_.get(), &QAnimationDriver::stopped, this, [this] {
    if (!HasVisibleExposedWindow())
      software_animation_timer_.stop();
  });
  software_animation_timer_.setInterval(kSoftwareAnimationIntervalMs);
  software_animation_timer_.setTimerType(Qt::PreciseTimer);
  connect(&software_animation_timer_, &QTimer::timeout, this, &RenderLoop::OnAnimationTimer);
  g_instance = this;
}

RenderLoop::~RenderLoop() {
  g_instance = nullptr;
  begin_frame_driver_.reset();
  animation_driver_->uninstall();
}

RenderLoop* RenderLoop::instance() {
  return g_instance;
}

RenderLoop::Window* RenderLoop::FindWindow(const QQuickWindow* window) {
  for (Window& record : windows_) {
    if (record.window == window)
      return &record;
  }
  return nullptr;
}

void RenderLoop::AdoptNewWindows() {
  for (QQuickWindow* window : windows()) {
    if (FindWindow(window))
      continue;
    Window& record = windows_.emplace_back();
    record.window = window;
    record.kind = RequestedBackendForWindow(window);
    record.id = next_window_id_++;
    if (record.kind == BackendKind::kHardware) {
      LOG(INFO) << "Window " << record.id
                << " asked for the hardware path; drawing it on the GUI thread";
    }
    pending_initializations_.push_back({window, record.kind,
                                        PendingInitialization::Phase::kNeedContext});
  }
}

RenderLoop::PendingInitialization* RenderLoop::CurrentPendingInitialization() {
  return pending_initializations_.empty() ? nullptr : &pending_initializations_.front();
}

QSGContext* RenderLoop::sceneGraphContext() const {
  // Qt calls this const hook right after addWindow(); it is the first moment
  // the loop can see the window.
  auto* self = const_cast<RenderLoop*>(this);
  self->AdoptNewWindows();
  PendingInitialization* pending = self->CurrentPendingInitialization();
  CHECK(pending) << "pending";
  CHECK(pending->phase == PendingInitialization::Phase::kNeedContext);
  pending->phase = PendingInitialization::Phase::kNeedRenderContext;
  // Every window is drawn on the software path until windows of the
  // hardware path have render threads of their own.
  return software_context_.get();
}

QSGRenderContext* RenderLoop::createRenderContext(QSGContext* context) const {
  auto* self = const_cast<RenderLoop*>(this);
  PendingInitialization* pending = self->CurrentPendingInitialization();
  CHECK(pending) << "pending";
  CHECK(pending->phase == PendingInitialization::Phase::kNeedRenderContext);
  CHECK(self->FindWindow(pending->window)) << "window";
  CHECK(context == software_context_.get()) << "sg == m_softwareContext.get()";
  pending->phase = PendingInitialization::Phase::kNeedSurfaceType;
  return context->createRenderContext();
}

QSurface::SurfaceType RenderLoop::windowSurfaceType() const {
  auto* self = const_cast<RenderLoop*>(this);
  PendingInitialization* pending = self->CurrentPendingInitialization();
  CHECK(pending) << "pending";
  CHECK(pending->phase == PendingInitialization::Phase::kNeedSurfaceType);
  self->pending_initializations_.pop_front();
  return QSurface::RasterSurface;
}

int RenderLoop::flags() const {
  return SupportsGrabWithoutExpose;
}

QAnimationDriver* RenderLoop::animationDriver() const {
  return animation_driver_.get();
}

void RenderLoop::show(QQuickWindow* window) {
  if (Window* record = FindWindow(window))
    RequestSoftwareUpdate(*record);
}

void RenderLoop::hide(QQuickWindow* window) {
  TRACE_EVENT0("renderer", "RenderLoop::hide");
  if (!HasVisibleExposedWindow())
    software_animation_timer_.stop();
  Window* record = FindWindow(window);
  if (!record)
    return;
  record->update_pending = false;
  ResetSoftwareOverlays(*record);
  MaybeFireAboutToStop(*record);
}

QRegion RenderLoop::PaintSoftwareOverlays(Window& record) {
  const QSize size = record.window->size();
  QRegion region;
  if (DirtyRegionOverlayOn())
    region += record.dirty_region_overlay.visualizedRegionForWindow(size);
  const QRect graph = FrameTimeGraphOn() ? record.frame_time_graph.boundsForWindow(size) : QRect();
  if (!graph.isNull())
    region += graph;
  if (region.isEmpty() || !record.backing_store)
    return QRegion();
  record.backing_store->beginPaint(region);
  QPaintDevice* device = record.backing_store->paintDevice();
  if (!device) {
    record.backing_store->endPaint();
    return QRegion();
  }
  {
    QPainter painter(device);
    if (DirtyRegionOverlayOn())
      record.dirty_region_overlay.Paint(painter, size);
    if (!graph.isNull())
      record.frame_time_graph.Paint(painter, size);
  }
  record.backing_store->endPaint();
  return region;
}

void RenderLoop::ResetSoftwareOverlays(Window& record) {
  record.dirty_region_overlay.Reset();
  record.frame_time_graph.Reset();
  record.last_frame_start.reset();
}

void RenderLoop::MaybeFireAboutToStop(Window& record) {
  if (!record.about_to_stop_pending)
    return;
  record.about_to_stop_pending = false;
  QQuickWindowPrivate::get(record.window)->fireAboutToStop();
}

void RenderLoop::resize(QQuickWindow* window) {
  if (Window* record = FindWindow(window)) {
    record->force_render_pass = true;
    RequestSoftwareUpdate(*record);
  }
}

void RenderLoop::windowDestroyed(QQuickWindow* window) {
  TRACE_EVENT0("renderer", "RenderLoop::windowDestroyed");
  // Qt 6.4 calls this from ~QQuickWindow, possibly while a parent deletes
  // its children: nothing here may run posted events.
  Window* record = FindWindow(window);
  if (record && record->destroying) {
    if (!HasVisibleExposedWindow())
      software_animation_timer_.stop();
    return;
  }
  if (record)
    record->destroying = true;
  hide(window);
  windows_.remove_if([window](const Window& record) { return record.window == window; });
  // Qt 6.4's removeWindow() cannot be overridden: a window that goes before
  // its initialisation finished leaves the queue here.
  std::erase_if(pending_initializations_,
                [window](const PendingInitialization& p) { return p.window == window; });
  QQuickWindowPrivate* d = QQuickWindowPrivate::get(window);
  d->cleanupNodesOnShutdown();
  // Each window has a render context of its own.
  if (d->context)
    d->context->invalidate();
  d->animationController.reset();
  removeWindow(window);
}

void RenderLoop::exposureChanged(QQuickWindow* window) {
  TRACE_EVENT0("renderer", "RenderLoop::exposureChanged");
  Window* record = FindWindow(window);
  if (!record)
    return;
  if (window->isExposed()) {
    record->force_render_pass = true;
    RenderSoftwareWindow(*record, /*in_expose=*/true, nullptr);
    MaybeStartSoftwareAnimationTimer();
  } else {
    ResetSoftwareOverlays(*record);
    MaybeFireAboutToStop(*record);
    if (!HasVisibleExposedWindow())
      software_animation_timer_.stop();
  }
}

QImage RenderLoop::grab(QQuickWindow* window) {
  Window* record = FindWindow(window);
  if (!record)
    return QImage();
  const qreal dpr = window->effectiveDevicePixelRatio();
  QImage image(window->size() * dpr, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  RenderSoftwareWindow(*record, /*in_expose=*/false, &image);
  return image;
}

void RenderLoop::update(QQuickWindow* window) {
  TRACE_EVENT0("renderer", "RenderLoop::update");
  if (Window* record = FindWindow(window)) {
    record->force_render_pass = true;
    RequestSoftwareUpdate(*record);
  }
}

void RenderLoop::maybeUpdate(QQuickWindow* window) {
  Window* record = FindWindow(window);
  if (!record || !QCoreApplication::instance())
    return;
  if (locked_for_sync_) {
    TRACE_EVENT0("renderer", "RenderLoop::maybeUpdate - software during sync");
    record->update_during_sync = true;
    return;
  }
  if (in_polish_)
    return;
  RequestSoftwareUpdate(*record);
}

void RenderLoop::handleUpdateRequest(QQuickWindow* window) {
  TRACE_EVENT0("renderer", "RenderLoop::handleUpdateRequest");
  Window* record = FindWindow(window);
  if (record && window->isVisible())
    RenderSoftwareWindow(*record, /*in_expose=*/false, nullptr);
}

void RenderLoop::releaseResources(QQuickWindow* window) {
  Window* record = FindWindow(window);
  if (!record)
    return;
  ResetSoftwareOverlays(*record);
  MaybeFireAboutToStop(*record);
  QQuickWindowPrivate* d = QQuickWindowPrivate::get(window);
  if (!window->isPersistentSceneGraph()) {
    d->cleanupNodesOnShutdown();
    if (d->context)
      d->context->invalidate();
  } else if (d->renderer) {
    d->renderer->releaseCachedResources();
  }
  // Made again by the next frame.
  record->backing_store.reset();
  record->overlay_region = QRegion();
}

void RenderLoop::postJob(QQuickWindow* window, QRunnable* job) {
  std::unique_ptr<QRunnable> owned(job);
  if (FindWindow(window))
    owned->run();
}

bool RenderLoop::interleaveIncubation() const {
  return animation_driver_->isRunning() && HasVisibleExposedWindow();
}

void RenderLoop::RequestSoftwareUpdate(Window& record) {
  if (record.update_pending)
    return;
  record.update_pending = true;
  record.window->requestUpdate();
}

void RenderLoop::RenderSoftwareWindow(Window& record, bool in_expose, QImage* grab_target) {
  QQuickWindow* window = record.window;
  QQuickWindowPrivate* d = QQuickWindowPrivate::get(window);
  record.update_pending = false;
  if (!grab_target && (!d->isRenderable() || window->size().isEmpty()))
    return;
  auto* render_context = static_cast<software::RenderContext*>(d->context);
  render_context->InitializeIfNeeded();

  d->deliveryAgentPrivate()->flushFrameSynchronousEvents(window);
  // The window may be gone from the loop once input was delivered.
  if (!FindWindow(window))
    return;
  in_polish_ = true;
  d->polishItems();
  in_polish_ = false;
  const base::TimeTicks frame_start = base::TimeTicks::Now();
  const bool frame_time_graph = FrameTimeGraphOn();
  const base::TimeDelta frame_interval = frame_time_graph && record.last_frame_start
                                             ? frame_start - *record.last_frame_start
                                             : base::TimeDelta();
  record.update_during_sync = false;
  emit window->afterAnimating();
  emit window->beforeFrameBegin();

  locked_for_sync_ = true;
  d->syncSceneGraph();
  locked_for_sync_ = false;
  render_context->endSync();

  auto* renderer = static_cast<software::Renderer*>(d->renderer);
  if (renderer) {
    if (record.force_render_pass)
      renderer->MarkDirty();
    if (grab_target) {
      renderer->SetPaintDevice(grab_target);
      d->renderSceneGraph(window->size());
    } else {
      if (!record.backing_store) {
        record.backing_store = std::make_unique<QBackingStore>(window);
        // A new store may sit at the address of a released one.
        renderer->MarkDirty();
      }
      if (record.backing_store->size() != window->size()) {
        record.backing_store->resize(window->size());
        renderer->MarkDirty();
      }
      // The scene is painted again where the last overlays were.
      const bool dirty_region_overlay = DirtyRegionOverlayOn();
      renderer->AddDirtyRegion(record.overlay_region);
      renderer->SetBackingStore(record.backing_store.get());
      const base::TimeTicks render_start = base::TimeTicks::Now();
      d->renderSceneGraph(window->size());
      const base::TimeDelta render_duration = base::TimeTicks::Now() - render_start;
      if (dirty_region_overlay) {
        const QRegion painted = renderer->flushRegion();
        record.dirty_region_overlay.AddFrame({painted, painted, painted});
      }
      if (frame_time_graph) {
        record.frame_time_graph.AddSample(frame_interval, render_duration);
        record.last_frame_start = frame_start;
      }
      // An exposure shows the whole window, whatever changed.
      QRegion flush =
          in_expose ? QRegion(QRect(QPoint(0, 0), window->size())) : renderer->flushRegion();
      record.overlay_region = PaintSoftwareOverlays(record);
      flush += record.overlay_region;
      if (window->isVisible() && !flush.isEmpty())
        record.backing_store->flush(flush);
    }
    renderer->SetPaintDevice(nullptr);
  }
  record.about_to_stop_pending = true;
  emit window->afterFrameEnd();
  record.force_render_pass = false;
  if (!grab_target)
    d->fireFrameSwapped();
  if (record.update_during_sync)
    RequestSoftwareUpdate(record);
}

void RenderLoop::advanceAnimations() {
  TRACE_EVENT1("renderer", "RenderLoop::advanceAnimations", "isRunning",
               animation_driver_->isRunning());
  if (animation_driver_->isRunning()) {
    animation_driver_->advance();
    emit timeToIncubate();
  }
  emit onRenderTick();
}

void RenderLoop::OnAnimationStarted() {
  TRACE_EVENT0("renderer", "RenderLoop::animationStarted");
  for (Window& record : windows_)
    RequestSoftwareUpdate(record);
  MaybeStartSoftwareAnimationTimer();
}

void RenderLoop::OnAnimationTimer() {
  if (animation_driver_->isRunning() && HasVisibleExposedWindow())
    advanceAnimations();
  else
    software_animation_timer_.stop();
}

void RenderLoop::MaybeStartSoftwareAnimationTimer() {
  if (HasVisibleExposedWindow() && animation_driver_->isRunning() &&
      !software_animation_timer_.isActive()) {
    software_animation_timer_.start();
  }
}

bool RenderLoop::HasVisibleExposedWindow() const {
  for (const Window& record : windows_) {
    if (record.window->isVisible() && record.window->isExposed())
      return true;
  }
  return false;
}

}  // namespace sg2
