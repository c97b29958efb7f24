// Copyright Orvo Studio authors.
#ifndef SKIASG_INTERNAL_RECTANGLE_NODE_H_
#define SKIASG_INTERNAL_RECTANGLE_NODE_H_

// The node of a Qt Quick Rectangle item: fill colour, border, a horizontal or
// vertical gradient, one radius and four optional corner radii (Qt 6.4's
// Rectangle sets only the single radius; the corner setters serve our own
// items). It has no Qt geometry to draw: it owns one RRectNode, handed to the
// renderers by skNode().
//
// With the retained core setters compare and mark the node dirty only on a
// change; with the immediate core they store, and update() compares what it
// passes on to the render node.
//
// Threading: the scene graph's render thread.

#include <QtQuick/private/qsgadaptationlayer_p.h>
#include <QtQuick/QSGGeometry>

#include "SkiaSG/null_material.h"
#include "SkiaSG/rrect_node.h"
#include "include/core/SkRefCnt.h"

namespace SkiaSG {

class InternalRectangleNode : public QSGInternalRectangleNode {
 public:
  explicit InternalRectangleNode(bool retained);
  ~InternalRectangleNode() override;

  void setRect(const QRectF& rect) override;
  void setColor(const QColor& color) override;
  void setPenColor(const QColor& color) override;
  void setPenWidth(qreal width) override;
  void setGradientStops(const QGradientStops& stops) override;
  void setGradientVertical(bool vertical) override;
  void setRadius(qreal radius) override;
  void setAntialiasing(bool antialiasing) override;
  void setAligned(bool aligned) override;
  void update() override;

  // A negative radius means that the single radius applies to that corner.
  void setTopLeftRadius(qreal radius);
  void setTopRightRadius(qreal radius);
  void setBottomLeftRadius(qreal radius);
  void setBottomRightRadius(qreal radius);

  sk_sp<sksg::RenderNode> skNode() const { return m_rrectNode; }
  const RRectNode& rrectNode() const { return *m_rrectNode; }

 private:
  template <typename T>
  void assign(T& field, const T& value);
  void setCornerRadius(qreal& field, qreal radius);

  QRectF m_rect;
  QColor m_color;
  QColor m_penColor;
  qreal m_penWidth = 0;
  QGradientStops m_gradientStops;
  bool m_gradientVertical = false;
  bool m_antialiasing = false;
  qreal m_radius = 0;
  qreal m_topLeftRadius = -1;
  qreal m_topRightRadius = -1;
  qreal m_bottomLeftRadius = -1;
  qreal m_bottomRightRadius = -1;
  const sk_sp<RRectNode> m_rrectNode;
  const bool m_retainedCore;
  QSGGeometry m_geometry;
  NullMaterial m_material;
};

}  // namespace SkiaSG

#endif  // SKIASG_INTERNAL_RECTANGLE_NODE_H_
