// Copyright Orvo Studio authors.
#include "SkiaSG/inert_painter_node.h"

namespace SkiaSG {

InertPainterNode::InertPainterNode()
    : m_geometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 0) {
  setGeometry(&m_geometry);
  setMaterial(&m_material);
}

InertPainterNode::~InertPainterNode() = default;

}  // namespace SkiaSG
