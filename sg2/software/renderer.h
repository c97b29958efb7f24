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
// Into a backing store only what changed is repainted: the places a node
// covered in the last frame and covers now, for every node that changed,
// moved, appeared or went away (with everything below a changed transform,
// clip or opacity node). flushRegion() is that region. Any other target, a
// new target, a new size or clear colour, and MarkDirty() repaint all.
//
// Threading: GUI thread.
// Ownership: borrows the paint device, which must outlive the next render.

#include <optional>

#include <QtQuick/private/qsgrenderer_p.h>
#include <QtCore/QHash>
#include <QtCore/QRectF>
#include <QtCore/QSet>
#include <QtGui/QColor>
#include <QtGui/QMatrix4x4>
#include <QtGui/QRegion>

class QBackingStore;
class QPaintDevice;
class QPainter;

namespace sg2::software {

class RenderContext;

class Renderer : public QSGRenderer {
 public:
  explicit Renderer(RenderContext* context);
  ~Renderer() override;

  // Where the next render() paints: a window's backing store, repainted in
  // part, or any device, repainted whole. Not owned; one replaces the other.
  void SetBackingStore(QBackingStore* backing_store);
  void SetPaintDevice(QPaintDevice* device);
  // The next render repaints the whole target.
  void MarkDirty();
  // The next render also repaints `region` (what was drawn over the frame).
  void AddDirtyRegion(const QRegion& region);
  // Maps `rect` of the scene onto the whole device, mirrored as asked; by
  // default the scene's coordinates are the device's.
  void SetSourceRect(const QRectF& rect, bool mirror_horizontally, bool mirror_vertically);

  // The part of the device the last render changed.
  QRegion flushRegion() const { return flush_region_; }

 protected:
  void render() override;
  void nodeChanged(QSGNode* node, QSGNode::DirtyState state) override;

 private:
  // Records where each visible node paints (device coordinates) and adds
  // what changed to `dirty`.
  void Collect(QSGNode* node,
               const QTransform& transform,
               const std::optional<QRectF>& clip,
               qreal opacity,
               bool changed_above,
               const QRect& device_rect,
               QHash<QSGNode*, QRect>& bounds,
               QRegion& dirty);
  void PaintChildren(QPainter& painter, QSGNode* node, qreal opacity);
  void PaintNode(QPainter& painter, QSGNode* node, qreal opacity);
  void PaintGeometryNode(QPainter& painter, QSGNode* node, qreal opacity);
  void PaintRenderNode(QPainter& painter, QSGNode* node, qreal opacity);
  // False for a node whose place lies outside the region being repainted.
  bool NeedsPaint(QSGNode* node) const;

  RenderContext* const render_context_;
  QBackingStore* backing_store_ = nullptr;
  QPaintDevice* device_ = nullptr;
  // What the last frame painted, to tell what changed.
  QHash<QSGNode*, QRect> painted_bounds_;
  QSet<QSGNode*> changed_nodes_;
  QRegion extra_dirty_;
  bool full_repaint_ = true;
  const void* last_target_ = nullptr;
  QSize last_size_;
  QColor last_clear_color_;
  std::optional<QRectF> source_rect_;
  bool mirror_horizontally_ = false;
  bool mirror_vertically_ = false;
  QRegion flush_region_;
  const QRegion* paint_region_ = nullptr;  // During painting only.
};

}  // namespace sg2::software

#endif  // SG2_SOFTWARE_RENDERER_H_
