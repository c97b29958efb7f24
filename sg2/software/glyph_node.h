// Copyright Orvo Studio authors.
#ifndef SG2_SOFTWARE_GLYPH_NODE_H_
#define SG2_SOFTWARE_GLYPH_NODE_H_

// A run of glyphs of a Qt Quick text item on the software path, drawn by the
// painter's own glyph rasteriser, with the outline, raised and sunken styles.
//
// Threading: made and updated where Qt syncs, painted on the GUI thread.

#include <QtQuick/private/qsgadaptationlayer_p.h>
#include <QtGui/QGlyphRun>
#include <QtQuick/QSGGeometry>

#include "sg2/software/painted_node.h"

namespace sg2::software {

class GlyphNode : public QSGGlyphNode, public PaintedNode {
 public:
  GlyphNode();
  ~GlyphNode() override;

  void setGlyphs(const QPointF& position, const QGlyphRun& glyphs) override;
  void setColor(const QColor& color) override;
  void setStyle(QQuickText::TextStyle style) override;
  void setStyleColor(const QColor& color) override;
  QPointF baseLine() const override;
  void setPreferredAntialiasingMode(AntialiasingMode mode) override;
  void update() override;

  void Paint(QPainter* painter) override;
  QRectF Bounds() const override;

 private:
  // Empty, but Qt's text nodes set index patterns on it.
  QSGGeometry geometry_;
  QPointF position_;
  QGlyphRun glyphs_;
  QColor color_;
  QColor style_color_;
  QQuickText::TextStyle style_ = QQuickText::Normal;
};

}  // namespace sg2::software

#endif  // SG2_SOFTWARE_GLYPH_NODE_H_
