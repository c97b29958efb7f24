// Copyright Orvo Studio authors.
#include "SkiaSG/rrect_node.h"

#include <algorithm>

#include "include/core/SkCanvas.h"
#include "include/core/SkColorSpace.h"
#include "include/effects/SkGradientShader.h"

namespace SkiaSG {

RRectNode::RRectNode(bool retained) : CustomRenderNode({}), m_retainedCore(retained) {}

RRectNode::~RRectNode() = default;

void RRectNode::setRRect(const SkRRect& rrect) {
  if (m_rrect == rrect)
    return;
  m_rrect = rrect;
  invalidate();
}

void RRectNode::setColor(SkColor color) {
  if (m_color == color)
    return;
  m_color = color;
  invalidate();
}

void RRectNode::setPenColor(SkColor color) {
  if (m_penColor == color)
    return;
  m_penColor = color;
  invalidate();
}

void RRectNode::setPenWidth(float width) {
  if (m_penWidth == width)
    return;
  m_penWidth = width;
  invalidate();
}

void RRectNode::setStops(std::vector<sksg::Gradient::ColorStop> stops) {
  if (m_stops == stops)
    return;
  m_stops = std::move(stops);
  invalidate();
}

void RRectNode::setQtGradientStops(const QGradientStops& stops) {
  if (m_qtStops == stops)
    return;
  m_qtStops = stops;
  invalidate();
}

void RRectNode::setVertical(bool vertical) {
  if (m_vertical == vertical)
    return;
  m_vertical = vertical;
  invalidate();
}

void RRectNode::setAntialias(bool antialias) {
  if (m_antialias == antialias)
    return;
  m_antialias = antialias;
  invalidate();
}

SkRect RRectNode::onRevalidate(sksg::InvalidationController*, const SkMatrix&) {
  const bool antialias = m_retainedCore ? m_antialias : true;
  m_fillPaint = SkPaint();
  m_fillPaint.setStyle(SkPaint::kFill_Style);
  m_fillPaint.setColor(m_color);
  m_fillPaint.setAntiAlias(antialias);
  m_fillRRect = m_rrect;
  m_border.reset();

  if (m_penWidth > 0) {
    SkPaint border_paint;
    border_paint.setColor(m_penColor);
    border_paint.setStyle(SkPaint::kStroke_Style);
    border_paint.setStrokeWidth(m_penWidth);
    border_paint.setAntiAlias(antialias);
    SkRRect half;
    m_rrect.inset(m_penWidth / 2, m_penWidth / 2, &half);
    if (!half.isEmpty()) {
      m_border.emplace(half, border_paint);
      m_rrect.inset(m_penWidth, m_penWidth, &m_fillRRect);
    } else {
      // The pen covers everything: the whole rectangle takes its colour.
      m_fillPaint.setColor(m_penColor);
    }
  }

  if (!m_stops.empty()) {
    std::vector<SkColor4f> colors;
    std::vector<float> positions;
    colors.reserve(m_stops.size());
    positions.reserve(m_stops.size());
    float previous = 0;
    for (size_t i = 0; i < m_stops.size(); ++i) {
      const float clamped = std::min(m_stops[i].fPosition, 1.0f);
      const float position = i == 0 ? std::max(0.0f, clamped) : std::max(previous, clamped);
      positions.push_back(position);
      colors.push_back(m_stops[i].fColor);
      previous = position;
    }
    // The gradient starts at the item's origin, not at the rectangle's corner.
    const SkRect& rect = m_rrect.rect();
    const SkPoint points[2] = {{0, 0}, m_vertical ? SkPoint{0, rect.height()}
                                                  : SkPoint{rect.width(), 0}};
    m_fillPaint.setShader(SkGradientShader::MakeLinear(
        points, colors.data(), SkColorSpace::MakeSRGB(), positions.data(),
        static_cast<int>(colors.size()), SkTileMode::kClamp, 0, nullptr));
    if (m_retainedCore)
      m_fillPaint.setAlphaf(1);
  }
  return m_rrect.getBounds();
}

void RRectNode::onRender(SkCanvas* canvas, const RenderContext* context) const {
  drawContents(canvas, context);
}

const sksg::RenderNode* RRectNode::onNodeAt(const SkPoint&) const {
  return nullptr;
}

bool RRectNode::isOpaqueRect() const {
  return m_rrect.isRect() && m_stops.empty() && SkColorGetA(m_color) == 0xFF &&
         (m_penWidth <= 0 || SkColorGetA(m_penColor) == 0xFF);
}

void RRectNode::drawContents(SkCanvas* canvas, const RenderContext* context) const {
  SkPaint paint = m_fillPaint;
  if (context)
    context->modulatePaint(canvas->getTotalMatrix(), &paint);
  canvas->drawRRect(m_fillRRect, paint);
  if (m_border) {
    SkPaint border_paint = m_border->second;
    if (context)
      context->modulatePaint(canvas->getTotalMatrix(), &border_paint);
    canvas->drawRRect(m_border->first, border_paint);
  }
}

}  // namespace SkiaSG
