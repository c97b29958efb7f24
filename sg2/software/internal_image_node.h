// Copyright Orvo Studio authors.
#ifndef SG2_SOFTWARE_INTERNAL_IMAGE_NODE_H_
#define SG2_SOFTWARE_INTERNAL_IMAGE_NODE_H_

// The node of Qt Quick's Image, BorderImage and AnimatedImage on the software
// path: a section of a texture stretched or tiled into a rectangle, or a
// nine-patch when the inner target differs from the target.
//
// Threading: made and updated where Qt syncs, painted on the GUI thread.
// Ownership: borrows the texture; its owner keeps it while it is set.

#include <QtQuick/private/qsgadaptationlayer_p.h>

#include "sg2/software/painted_node.h"

namespace sg2::software {

class InternalImageNode : public QSGInternalImageNode, public PaintedNode {
 public:
  InternalImageNode();
  ~InternalImageNode() override;

  void setTargetRect(const QRectF& rect) override;
  void setInnerTargetRect(const QRectF& rect) override;
  void setInnerSourceRect(const QRectF& rect) override;
  void setSubSourceRect(const QRectF& rect) override;
  void setTexture(QSGTexture* texture) override;
  void setMirror(bool horizontally, bool vertically) override;
  void setMipmapFiltering(QSGTexture::Filtering filtering) override;
  void setFiltering(QSGTexture::Filtering filtering) override;
  void setHorizontalWrapMode(QSGTexture::WrapMode mode) override;
  void setVerticalWrapMode(QSGTexture::WrapMode mode) override;
  void update() override;
  // Brings a layer texture up to date before the frame.
  void preprocess() override;

  void Paint(QPainter* painter) override;
  QRectF Bounds() const override;

 private:
  QRectF target_;
  QRectF inner_target_;
  QRectF inner_source_{0, 0, 1, 1};
  QRectF sub_source_{0, 0, 1, 1};
  QSGTexture* texture_ = nullptr;
  bool mirror_horizontally_ = false;
  bool mirror_vertically_ = false;
  bool smooth_ = false;
  bool tile_horizontally_ = false;
  bool tile_vertically_ = false;
};

}  // namespace sg2::software

#endif  // SG2_SOFTWARE_INTERNAL_IMAGE_NODE_H_
