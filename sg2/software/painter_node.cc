// Copyright Orvo Studio authors.
#include "sg2/software/painter_node.h"

#include <QtGui/QPainter>
#include <QtQuick/QQuickPaintedItem>

#include "sg2/software/pixmap_texture.h"

namespace sg2::software {

PainterNode::PainterNode(QQuickPaintedItem* item) : item_(item) {}

PainterNode::~PainterNode() = default;

void PainterNode::setPreferredRenderTarget(QQuickPaintedItem::RenderTarget) {}

void PainterNode::setSize(const QSize& size) {
  if (size_ == size)
    return;
  size_ = size;
  dirty_geometry_ = true;
}

void PainterNode::setDirty(const QRect& dirty_rect) {
  dirty_contents_ = true;
  dirty_rect_ = dirty_rect;
  markDirty(DirtyMaterial);
}

void PainterNode::setOpaquePainting(bool opaque) {
  opaque_ = opaque;
}

void PainterNode::setLinearFiltering(bool linear) {
  linear_ = linear;
}

void PainterNode::setMipmapping(bool) {}

void PainterNode::setSmoothPainting(bool smooth) {
  smooth_ = smooth;
}

void PainterNode::setFillColor(const QColor& color) {
  fill_color_ = color;
}

void PainterNode::setContentsScale(qreal scale) {
  contents_scale_ = scale;
}

void PainterNode::setFastFBOResizing(bool) {}

void PainterNode::setTextureSize(const QSize& size) {
  if (texture_size_ == size)
    return;
  texture_size_ = size;
  dirty_geometry_ = true;
}

QImage PainterNode::toImage() const {
  return pixmap_.toImage();
}

void PainterNode::update() {
  if (dirty_geometry_) {
    pixmap_ = QPixmap(texture_size_.isEmpty() ? size_ : texture_size_);
    dirty_rect_ = QRect();
    dirty_contents_ = true;
    dirty_geometry_ = false;
  }
  if (!dirty_contents_ || pixmap_.isNull())
    return;
  QPainter painter(&pixmap_);
  painter.setRenderHints(
      QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform,
      smooth_);
  const QRect area = dirty_rect_.isNull() ? pixmap_.rect() : dirty_rect_;
  painter.setClipRect(area);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(area, fill_color_);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.scale(contents_scale_, contents_scale_);
  item_->paint(&painter);
  dirty_contents_ = false;
  dirty_rect_ = QRect();
  texture_.reset();
}

QSGTexture* PainterNode::texture() const {
  if (!texture_)
    texture_ = std::make_unique<PixmapTexture>(pixmap_);
  return texture_.get();
}

void PainterNode::Paint(QPainter* painter) {
  painter->save();
  painter->setRenderHint(QPainter::SmoothPixmapTransform, linear_);
  painter->drawPixmap(QRectF(QPointF(0, 0), QSizeF(size_)), pixmap_, QRectF(pixmap_.rect()));
  painter->restore();
}

QRectF PainterNode::Bounds() const {
  return QRectF(QPointF(0, 0), QSizeF(size_));
}

}  // namespace sg2::software
