// Copyright Orvo Studio authors.
#ifndef SKIASG_TEST_TEST_RENDER_LOOP_H_
#define SKIASG_TEST_TEST_RENDER_LOOP_H_

// A minimal Qt Quick render loop over the Skia scene graph, for tests,
// harness programs and benchmarks: it renders a window's scene graph on the
// GUI thread into the render context's raster surface, when the window is
// exposed, asks for an update, or is grabbed. No animation driver of its own
// (Qt's default drives animations).
//
// Threading: GUI thread only.
// Ownership: owned by Qt Quick once the plug-in hands it out; owns its scene
// graph context and render context.

#include <QtQuick/private/qsgrenderloop_p.h>
#include <QtCore/QSet>

#include "SkiaSG/context.h"

namespace SkiaSG {

class RenderContext;

namespace test {

class TestRenderLoop : public QSGRenderLoop {
  Q_OBJECT

 public:
  explicit TestRenderLoop(RendererCore core = RendererCore::Immediate);
  ~TestRenderLoop() override;

  void show(QQuickWindow* window) override;
  void hide(QQuickWindow* window) override;
  void windowDestroyed(QQuickWindow* window) override;
  void exposureChanged(QQuickWindow* window) override;
  QImage grab(QQuickWindow* window) override;
  void update(QQuickWindow* window) override;
  void maybeUpdate(QQuickWindow* window) override;
  void handleUpdateRequest(QQuickWindow* window) override;
  QAnimationDriver* animationDriver() const override { return nullptr; }
  QSGContext* sceneGraphContext() const override;
  QSGRenderContext* createRenderContext(QSGContext*) const override;
  void releaseResources(QQuickWindow*) override {}
  QSurface::SurfaceType windowSurfaceType() const override { return QSurface::RasterSurface; }
  int flags() const override { return SupportsGrabWithoutExpose; }

  // Synchronises and draws one frame of `window` into the raster surface.
  void renderWindow(QQuickWindow* window);

  // The loop Qt Quick uses, when it is one of these; else null.
  static TestRenderLoop* Current();

 private:
  Context* const sg_;
  RenderContext* const rc_;
  QSet<QQuickWindow*> windows_;
  QSize surface_size_;
};

}  // namespace test
}  // namespace SkiaSG

#endif  // SKIASG_TEST_TEST_RENDER_LOOP_H_
