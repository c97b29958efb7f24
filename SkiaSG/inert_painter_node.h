// Copyright Orvo Studio authors.
#ifndef SKIASG_INERT_PAINTER_NODE_H_
#define SKIASG_INERT_PAINTER_NODE_H_

// The painter node of painted items (QQuickPaintedItem) until the Skia scene
// graph paints them: it accepts every setting and paints nothing, so a painted
// item in a scene (from a plug-in's QML, for one) draws nothing instead of
// stopping the process. The renderer logs its kind once and skips it.
//
// Threading: the scene graph's render thread.

#include <QtQuick/private/qsgadaptationlayer_p.h>
#include <QtQuick/QSGGeometry>

#include "SkiaSG/null_material.h"

namespace SkiaSG {

class InertPainterNode : public QSGPainterNode {
 public:
  InertPainterNode();
  ~InertPainterNode() override;

  void setPreferredRenderTarget(QQuickPaintedItem::RenderTarget) override {}
  void setSize(const QSize&) override {}
  void setDirty(const QRect& = QRect()) override {}
  void setOpaquePainting(bool) override {}
  void setLinearFiltering(bool) override {}
  void setMipmapping(bool) override {}
  void setSmoothPainting(bool) override {}
  void setFillColor(const QColor&) override {}
  void setContentsScale(qreal) override {}
  void setFastFBOResizing(bool) override {}
  void setTextureSize(const QSize&) override {}
  QImage toImage() const override { return QImage(); }
  void update() override {}
  QSGTexture* texture() const override { return nullptr; }

 private:
  QSGGeometry m_geometry;
  NullMaterial m_material;
};

}  // namespace SkiaSG

#endif  // SKIASG_INERT_PAINTER_NODE_H_
