// Copyright Orvo Studio authors.
#ifndef SG2_SOFTWARE_RECTANGLE_NODE_H_
#define SG2_SOFTWARE_RECTANGLE_NODE_H_

// A solid rectangle made through the public node factory
// (QQuickWindow::createRectangleNode()) on the software path.
//
// Threading: made and updated where Qt syncs, painted on the GUI thread.

#include <QtGui/QColor>
#include <QtQuick/QSGRectangleNode>

#include "sg2/software/painted_node.h"

namespace sg2::software {

class RectangleNode : public QSGRectangleNode, public PaintedNode {
 public:
  RectangleNode();
  ~RectangleNode() override;

  void setRect(const QRectF& rect) override;
  QRectF rect() const override;
  void setColor(const QColor& color) override;
  QColor color() const override;

  void Paint(QPainter* painter) override;
  QRectF Bounds() const override;

 private:
  QRectF rect_;
  QColor color_{Qt::white};
};

}  // namespace sg2::software

#endif  // SG2_SOFTWARE_RECTANGLE_NODE_H_
