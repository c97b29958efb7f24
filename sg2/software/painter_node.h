// Copyright Orvo Studio authors.
#ifndef SG2_SOFTWARE_PAINTER_NODE_H_
#define SG2_SOFTWARE_PAINTER_NODE_H_

// The node of a QQuickPaintedItem on the software path: the item paints into
// a pixmap of the node's, which is drawn at the item's size. Only the dirty
// part is repainted.
//
// Threading: updated where Qt syncs (the item's paint() runs there, as Qt
// documents), painted on the GUI thread.
// Ownership: borrows the item, which owns the node.

#include <memory>

#include <QtQuick/private/qsgadaptationlayer_p.h>
#include <QtGui/QPixmap>

#include "sg2/software/painted_node.h"

namespace sg2::software {

class PixmapTexture;

class PainterNode : public QSGPainterNode, public PaintedNode {
 public:
  explicit PainterNode(QQuickPaintedItem* item);
  ~PainterNode() override;

  void setPreferredRenderTarget(QQuickPaintedItem::RenderTarget target) override;
  void setSize(const QSize& size) override;
  void setDirty(const QRect& dirty_rect = QRect()) override;
  void setOpaquePainting(bool opaque) override;
  void setLinearFiltering(bool linear) override;
  void setMipmapping(bool mipmapping) override;
  void setSmoothPainting(bool smooth) override;
  void setFillColor(const QColor& color) override;
  void setContentsScale(qreal scale) override;
  void setFastFBOResizing(bool fast) override;
  void setTextureSize(const QSize& size) override;
  QImage toImage() const override;
  void update() override;
  QSGTexture* texture() const override;

  void Paint(QPainter* painter) override;
  QRectF Bounds() const override;

 private:
  QQuickPaintedItem* const item_;
  QPixmap pixmap_;
  QSize size_;
  QSize texture_size_;
  QRect dirty_rect_;
  QColor fill_color_{Qt::transparent};
  qreal contents_scale_ = 1;
  bool dirty_contents_ = true;
  bool dirty_geometry_ = true;
  bool opaque_ = false;
  bool linear_ = false;
  bool smooth_ = false;
  mutable std::unique_ptr<PixmapTexture> texture_;
};

}  // namespace sg2::software

#endif  // SG2_SOFTWARE_PAINTER_NODE_H_
