// Copyright Orvo Studio authors.
#include "sg2/software/rectangle_node.h"

#include <QtGui/QPainter>

namespace sg2::software {

RectangleNode::RectangleNode() = default;

RectangleNode::~RectangleNode() = default;

void RectangleNode::setRect(const QRectF& rect) {
  rect_ = rect;
  markDirty(DirtyGeometry);
}

QRectF RectangleNode::rect() const {
  return rect_;
}

void RectangleNode::setColor(const QColor& color) {
  color_ = color;
  markDirty(DirtyMaterial);
}

QColor RectangleNode::color() const {
  return color_;
}

void RectangleNode::Paint(QPainter* painter) {
  painter->fillRect(rect_, color_);
}

QRectF RectangleNode::Bounds() const {
  return rect_;
}

}  // namespace sg2::software
