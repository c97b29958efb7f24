// Copyright Orvo Studio authors.
#include "sg2/software/glyph_node.h"

#include <QtGui/QPainter>
#include <QtGui/QRawFont>

namespace sg2::software {

GlyphNode::GlyphNode() : geometry_(QSGGeometry::defaultAttributes_TexturedPoint2D(), 0) {
  setGeometry(&geometry_);
}

GlyphNode::~GlyphNode() = default;

void GlyphNode::setGlyphs(const QPointF& position, const QGlyphRun& glyphs) {
  position_ = position;
  glyphs_ = glyphs;
  // Text layout places glyphs below the line's top; the painter wants the
  // baseline, so the bounds start one ascent above the position.
  const QRawFont font = glyphs.rawFont();
  QRectF bounds = glyphs.boundingRect();
  bounds.translate(position - QPointF(0, font.ascent()));
  setBoundingRect(bounds);
  markDirty(DirtyGeometry);
}

void GlyphNode::setColor(const QColor& color) {
  color_ = color;
  markDirty(DirtyMaterial);
}

void GlyphNode::setStyle(QQuickText::TextStyle style) {
  style_ = style;
  markDirty(DirtyMaterial);
}

void GlyphNode::setStyleColor(const QColor& color) {
  style_color_ = color;
  markDirty(DirtyMaterial);
}

QPointF GlyphNode::baseLine() const {
  return QPointF();
}

void GlyphNode::setPreferredAntialiasingMode(AntialiasingMode) {}

void GlyphNode::update() {}

void GlyphNode::Paint(QPainter* painter) {
  painter->setBrush(QBrush());
  const QPointF position = position_ - QPointF(0, glyphs_.rawFont().ascent());
  // One device pixel, whatever the scale of the target.
  const qreal offset = painter->device() ? 1.0 / painter->device()->devicePixelRatio() : 1.0;
  switch (style_) {
    case QQuickText::Normal:
      break;
    case QQuickText::Outline:
      painter->setPen(style_color_);
      painter->drawGlyphRun(position + QPointF(0, offset), glyphs_);
      painter->drawGlyphRun(position + QPointF(0, -offset), glyphs_);
      painter->drawGlyphRun(position + QPointF(offset, 0), glyphs_);
      painter->drawGlyphRun(position + QPointF(-offset, 0), glyphs_);
      break;
    case QQuickText::Raised:
      painter->setPen(style_color_);
      painter->drawGlyphRun(position + QPointF(0, offset), glyphs_);
      break;
    case QQuickText::Sunken:
      painter->setPen(style_color_);
      painter->drawGlyphRun(position + QPointF(0, -offset), glyphs_);
      break;
  }
  painter->setPen(color_);
  painter->drawGlyphRun(position, glyphs_);
}

QRectF GlyphNode::Bounds() const {
  // One device pixel of style offset on every side.
  return boundingRect().adjusted(-2, -2, 2, 2);
}

}  // namespace sg2::software
