// Copyright Orvo Studio authors.
#include "SkiaSG/rounded_clip_node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SkiaSG {

namespace {

// Segments per rounded corner of the triangle outline other renderers use.
constexpr int kCornerSegments = 8;

}  // namespace

RoundedClipNode::RoundedClipNode() : m_geometry(QSGGeometry::defaultAttributes_Point2D(), 0) {
  m_geometry.setDrawingMode(QSGGeometry::DrawTriangleFan);
  setGeometry(&m_geometry);
}

RoundedClipNode::~RoundedClipNode() = default;

bool RoundedClipNode::hasCornerRadii() const {
  return std::any_of(m_radii.begin(), m_radii.end(), [](float r) { return r > 0; });
}

void RoundedClipNode::setRoundedRect(const QRectF& rect, const CornerRadii& radii) {
  CornerRadii clamped;
  std::transform(radii.begin(), radii.end(), clamped.begin(),
                 [](float r) { return std::max(r, 0.0f); });
  if (rect == clipRect() && clamped == m_radii)
    return;
  m_radii = clamped;
  setClipRect(rect);
  setIsRectangular(!hasCornerRadii());
  rebuildGeometry();
  markDirty(DirtyGeometry);
}

void RoundedClipNode::rebuildGeometry() {
  const QRectF r = clipRect();
  const float limit = float(std::min(r.width(), r.height()) / 2);
  // Corner centres and start angles, clockwise from the top-left.
  struct Corner {
    double cx, cy, start;
  };
  const float radius[4] = {std::min(m_radii[0], limit), std::min(m_radii[1], limit),
                           std::min(m_radii[2], limit), std::min(m_radii[3], limit)};
  const Corner corners[4] = {
      {r.left() + radius[0], r.top() + radius[0], std::numbers::pi},
      {r.right() - radius[1], r.top() + radius[1], 1.5 * std::numbers::pi},
      {r.right() - radius[2], r.bottom() - radius[2], 0},
      {r.left() + radius[3], r.bottom() - radius[3], 0.5 * std::numbers::pi},
  };
  m_geometry.allocate(4 * (kCornerSegments + 1));
  QSGGeometry::Point2D* points = m_geometry.vertexDataAsPoint2D();
  for (int c = 0; c < 4; ++c) {
    for (int s = 0; s <= kCornerSegments; ++s) {
      const double angle = corners[c].start + (std::numbers::pi / 2) * s / kCornerSegments;
      points->set(float(corners[c].cx + radius[c] * std::cos(angle)),
                  float(corners[c].cy + radius[c] * std::sin(angle)));
      ++points;
    }
  }
}

}  // namespace SkiaSG
