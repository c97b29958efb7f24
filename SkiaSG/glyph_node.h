// Copyright Orvo Studio authors.
#ifndef SKIASG_GLYPH_NODE_H_
#define SKIASG_GLYPH_NODE_H_

// The text node of the Skia scene graph, handed out for every text render
// type. Qt Quick's text items set a glyph run, a position, a colour and an
// outline style on it; the renderers ask it for an sksg node that draws the
// text as one Skia text blob: skNode(ratio) draws one pass per outline-style
// offset (scaled by the device pixel ratio) and one in the text colour, and
// sets the node's bounding rectangle. Both cores draw the styles, so outlined,
// raised and sunken text looks as it does in Qt's own renderers. Built nodes
// are kept and returned again while nothing changed.
//
// Threading: the thread that owns the scene graph; nothing is shared with
// other threads.

#include <QtQuick/private/qsgadaptationlayer_p.h>
#include <QtGui/QGlyphRun>
#include <QtGui/QRawFont>
#include <QtQuick/QSGGeometry>

#include "SkiaSG/null_material.h"
#include "include/core/SkPoint.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkTextBlob.h"
#include "include/core/SkTypeface.h"
#include "modules/sksg/include/SkSGDraw.h"
#include "modules/sksg/include/SkSGRenderNode.h"

namespace SkiaSG {

class GlyphNode : public QSGGlyphNode {
 public:
  explicit GlyphNode(bool retainedCore);
  ~GlyphNode() override;

  void setGlyphs(const QPointF& position, const QGlyphRun& glyphs) override;
  void setColor(const QColor& color) override;
  void setStyle(QQuickText::TextStyle style) override;
  void setStyleColor(const QColor& color) override;
  QPointF baseLine() const override;
  void setPreferredAntialiasingMode(AntialiasingMode) override {}
  void update() override;

  // Never null.
  sk_sp<sksg::RenderNode> skNode(double devicePixelRatio);

  QRectF bounds() const { return boundingRect(); }
  bool isOpaque() const;

  // A text-blob geometry at `offset` drawn in `color`, anti-aliased;
  // `baseline` is the run's baseline y in the blob's coordinates.
  static sk_sp<sksg::Draw> MakeTextDraw(const sk_sp<SkTextBlob>& blob,
                                        const SkPoint& offset,
                                        const QColor& color,
                                        float baseline = 0);

 private:
  void setDirtyAndMark();
  sk_sp<SkTypeface> typeface();
  sk_sp<SkTextBlob> makeBlob(const SkFont& font, int count) const;

  sk_sp<sksg::RenderNode> m_node;
  bool m_dirty = false;
  QPointF m_position;
  QGlyphRun m_glyphs;
  QColor m_color;
  QSGGeometry m_geometry;
  int m_style = 0;
  QColor m_styleColor;
  double m_devicePixelRatio = 1.0;
  const bool m_retainedCore;
  NullMaterial m_material;
  // The typeface of the run's raw font, kept so that its glyph cache is
  // reused while the font stays the same.
  QRawFont m_typefaceFont;
  sk_sp<SkTypeface> m_typeface;
};

}  // namespace SkiaSG

#endif  // SKIASG_GLYPH_NODE_H_
