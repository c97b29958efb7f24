// Copyright Orvo Studio authors.
#ifndef SG2_SOFTWARE_INTERNAL_RECTANGLE_NODE_H_
#define SG2_SOFTWARE_INTERNAL_RECTANGLE_NODE_H_

// The node of a Qt Quick Rectangle on the software path: fill (colour or a
// vertical/horizontal gradient), a border drawn inside the rectangle, and
// rounded corners.
//
// Threading: made and updated where Qt syncs, painted on the GUI thread.

#include <QtQuick/private/qsgadaptationlayer_p.h>
#include <QtGui/QBrush>

#include "sg2/software/painted_node.h"

namespace sg2::software {

class InternalRectangleNode : public QSGInternalRectangleNode, public PaintedNode {
 public:
  InternalRectangleNode();
  ~InternalRectangleNode() override;

  void setRect(const QRectF& rect) override;
  void setColor(const QColor& color) override;
  void setPenColor(const QColor& color) override;
  void setPenWidth(qreal width) override;
  void setGradientStops(const QGradientStops& stops) override;
  void setGradientVertical(bool vertical) override;
  void setRadius(qreal radius) override;
  void setAntialiasing(bool antialiasing) override;
  void setAligned(bool aligned) override;
  void update() override;

  void Paint(QPainter* painter) override;
  QRectF Bounds() const override;

 private:
  QRectF rect_;
  QColor color_;
  QColor pen_color_;
  qreal pen_width_ = 0;
  QGradientStops stops_;
  bool vertical_ = true;
  qreal radius_ = 0;
  bool antialiasing_ = false;
  bool aligned_ = true;
  QBrush brush_;
};

}  // namespace sg2::software

#endif  // SG2_SOFTWARE_INTERNAL_RECTANGLE_NODE_H_
