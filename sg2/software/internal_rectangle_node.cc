// Copyright Orvo Studio authors.
#include "sg2/software/internal_rectangle_node.h"

#include <algorithm>

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace sg2::software {

InternalRectangleNode::InternalRectangleNode() = default;

InternalRectangleNode::~InternalRectangleNode() = default;

void InternalRectangleNode::setRect(const QRectF& rect) {
  if (rect_ == rect)
    return;
  rect_ = rect;
  markDirty(DirtyGeometry);
}

void InternalRectangleNode::setColor(const QColor& color) {
  if (color_ == color)
    return;
  color_ = color;
  markDirty(DirtyMaterial);
}

void InternalRectangleNode::setPenColor(const QColor& color) {
  if (pen_color_ == color)
    return;
  pen_color_ = color;
  markDirty(DirtyMaterial);
}

void InternalRectangleNode::setPenWidth(qreal width) {
  if (pen_width_ == width)
    return;
  pen_width_ = width;
  markDirty(DirtyGeometry);
}

void InternalRectangleNode::setGradientStops(const QGradientStops& stops) {
  stops_ = stops;
  markDirty(DirtyMaterial);
}

void InternalRectangleNode::setGradientVertical(bool vertical) {
  if (vertical_ == vertical)
    return;
  vertical_ = vertical;
  markDirty(DirtyMaterial);
}

void InternalRectangleNode::setRadius(qreal radius) {
  if (radius_ == radius)
    return;
  radius_ = radius;
  markDirty(DirtyGeometry);
}

void InternalRectangleNode::setAntialiasing(bool antialiasing) {
  antialiasing_ = antialiasing;
}

void InternalRectangleNode::setAligned(bool aligned) {
  aligned_ = aligned;
}

void InternalRectangleNode::update() {
  if (stops_.isEmpty()) {
    brush_ = QBrush(color_);
    return;
  }
  QLinearGradient gradient(rect_.topLeft(), vertical_ ? rect_.bottomLeft() : rect_.topRight());
  gradient.setStops(stops_);
  brush_ = QBrush(gradient);
}

void InternalRectangleNode::Paint(QPainter* painter) {
  if (rect_.isEmpty())
    return;
  const qreal max_radius = std::min(rect_.width(), rect_.height()) / 2;
  const qreal radius = std::clamp(radius_, 0.0, max_radius);
  const qreal pen = std::clamp(pen_width_, 0.0, max_radius);
  const bool has_border = pen > 0 && pen_color_.alpha() > 0;
  const QRectF inner = has_border ? rect_.adjusted(pen, pen, -pen, -pen) : rect_;

  if (radius <= 0) {
    // Square corners: plain fills, exact on pixel edges.
    if (has_border) {
      QPainterPath border;
      border.addRect(rect_);
      border.addRect(inner);  // Odd-even fill leaves the inside out.
      painter->fillPath(border, pen_color_);
    }
    if (!inner.isEmpty())
      painter->fillRect(inner, brush_);
    return;
  }

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  const qreal inner_radius = std::max(0.0, radius - pen);
  if (has_border) {
    QPainterPath border;
    border.addRoundedRect(rect_, radius, radius);
    border.addRoundedRect(inner, inner_radius, inner_radius);
    painter->fillPath(border, pen_color_);
  }
  if (!inner.isEmpty()) {
    QPainterPath fill;
    fill.addRoundedRect(inner, inner_radius, inner_radius);
    painter->fillPath(fill, brush_);
  }
  painter->restore();
}

QRectF InternalRectangleNode::Bounds() const {
  return rect_;
}

}  // namespace sg2::software
