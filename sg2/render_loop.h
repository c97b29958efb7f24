// Copyright Orvo Studio authors.
#ifndef SG2_RENDER_LOOP_H_
#define SG2_RENDER_LOOP_H_

// The one render loop of every Qt Quick window of the process, made by the
// "sg2" adaptation. Each window gets a record when Qt initialises it, with
// the path its tag asks for. Software windows are polished, synchronised and
// painted on the GUI thread into a backing store of their own, on Qt's
// update requests; their animations advance on a 16 ms timer.
//
// Windows tagged for the hardware path are drawn on the software path too:
// there is no render thread yet.
//
// Threading: GUI thread only.
// Ownership: made by Qt (QSGRenderLoop::instance()) and kept until Qt's
// clean-up; owns the contexts, the drivers and the window records.

#include <deque>
#include <list>
#include <memory>
#include <optional>

#include <QtQuick/private/qsgrenderloop_p.h>
#include <QtCore/QTimer>

#include "base/time/time.h"
#include "sg2/plugin.h"
#include "sg2/software/dirty_region_overlay.h"
#include "sg2/software/frame_time_graph_overlay.h"
#include "sg2/window_backend.h"

class QBackingStore;

namespace sg2 {

class AnimationDriver;
class BeginFrameDriver;
class Context;

namespace software {
class SoftwareContext;
}

class RenderLoop : public QSGRenderLoop {
  Q_OBJECT

 public:
  explicit RenderLoop(SoftwareRenderer renderer);
  ~RenderLoop() override;

  // The loop of this process, or null before Qt made it.
  static RenderLoop* instance();

  // QSGRenderLoop:
  void show(QQuickWindow* window) override;
  void hide(QQuickWindow* window) override;
  void resize(QQuickWindow* window) override;
  void windowDestroyed(QQuickWindow* window) override;
  void exposureChanged(QQuickWindow* window) override;
  QImage grab(QQuickWindow* window) override;
  void update(QQuickWindow* window) override;
  void maybeUpdate(QQuickWindow* window) override;
  void handleUpdateRequest(QQuickWindow* window) override;
  QAnimationDriver* animationDriver() const override;
  QSGContext* sceneGraphContext() const override;
  QSGRenderContext* createRenderContext(QSGContext* context) const override;
  void releaseResources(QQuickWindow* window) override;
  // Runs `job` at once on this thread for a window the loop draws, then
  // deletes it; a job for a window the loop does not know is deleted
  // without running.
  void postJob(QQuickWindow* window, QRunnable* job) override;
  QSurface::SurfaceType windowSurfaceType() const override;
  int flags() const override;
  // Incubation shares the frame time while animations run in a shown window.
  bool interleaveIncubation() const override;

  // Advances running animations to now; emits onRenderTick() in any case.
  void advanceAnimations();

 signals:
  // Once per frame tick, after animations advanced.
  void onRenderTick();

 private:
  struct Window {
    QQuickWindow* window = nullptr;
    BackendKind kind = BackendKind::kSoftware;
    std::unique_ptr<QBackingStore> backing_store;
    bool update_pending = false;
    bool force_render_pass = false;
    bool update_during_sync = false;
    bool about_to_stop_pending = false;
    bool destroying = false;
    software::DirtyRegionOverlay dirty_region_overlay;
    software::FrameTimeGraphOverlay frame_time_graph;
    std::optional<base::TimeTicks> last_frame_start;
    QRegion overlay_region;  // Where the overlays were painted last.
    uint64_t id = 0;
  };

  // Qt initialises a window with sceneGraphContext(), createRenderContext()
  // and windowSurfaceType(), none of which names the window; each step
  // serves the front of the queue of windows being initialised.
  struct PendingInitialization {
    enum class Phase { kNeedContext, kNeedRenderContext, kNeedSurfaceType };
    QQuickWindow* window = nullptr;
    BackendKind kind = BackendKind::kSoftware;
    Phase phase = Phase::kNeedContext;
  };

  Window* FindWindow(const QQuickWindow* window);
  // Makes records, and queues the initialisation, of windows Qt added since
  // the last call. Qt 6.4 tells the loop of a new window only through the
  // non-virtual addWindow(), right before it asks for the window's
  // scene-graph context.
  void AdoptNewWindows();
  PendingInitialization* CurrentPendingInitialization();
  void RequestSoftwareUpdate(Window& record);
  // Paints `record` into its backing store and flushes what changed (all of
  // it in an exposure), or into `grab_target` when one is given.
  void RenderSoftwareWindow(Window& record, bool in_expose, QImage* grab_target);
  // Paints the diagnostic overlays that are switched on over the frame just
  // drawn; answers the region they cover.
  QRegion PaintSoftwareOverlays(Window& record);
  void ResetSoftwareOverlays(Window& record);
  // Tells the window its scene graph stops, once after frames were drawn.
  void MaybeFireAboutToStop(Window& record);
  void OnAnimationStarted();
  void OnAnimationTimer();
  void MaybeStartSoftwareAnimationTimer();
  bool HasVisibleExposedWindow() const;

  const SoftwareRenderer software_renderer_;
  std::unique_ptr<Context> gpu_context_;
  std::unique_ptr<software::SoftwareContext> software_context_;
  std::list<Window> windows_;
  std::deque<PendingInitialization> pending_initializations_;
  std::unique_ptr<BeginFrameDriver> begin_frame_driver_;
  std::unique_ptr<AnimationDriver> animation_driver_;
  QTimer software_animation_timer_;
  bool locked_for_sync_ = false;
  bool in_polish_ = false;
  uint64_t next_window_id_ = 1;
};

}  // namespace sg2

#endif  // SG2_RENDER_LOOP_H_
