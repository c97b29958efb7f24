// Copyright Orvo Studio authors.
#ifndef SG2_SOFTWARE_NINE_PATCH_NODE_H_
#define SG2_SOFTWARE_NINE_PATCH_NODE_H_

// A stretched nine-patch image made through the context's nine-patch
// factory (Qt Quick Controls' image-based styles) on the software path.
//
// Threading: made and updated where Qt syncs, painted on the GUI thread.
// Ownership: owns the texture it is given, as Qt's nine-patch nodes do.

#include <memory>

#include <QtCore/QMarginsF>
#include <QtQuick/QSGNinePatchNode>

#include "sg2/software/painted_node.h"

namespace sg2::software {

class NinePatchNode : public QSGNinePatchNode, public PaintedNode {
 public:
  NinePatchNode();
  ~NinePatchNode() override;

  void setTexture(QSGTexture* texture) override;
  void setBounds(const QRectF& bounds) override;
  void setDevicePixelRatio(qreal ratio) override;
  void setPadding(qreal left, qreal top, qreal right, qreal bottom) override;
  void update() override;

  void Paint(QPainter* painter) override;
  QRectF Bounds() const override;

 private:
  std::unique_ptr<QSGTexture> texture_;
  QRectF bounds_;
  qreal device_pixel_ratio_ = 1;
  QMarginsF padding_;
};

}  // namespace sg2::software

#endif  // SG2_SOFTWARE_NINE_PATCH_NODE_H_
