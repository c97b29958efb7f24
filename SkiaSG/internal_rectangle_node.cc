// Copyright Orvo Studio authors.
#include "SkiaSG/internal_rectangle_node.h"

namespace SkiaSG {

InternalRectangleNode::InternalRectangleNode(bool retained)
    : m_rrectNode(sk_make_sp<RRectNode>(retained)),
      m_retainedCore(retained),
      m_geometry(QSGGeometry::defaultAttributes_Point2D(), 0) {
  // Neither is ever drawn; Qt only requires a geometry node to have both.
  setGeometry(&m_geometry);
  setMaterial(&m_material);
}

InternalRectangleNode::~InternalRectangleNode() = default;

template <typename T>
void InternalRectangleNode::assign(T& field, const T& value) {
  if (!m_retainedCore) {
    field = value;
    return;
  }
  if (field == value)
    return;
  field = value;
  markDirty(DirtyMaterial);
}

void InternalRectangleNode::setRect(const QRectF& rect) {
  assign(m_rect, rect);
}

void InternalRectangleNode::setColor(const QColor& color) {
  assign(m_color, color);
}

void InternalRectangleNode::setPenColor(const QColor& color) {
  assign(m_penColor, color);
}

void InternalRectangleNode::setPenWidth(qreal width) {
  assign(m_penWidth, width);
}

void InternalRectangleNode::setGradientStops(const QGradientStops& stops) {
  assign(m_gradientStops, stops);
}

void InternalRectangleNode::setGradientVertical(bool vertical) {
  assign(m_gradientVertical, vertical);
}

void InternalRectangleNode::setRadius(qreal radius) {
  assign(m_radius, radius);
}

void InternalRectangleNode::setAntialiasing(bool antialiasing) {
  if (m_retainedCore)
    assign(m_antialiasing, antialiasing);
}

void InternalRectangleNode::setAligned(bool) {}

void InternalRectangleNode::setCornerRadius(qreal& field, qreal radius) {
  if (!m_retainedCore && radius < 0)
    return;
  assign(field, radius);
}

void InternalRectangleNode::setTopLeftRadius(qreal radius) {
  setCornerRadius(m_topLeftRadius, radius);
}

void InternalRectangleNode::setTopRightRadius(qreal radius) {
  setCornerRadius(m_topRightRadius, radius);
}

void InternalRectangleNode::setBottomLeftRadius(qreal radius) {
  setCornerRadius(m_bottomLeftRadius, radius);
}

void InternalRectangleNode::setBottomRightRadius(qreal radius) {
  setCornerRadius(m_bottomRightRadius, radius);
}

void InternalRectangleNode::update() {
  const auto effective = [this](qreal corner) {
    return static_cast<float>(corner < 0 ? m_radius : corner);
  };
  const float top_left = effective(m_topLeftRadius);
  const float top_right = effective(m_topRightRadius);
  const float bottom_right = effective(m_bottomRightRadius);
  const float bottom_left = effective(m_bottomLeftRadius);
  const SkVector radii[4] = {{top_left, top_left},
                             {top_right, top_right},
                             {bottom_right, bottom_right},
                             {bottom_left, bottom_left}};
  SkRRect rrect;
  rrect.setRectRadii(SkRect::MakeLTRB(float(m_rect.left()), float(m_rect.top()),
                                      float(m_rect.left() + m_rect.width()),
                                      float(m_rect.top() + m_rect.height())),
                     radii);
  m_rrectNode->setRRect(rrect);
  m_rrectNode->setColor(m_color.rgba());

  std::vector<sksg::Gradient::ColorStop> stops;
  stops.reserve(static_cast<size_t>(m_gradientStops.size()));
  for (const auto& [position, color] : m_gradientStops)
    stops.push_back({static_cast<float>(position), SkColor4f::FromColor(color.rgba())});
  // Both cores pass an emptied list on, so a Rectangle whose gradient is
  // cleared shows its colour again.
  m_rrectNode->setStops(std::move(stops));
  m_rrectNode->setVertical(m_gradientVertical);
  if (m_retainedCore) {
    m_rrectNode->setQtGradientStops(m_gradientStops);
    m_rrectNode->setAntialias(m_antialiasing);
  }
  m_rrectNode->setPenWidth(static_cast<float>(m_penWidth));
  m_rrectNode->setPenColor(m_penColor.rgba());
}

}  // namespace SkiaSG
