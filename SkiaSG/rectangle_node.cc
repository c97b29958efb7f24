// Copyright Orvo Studio authors.
#include "SkiaSG/rectangle_node.h"

namespace SkiaSG {

RectangleNode::RectangleNode() : m_geometry(QSGGeometry::defaultAttributes_Point2D(), 4) {
  Q_ASSERT_X(m_geometry.vertexCount() == 4, "RectangleNode", "4 vertices");
  m_material.setColor(m_color);
  QSGGeometry::updateRectGeometry(&m_geometry, m_rect);
  setGeometry(&m_geometry);
  setMaterial(&m_material);
#ifdef QSG_RUNTIME_DESCRIPTION
  qsgnode_set_description(this, QStringLiteral("SkiaSG public rectangle"));
#endif
}

RectangleNode::~RectangleNode() = default;

void RectangleNode::setRect(const QRectF& rect) {
  if (m_rect == rect)
    return;
  m_rect = rect;
  QSGGeometry::updateRectGeometry(&m_geometry, m_rect);
  markDirty(DirtyGeometry);
}

void RectangleNode::setColor(const QColor& color) {
  if (m_color == color)
    return;
  m_color = color;
  m_material.setColor(color);
  markDirty(DirtyMaterial);
}

}  // namespace SkiaSG
