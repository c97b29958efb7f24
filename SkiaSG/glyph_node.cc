// Copyright Orvo Studio authors.
#include "SkiaSG/glyph_node.h"

#include <cmath>

#include "SkiaSG/context.h"
#include "base/trace_event/trace_event.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkFont.h"
#include "include/core/SkTextBlobBuilder.h"
#include "modules/sksg/include/SkSGColor.h"
#include "modules/sksg/include/SkSGGeometryNode.h"
#include "modules/sksg/include/SkSGGroup.h"

namespace SkiaSG {

namespace {

// An SkTextBlob drawn at an offset. Under a canvas that only translates, the
// baseline snaps to a whole device pixel, as Qt's raster engine places hinted
// glyphs, so text lines up with Qt's own rendering.
class TextBlob final : public sksg::GeometryNode {
 public:
  TextBlob(sk_sp<SkTextBlob> blob, SkPoint offset, float baseline)
      : blob_(std::move(blob)), offset_(offset), baseline_(baseline) {}

 protected:
  SkRect onRevalidate(sksg::InvalidationController*, const SkMatrix&) override {
    return blob_ ? blob_->bounds().makeOffset(offset_.fX, offset_.fY) : SkRect::MakeEmpty();
  }
  void onClip(SkCanvas* canvas, bool antiAlias) const override {
    TRACE_EVENT0("renderer", "glyphNode:onClip");
    // Text as a clip geometry clips everything away: its path is empty.
    canvas->clipPath(onAsPath(), SkClipOp::kIntersect, antiAlias);
  }
  void onDraw(SkCanvas* canvas, const SkPaint& paint) const override {
    TRACE_EVENT0("renderer", "glyphNode:onDraw");
    if (!blob_)
      return;
    float dy = 0;
    const SkMatrix& matrix = canvas->getTotalMatrix();
    if (matrix.isTranslate()) {
      const float device_baseline = baseline_ + offset_.fY + matrix.getTranslateY();
      dy = std::round(device_baseline) - device_baseline;
    }
    canvas->drawTextBlob(blob_, offset_.fX, offset_.fY + dy, paint);
  }
  bool onContains(const SkPoint& p) const override {
    TRACE_EVENT0("renderer", "glyphNode:onContains");
    if (!blob_)
      return false;
    const SkRect r = blob_->bounds().makeOffset(offset_.fX, offset_.fY);
    return r.fLeft <= p.fX && p.fX < r.fRight && r.fTop <= p.fY && p.fY < r.fBottom;
  }
  SkPath onAsPath() const override { return SkPath(); }

