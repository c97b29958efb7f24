// Copyright Orvo Studio authors.
#ifndef SG2_SOFTWARE_SPRITE_NODE_H_
#define SG2_SOFTWARE_SPRITE_NODE_H_

// One frame of a sprite sheet on the software path: the frame at source A,
// stretched to the item's size (no blending towards source B).
//
// Threading: made and updated where Qt syncs, painted on the GUI thread.
// Ownership: borrows the sheet's texture.

#include <QtQuick/private/qsgadaptationlayer_p.h>

#include "sg2/software/painted_node.h"

namespace sg2::software {

class SpriteNode : public QSGSpriteNode, public PaintedNode {
 public:
  SpriteNode();
  ~SpriteNode() override;

  void setTexture(QSGTexture* texture) override;
  void setTime(float time) override;
  void setSourceA(const QPoint& source) override;
  void setSourceB(const QPoint& source) override;
  void setSpriteSize(const QSize& size) override;
  void setSheetSize(const QSize& size) override;
  void setSize(const QSizeF& size) override;
  void setFiltering(QSGTexture::Filtering filtering) override;
  void update() override;

  void Paint(QPainter* painter) override;
  QRectF Bounds() const override;

 private:
  QSGTexture* texture_ = nullptr;
  QPoint source_a_;
  QSize sprite_size_;
  QSizeF size_;
  bool smooth_ = false;
};

}  // namespace sg2::software

#endif  // SG2_SOFTWARE_SPRITE_NODE_H_
