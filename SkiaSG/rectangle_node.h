// Copyright Orvo Studio authors.
#ifndef SKIASG_RECTANGLE_NODE_H_
#define SKIASG_RECTANGLE_NODE_H_

// The public rectangle node (QSGRectangleNode): a flat-colour quad kept as
// ordinary Qt geometry and material. It does not draw itself: the retained
// core draws it through a geometry snapshot; the immediate renderer skips it.
//
// Threading: the scene graph's render thread, like every Qt node.

#include <QtQuick/QSGFlatColorMaterial>
#include <QtQuick/QSGGeometry>
#include <QtQuick/QSGRectangleNode>

namespace SkiaSG {

class RectangleNode : public QSGRectangleNode {
 public:
  RectangleNode();
  ~RectangleNode() override;

  void setRect(const QRectF& rect) override;
  QRectF rect() const override { return m_rect; }
  void setColor(const QColor& color) override;
  QColor color() const override { return m_color; }

  QRectF bounds() const { return m_rect.normalized(); }
  bool isOpaque() const { return m_color.alpha() == 255; }

 private:
  QRectF m_rect;
  QColor m_color = Qt::white;
  QSGGeometry m_geometry;
  QSGFlatColorMaterial m_material;
};

}  // namespace SkiaSG

#endif  // SKIASG_RECTANGLE_NODE_H_
