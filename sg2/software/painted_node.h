// Copyright Orvo Studio authors.
#ifndef SG2_SOFTWARE_PAINTED_NODE_H_
#define SG2_SOFTWARE_PAINTED_NODE_H_

#include <QtCore/QRectF>

class QPainter;

namespace sg2::software {

// What the software renderer asks of the nodes our context makes: paint
// yourself with `painter`, whose transform, clip and opacity the renderer has
// already set to those of the node's place in the tree; and tell it where you
// paint, in the node's own coordinates, so that it repaints only what
// changed.
class PaintedNode {
 public:
  virtual ~PaintedNode() = default;
  virtual void Paint(QPainter* painter) = 0;
  virtual QRectF Bounds() const = 0;
};

}  // namespace sg2::software

#endif  // SG2_SOFTWARE_PAINTED_NODE_H_
