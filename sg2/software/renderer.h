// Copyright Orvo Studio authors.
#ifndef SG2_SOFTWARE_RENDERER_H_
#define SG2_SOFTWARE_RENDERER_H_

// Draws a scene graph with QPainter into a paint device: a window's backing
// store, a grab image or a layer's pixmap. Walks the tree each frame,
// applying transform, rectangular clip and opacity nodes, and asks our nodes
// to paint themselves; Qt's simple rectangle and texture nodes and render
// nodes (Qt Quick Shapes on the software path) are drawn too. Geometry nodes
// with materials of their own (shader effects) draw nothing here.
//
// Every frame repaints the whole target and reports it all as flushed.
//
// Threading: GUI thread.
// Ownership: borrows the paint device, which must outlive the next render.

#include <optional>

#include <QtCore/QRectF>
#include <QtGui/QMatrix4x4>
#include <QtGui/QRegion>
#include <QtQuick/private/qsgrenderer_p.h>

class QPaintDevice;
class QPainter;

namespace sg2::software {

class RenderContext;

class Renderer : public QSGRenderer {
 public:
  explicit Renderer(RenderContext* context);
  ~Renderer() override;

  // Where the next render() paints. Not owned.
  void SetPaintDevice(QPaintDevice* device);
  // Maps `rect` of the scene onto the whole device, mirrored as asked; by
  // default the scene's coordinates are the device's.
  void SetSourceRect(const QRectF& rect, bool mirror_horizontally, bool mirror_vertically);

  // The part of the device the last render changed.
  QRegion flushRegion() const { return flush_region_; }

 protected:
  void render() override;

 private:
  void PaintChildren(QPainter& painter, QSGNode* node, qreal opacity);
  void PaintNode(QPainter& painter, QSGNode* node, qreal opacity);
  void PaintGeometryNode(QPainter& painter, QSGNode* node, qreal opacity);
  void PaintRenderNode(QPainter& painter, QSGNode* node, qreal opacity);

  RenderContext* const render_context_;
  QPaintDevice* device_ = nullptr;
  std::optional<QRectF> source_rect_;
  bool mirror_horizontally_ = false;
  bool mirror_vertically_ = false;
  QRegion flush_region_;
};

}  // namespace sg2::software

#endif  // SG2_SOFTWARE_RENDERER_H_
