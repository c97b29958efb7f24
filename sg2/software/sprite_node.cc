// Copyright Orvo Studio authors.
#include "sg2/software/sprite_node.h"

#include <QtGui/QPainter>

#include "sg2/software/painting.h"

namespace sg2::software {

SpriteNode::SpriteNode() = default;

SpriteNode::~SpriteNode() = default;

void SpriteNode::setTexture(QSGTexture* texture) {
  texture_ = texture;
  markDirty(DirtyMaterial);
}

void SpriteNode::setTime(float) {}

void SpriteNode::setSourceA(const QPoint& source) {
  if (source_a_ == source)
    return;
  source_a_ = source;
  markDirty(DirtyMaterial);
}

void SpriteNode::setSourceB(const QPoint&) {}

void SpriteNode::setSpriteSize(const QSize& size) {
  if (sprite_size_ == size)
    return;
  sprite_size_ = size;
  markDirty(DirtyMaterial);
}

void SpriteNode::setSheetSize(const QSize&) {}

void SpriteNode::setSize(const QSizeF& size) {
  if (size_ == size)
    return;
  size_ = size;
  markDirty(DirtyGeometry);
}

void SpriteNode::setFiltering(QSGTexture::Filtering filtering) {
  smooth_ = filtering == QSGTexture::Linear;
}

void SpriteNode::update() {}

void SpriteNode::Paint(QPainter* painter) {
  const QPixmap sheet = ImageForTexture(texture_);
  if (sheet.isNull())
    return;
  painter->save();
  painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth_);
  DrawImageSection(painter, QRectF(QPointF(0, 0), size_), sheet, QRectF(source_a_, sprite_size_));
  painter->restore();
}

QRectF SpriteNode::Bounds() const {
  return QRectF(QPointF(0, 0), size_);
}

}  // namespace sg2::software
