// Copyright Orvo Studio authors.
#include "sg2/software/internal_image_node.h"

#include <QtGui/QPainter>

#include "sg2/software/painting.h"

namespace sg2::software {

InternalImageNode::InternalImageNode() = default;

InternalImageNode::~InternalImageNode() = default;

void InternalImageNode::setTargetRect(const QRectF& rect) {
  target_ = rect;
  markDirty(DirtyGeometry);
}

void InternalImageNode::setInnerTargetRect(const QRectF& rect) {
  inner_target_ = rect;
  markDirty(DirtyGeometry);
}

void InternalImageNode::setInnerSourceRect(const QRectF& rect) {
  inner_source_ = rect;
  markDirty(DirtyGeometry);
}

void InternalImageNode::setSubSourceRect(const QRectF& rect) {
  sub_source_ = rect;
  markDirty(DirtyGeometry);
}

void InternalImageNode::setTexture(QSGTexture* texture) {
  texture_ = texture;
  markDirty(DirtyMaterial);
}

void InternalImageNode::setMirror(bool horizontally, bool vertically) {
  mirror_horizontally_ = horizontally;
  mirror_vertically_ = vertically;
  markDirty(DirtyMaterial);
}

void InternalImageNode::setMipmapFiltering(QSGTexture::Filtering) {}

void InternalImageNode::setFiltering(QSGTexture::Filtering filtering) {
  smooth_ = filtering == QSGTexture::Linear;
  markDirty(DirtyMaterial);
}

void InternalImageNode::setHorizontalWrapMode(QSGTexture::WrapMode mode) {
  tile_horizontally_ = mode == QSGTexture::Repeat;
  markDirty(DirtyMaterial);
}

void InternalImageNode::setVerticalWrapMode(QSGTexture::WrapMode mode) {
  tile_vertically_ = mode == QSGTexture::Repeat;
  markDirty(DirtyMaterial);
}

void InternalImageNode::update() {}

void InternalImageNode::preprocess() {
  if (auto* layer = qobject_cast<QSGLayer*>(texture_)) {
    if (layer->updateTexture())
      markDirty(DirtyMaterial);
  }
}

void InternalImageNode::Paint(QPainter* painter) {
  const QPixmap pixmap = ImageForTexture(texture_);
  if (pixmap.isNull() || target_.isEmpty())
    return;
  painter->save();
  painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth_);
  // Antialiased clipping leaves gaps between transformed tiles.
  painter->setRenderHint(QPainter::Antialiasing, false);
  // Logical size: layers carry their device pixel ratio.
  const qreal w = pixmap.width() / pixmap.devicePixelRatio();
  const qreal h = pixmap.height() / pixmap.devicePixelRatio();
  if (inner_target_ != target_ && !inner_target_.isEmpty()) {
    const QMarginsF margins(
        inner_target_.left() - target_.left(), inner_target_.top() - target_.top(),
        target_.right() - inner_target_.right(), target_.bottom() - inner_target_.bottom());
    const QMarginsF source_margins(inner_source_.left() * w, inner_source_.top() * h,
                                   (1 - inner_source_.right()) * w,
                                   (1 - inner_source_.bottom()) * h);
    DrawNinePatch(painter, target_, margins, pixmap, source_margins,
                  sub_source_.width() == 1 ? TileRule::kStretch : TileRule::kRepeat,
                  sub_source_.height() == 1 ? TileRule::kStretch : TileRule::kRepeat);
    painter->restore();
    return;
  }
  // The inner source section, in pixels.
  const QRectF section(inner_source_.x() * w, inner_source_.y() * h, inner_source_.width() * w,
                       inner_source_.height() * h);
  if (tile_horizontally_ || tile_vertically_) {
    const qreal dpr = pixmap.devicePixelRatio();
    QPixmap tile =
        pixmap.copy(QRectF(section.topLeft() * dpr, section.size() * dpr).toAlignedRect());
    tile.setDevicePixelRatio(1);
    const qreal sx = target_.width() / (sub_source_.width() * tile.width());
    const qreal sy = target_.height() / (sub_source_.height() * tile.height());
    painter->setTransform(QTransform::fromScale(sx, sy), true);
    painter->drawTiledPixmap(
        QRectF(target_.x() / sx, target_.y() / sy, target_.width() / sx, target_.height() / sy),
        tile, QPointF(sub_source_.left() * tile.width(), sub_source_.top() * tile.height()));
  } else {
    const QRectF source(section.x() + sub_source_.x() * section.width(),
                        section.y() + sub_source_.y() * section.height(),
                        sub_source_.width() * section.width(),
                        sub_source_.height() * section.height());
    DrawImageSection(painter, target_, pixmap, source, mirror_horizontally_, mirror_vertically_);
  }
  painter->restore();
}

QRectF InternalImageNode::Bounds() const {
  return target_;
}

}  // namespace sg2::software
