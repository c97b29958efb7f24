// Copyright Orvo Studio authors.
#include "SkiaSG/rrect_node.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QtGui/QTransform>

#include "SkiaSG/qt_raster_gradient.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkColorSpace.h"
#include "include/effects/SkGradientShader.h"
#include "include/effects/SkRuntimeEffectBuilder.h"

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
    const SkPoint points[2] = {{0, 0},
                               m_vertical ? SkPoint{0, rect.height()} : SkPoint{rect.width(), 0}};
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

namespace {

constexpr long double kFixedScale = 261888;  // 1023 table steps of 8-bit fixed point.
constexpr long double kInt32Min = std::numeric_limits<int32_t>::min();
constexpr long double kInt32Max = std::numeric_limits<int32_t>::max();
// Largest fixed-point magnitudes that keep index + 128 and the products
// within 32 bits.
constexpr long double kMaxFixed = 2147483391.0L;
constexpr long double kMaxPosition = 2147483519.0L;

bool InInt32(long double v) {
  return std::isfinite(v) && v >= kInt32Min && v <= kInt32Max;
}

bool PositionFits(long double index, long double step, long double offset) {
  const long double product = index * step;
  if (!InInt32(product))
    return false;
  const long double position = product + offset;
  return position >= kInt32Min && position <= kMaxPosition;
}

}  // namespace

std::optional<RRectNode::RasterGradientUniforms> RRectNode::rasterGradientUniforms(
    const SkMatrix& m) const {
  for (int i = 0; i < 9; ++i) {
    if (!std::isfinite(m[i]))
      return std::nullopt;
  }
  if (m_qtStops.isEmpty() || !m.isScaleTranslate())
    return std::nullopt;
  const QTransform t(m.getScaleX(), 0, 0, m.getScaleY(), m.getTranslateX(), m.getTranslateY());
  const SkRect& rect = m_rrect.rect();
  const SkRect device = m.mapRect(rect);
  if (!std::isfinite(device.fLeft) || !std::isfinite(device.fTop) ||
      !std::isfinite(device.fRight) || !std::isfinite(device.fBottom)) {
    return std::nullopt;
  }
  // The 1/65536 shift is Qt's: its raster engine samples gradients there.
  const QTransform shifted = QTransform::fromTranslate(1.0 / 65536, 1.0 / 65536) * t;
  bool invertible = false;
  RasterGradientUniforms uniforms;
  if (m_vertical) {
    const long double height = rect.height();
    if (!(height > 0) || !std::isfinite(height))
      return std::nullopt;
    const long double last_row = std::ceil((long double)device.fBottom) - 1;
    const long double first_row = std::floor((long double)device.fTop);
    if (!InInt32(last_row) || !InInt32(first_row))
      return std::nullopt;
    QTransform inverse;
    if (t.type() > QTransform::TxTranslate) {
      inverse = shifted.inverted(&invertible);
      if (!invertible)
        return std::nullopt;
    } else {
      inverse = QTransform::fromTranslate(-t.dx(), -t.dy());
    }
    const long double step = inverse.m22() * kFixedScale / height;
    const long double offset = (0.5L * inverse.m22() + inverse.dy()) * kFixedScale / height;
    for (long double v : {step, offset, first_row * step + offset, last_row * step + offset}) {
      if (!std::isfinite(v) || std::abs(v) >= kMaxFixed)
        return std::nullopt;
    }
    uniforms.vertical = true;
    uniforms.row_step_fixed = static_cast<int32_t>(step);
    uniforms.row_offset_fixed = static_cast<int32_t>(offset);
    if (!PositionFits(first_row, uniforms.row_step_fixed, uniforms.row_offset_fixed) ||
        !PositionFits(last_row, uniforms.row_step_fixed, uniforms.row_offset_fixed)) {
      return std::nullopt;
    }
    return uniforms;
  }
  const long double width = rect.width();
  if (!(width > 0) || !std::isfinite(width))
    return std::nullopt;
  const long double left = std::floor((long double)device.fLeft);
  const long double last_col = std::ceil((long double)device.fRight) - 1;
  const long double x0 = std::ceil((long double)device.fLeft);
  if (!InInt32(left) || !InInt32(last_col) || !InInt32(x0))
    return std::nullopt;
  const QTransform inverse = shifted.inverted(&invertible);
  if (!invertible)
    return std::nullopt;
  const long double step = inverse.m11() * kFixedScale / width;
  const long double first = ((x0 + 0.5L) * inverse.m11() + inverse.dx()) * kFixedScale / width;
  if (!InInt32(step) || !InInt32(first))
    return std::nullopt;
  uniforms.first_device_x = static_cast<int32_t>(x0);
  uniforms.first_position_fixed = static_cast<int32_t>(first);
  uniforms.position_step_fixed = static_cast<int32_t>(step);
  if (uniforms.position_step_fixed == 0 ||
      !PositionFits(left - x0, uniforms.position_step_fixed, uniforms.first_position_fixed) ||
      !PositionFits(last_col - x0, uniforms.position_step_fixed, uniforms.first_position_fixed)) {
    return std::nullopt;
  }
  return uniforms;
}

void RRectNode::drawContents(SkCanvas* canvas, const RenderContext* context) const {
  SkPaint paint = m_fillPaint;
  const SkMatrix& device = canvas->getTotalMatrix();
  bool drawn = false;
  // The lookup is the retained core's only (only its update passes Qt's
  // stops); a shader set by an enclosing effect takes the plain road.
  if (m_retainedCore && !(context && context->fShader)) {
    const float opacity = context ? context->fOpacity : 1.0f;
    const int opacity256 = opacity >= 1  ? 256
                           : opacity > 0 ? std::clamp(int(std::ceil(opacity * 256)), 0, 256)
                                         : 0;
    SkMatrix inverse;
    const std::optional<RasterGradientUniforms> uniforms = rasterGradientUniforms(device);
    sk_sp<SkImage> table;
    if (uniforms && device.invert(&inverse))
      table = MakeQtRasterGradientTable(m_qtStops, opacity256);
    sk_sp<SkShader> table_shader =
        table ? table->makeRawShader(SkTileMode::kClamp, SkTileMode::kClamp, SkSamplingOptions())
              : nullptr;
    if (table_shader) {
      SkRuntimeShaderBuilder builder(uniforms->vertical ? VerticalQtGradientEffect()
                                                        : HorizontalQtGradientEffect());
      builder.child("gradient_table") = std::move(table_shader);
      if (uniforms->vertical) {
        builder.uniform("row_step_fixed") = uniforms->row_step_fixed;
        builder.uniform("row_offset_fixed") = uniforms->row_offset_fixed;
      } else {
        builder.uniform("first_device_x") = uniforms->first_device_x;
        builder.uniform("first_position_fixed") = uniforms->first_position_fixed;
        builder.uniform("position_step_fixed") = uniforms->position_step_fixed;
      }
      paint.setShader(builder.makeShader(&inverse));
      if (context) {
        // The opacity is already in the table.
        RenderContext without_opacity = *context;
        without_opacity.fOpacity = 1;
        without_opacity.modulatePaint(device, &paint);
      }
      canvas->drawRRect(m_fillRRect, paint);
      drawn = true;
    }
  }
  if (!drawn) {
    if (context)
      context->modulatePaint(device, &paint);
    canvas->drawRRect(m_fillRRect, paint);
  }
  if (m_border) {
    SkPaint border_paint = m_border->second;
    if (context)
      context->modulatePaint(device, &border_paint);
    canvas->drawRRect(m_border->first, border_paint);
  }
}

}  // namespace SkiaSG
