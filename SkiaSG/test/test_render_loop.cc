// Copyright Orvo Studio authors.
#include "SkiaSG/test/test_render_loop.h"

#include <QtQuick/private/qquickanimatorcontroller_p.h>
#include <QtQuick/private/qquickwindow_p.h>
#include <QtQuick/QQuickWindow>

#include "SkiaSG/render_context.h"

namespace SkiaSG::test {

TestRenderLoop::TestRenderLoop(RendererCore core)
    : sg_(new Context(core, nullptr)),
      rc_(static_cast<RenderContext*>(sg_->createRenderContext())) {}

TestRenderLoop::~TestRenderLoop() {
  delete rc_;
  delete sg_;
}

TestRenderLoop* TestRenderLoop::Current() {
  return qobject_cast<TestRenderLoop*>(QSGRenderLoop::instance());
}

QSGContext* TestRenderLoop::sceneGraphContext() const {
  return sg_;
}

QSGRenderContext* TestRenderLoop::createRenderContext(QSGContext*) const {
  return rc_;
}

void TestRenderLoop::show(QQuickWindow* window) {
  windows_.insert(window);
  maybeUpdate(window);
}

void TestRenderLoop::hide(QQuickWindow* window) {
  QQuickWindowPrivate::get(window)->fireAboutToStop();
}

void TestRenderLoop::windowDestroyed(QQuickWindow* window) {
  windows_.remove(window);
  hide(window);
  QQuickWindowPrivate::get(window)->cleanupNodesOnShutdown();
  if (windows_.isEmpty())
    rc_->invalidate();
}

void TestRenderLoop::exposureChanged(QQuickWindow* window) {
  if (window->isExposed())
    renderWindow(window);
}

QImage TestRenderLoop::grab(QQuickWindow* window) {
  windows_.insert(window);
  renderWindow(window);
  return rc_->grab();
}

void TestRenderLoop::update(QQuickWindow* window) {
  maybeUpdate(window);
}

void TestRenderLoop::maybeUpdate(QQuickWindow* window) {
  if (windows_.contains(window))
    window->requestUpdate();
}

void TestRenderLoop::handleUpdateRequest(QQuickWindow* window) {
  renderWindow(window);
}

void TestRenderLoop::renderWindow(QQuickWindow* window) {
  if (!windows_.contains(window))
    return;
  QQuickWindowPrivate* d = QQuickWindowPrivate::get(window);
  if (window->size() != surface_size_ || !rc_->isValid()) {
    rc_->initializeForWindow(window);
    surface_size_ = window->size();
  }
  d->flushFrameSynchronousEvents();
  if (!windows_.contains(window))
    return;
  d->polishItems();
  emit window->afterAnimating();
  d->syncSceneGraph();
  rc_->endSync();
  d->renderSceneGraph(window->size());
}

}  // namespace SkiaSG::test
