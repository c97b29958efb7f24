// Copyright Orvo Studio authors.
#include "sg2/software/nine_patch_node.h"

#include <QtGui/QPainter>
#include <QtQuick/QSGTexture>

#include "sg2/software/painting.h"

namespace sg2::software {

NinePatchNode::NinePatchNode() = default;

NinePatchNode::~NinePatchNode() = default;

void NinePatchNode::setTexture(QSGTexture* texture) {
  texture_.reset(texture);
  markDirty(DirtyMaterial);
}

void NinePatchNode::setBounds(const QRectF& bounds) {
  bounds_ = bounds;
  markDirty(DirtyGeometry);
}

void NinePatchNode::setDevicePixelRatio(qreal ratio) {
  device_pixel_ratio_ = ratio;
}

void NinePatchNode::setPadding(qreal left, qreal top, qreal right, qreal bottom) {
  padding_ = QMarginsF(left, top, right, bottom);
}

void NinePatchNode::update() {
  markDirty(DirtyGeometry | DirtyMaterial);
}

void NinePatchNode::Paint(QPainter* painter) {
  const QPixmap pixmap = ImageForTexture(texture_.get());
  if (pixmap.isNull() || device_pixel_ratio_ <= 0)
    return;
  painter->save();
  painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
  DrawNinePatch(painter, bounds_, pixmap, padding_, device_pixel_ratio_);
  painter->restore();
}

QRectF NinePatchNode::Bounds() const {
  return bounds_;
}

}  // namespace sg2::software