 private:
  const sk_sp<SkTextBlob> blob_;
  const SkPoint offset_;
  const float baseline_;  // The run's baseline in the blob's coordinates.
};

bool Visible(const QColor& color) {
  return color.isValid() && color.alpha() > 0;
}

void ApplyHinting(const QRawFont& raw_font, SkFont* font) {
  switch (raw_font.hintingPreference()) {
    case QFont::PreferNoHinting:
      font->setHinting(SkFontHinting::kNone);
      break;
    case QFont::PreferVerticalHinting:
      font->setHinting(SkFontHinting::kSlight);
      break;
    case QFont::PreferFullHinting:
      font->setHinting(SkFontHinting::kFull);
      break;
    default:
      break;
  }
}

}  // namespace

GlyphNode::GlyphNode(bool retainedCore)
    : m_geometry(QSGGeometry::defaultAttributes_TexturedPoint2D(),
                 0,
                 0,
                 QSGGeometry::UnsignedShortType),
      m_retainedCore(retainedCore) {
  setGeometry(&m_geometry);
  setMaterial(&m_material);
}

GlyphNode::~GlyphNode() = default;

void GlyphNode::setGlyphs(const QPointF& position, const QGlyphRun& glyphs) {
  QGlyphRun run = glyphs;
  if (m_retainedCore) {
    run.setOverline(false);
    run.setStrikeOut(false);
    run.setUnderline(false);
  }
  if (position != m_position) {
    m_position = position;
    m_dirty = true;
  }
  if (!(run == m_glyphs)) {
    m_glyphs = run;
    m_dirty = true;
  }
  markDirty(DirtyGeometry);
}

void GlyphNode::setDirtyAndMark() {
  markDirty(m_retainedCore ? DirtyMaterial : DirtyGeometry);
}

void GlyphNode::setColor(const QColor& color) {
  if (color != m_color) {
    m_color = color;
    m_dirty = true;
  }
  setDirtyAndMark();
}

void GlyphNode::setStyle(QQuickText::TextStyle style) {
  if (int(style) != m_style) {
    m_style = int(style);
    m_dirty = true;
  }
  setDirtyAndMark();
}

void GlyphNode::setStyleColor(const QColor& color) {
  if (color != m_styleColor) {
    m_styleColor = color;
    m_dirty = true;
  }
  setDirtyAndMark();
}

QPointF GlyphNode::baseLine() const {
  return m_retainedCore ? m_position : QPointF();
}

void GlyphNode::update() {
  if (m_retainedCore && m_node)
    skNode(m_devicePixelRatio);
  markDirty(DirtyMaterial);
}

bool GlyphNode::isOpaque() const {
  if (!m_color.isValid() || m_color.alpha() != 255)
    return false;
  if (m_style != 0 && m_styleColor.isValid())
    return m_styleColor.alpha() == 255;
  return true;
}

sk_sp<SkTypeface> GlyphNode::typeface() {
  const QRawFont font = m_glyphs.rawFont();
  if (!m_typeface || !(font == m_typefaceFont)) {
    m_typeface = ToSkTypeface(font);
    m_typefaceFont = font;
  }
  return m_typeface;
}

sk_sp<SkTextBlob> GlyphNode::makeBlob(const SkFont& font, int count) const {
  const QList<quint32> indexes = m_glyphs.glyphIndexes();
  const QList<QPointF> positions = m_glyphs.positions();
  const double ascent = m_glyphs.rawFont().ascent();
  SkTextBlobBuilder builder;
  const SkTextBlobBuilder::RunBuffer& run = builder.allocRunPos(font, count);
  SkPoint* points = run.points();
  for (int i = 0; i < count; ++i) {
    run.glyphs[i] = static_cast<SkGlyphID>(indexes[i] & 0xFFFF);
    const QPointF p = i < positions.size() ? positions[i] : QPointF();
    points[i] = {float(p.x() + m_position.x()), float(m_position.y() - ascent + p.y())};
  }
  return builder.make();
}

sk_sp<sksg::Draw> GlyphNode::MakeTextDraw(const sk_sp<SkTextBlob>& blob,
                                          const SkPoint& offset,
                                          const QColor& color,
                                          float baseline) {
  sk_sp<sksg::Color> paint = sksg::Color::Make(color.rgba());
  paint->setAntiAlias(true);
  return sksg::Draw::Make(sk_make_sp<TextBlob>(blob, offset, baseline), std::move(paint));
}

sk_sp<sksg::RenderNode> GlyphNode::skNode(double devicePixelRatio) {
  TRACE_EVENT0("renderer", "glyphNode:skNode");
  const double ratio =
      std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  if (m_node && !m_dirty && std::abs(m_devicePixelRatio - ratio) <= 1e-12 * std::max(1.0, ratio))
    return m_node;
  m_devicePixelRatio = ratio;
  const QRawFont raw_font = m_glyphs.rawFont();
  const int count = int(std::min(m_glyphs.glyphIndexes().size(), m_glyphs.positions().size()));
  const double pixel_size = raw_font.pixelSize();
  sk_sp<SkTypeface> sk_typeface;
  if (raw_font.isValid() && count > 0 && std::isfinite(pixel_size) && pixel_size > 0)
    sk_typeface = typeface();
  if (!sk_typeface || sk_typeface->countGlyphs() == 0) {
    m_node = sksg::Group::Make();
    m_node->revalidate(nullptr, SkMatrix::I());
    setBoundingRect(QRectF());
    m_dirty = false;
    return m_node;
  }
  SkFont font(sk_typeface, float(pixel_size));
  ApplyHinting(raw_font, &font);
  const sk_sp<SkTextBlob> blob = makeBlob(font, count);
  const QList<QPointF> positions = m_glyphs.positions();
  const float baseline =
      float(m_position.y() - raw_font.ascent() + (positions.isEmpty() ? 0 : positions[0].y()));

  std::vector<sk_sp<sksg::RenderNode>> draws;
  if (m_style != 0 && Visible(m_styleColor)) {
    const float s = float(1.0 / m_devicePixelRatio);
    const auto pass = [&](float dx, float dy) {
      draws.push_back(MakeTextDraw(blob, {dx, dy}, m_styleColor, baseline));
    };
    if (m_style == QQuickText::Outline) {
      pass(0, s);
      pass(0, -s);
      pass(s, 0);
      pass(-s, 0);
    } else if (m_style == QQuickText::Raised) {
      pass(0, s);
    } else if (m_style == QQuickText::Sunken) {
      pass(0, -s);
    }
  }
  if (Visible(m_color))
    draws.push_back(MakeTextDraw(blob, {0, 0}, m_color, baseline));
  m_node = draws.size() == 1 ? draws.front() : sksg::Group::Make(std::move(draws));
  const SkRect bounds = m_node->revalidate(nullptr, SkMatrix::I());
  if (bounds.fRight > bounds.fLeft && bounds.fBottom > bounds.fTop)
    setBoundingRect(QRectF(bounds.fLeft, bounds.fTop, bounds.width(), bounds.height()));
  else
    setBoundingRect(QRectF());
  m_dirty = false;
  return m_node;
}

}  // namespace SkiaSG
