// Copyright Orvo Studio authors.
#include "modules/sksg/include/SkSGGeometryNode.h"

namespace sksg {

void GeometryNode::clip(SkCanvas* canvas, bool antiAlias) const {
  SkASSERT_RELEASE(!this->hasInval());
  this->onClip(canvas, antiAlias);
}

void GeometryNode::draw(SkCanvas* canvas, const SkPaint& paint) const {
  SkASSERT_RELEASE(!this->hasInval());
  this->onDraw(canvas, paint);
}

bool GeometryNode::contains(const SkPoint& p) const {
  SkASSERT_RELEASE(!this->hasInval());
  return this->bounds().contains(p.fX, p.fY) && this->onContains(p);
}

SkPath GeometryNode::asPath() {
  this->revalidate(nullptr, SkMatrix::I());
  return this->onAsPath();
}

}  // namespace sksg
