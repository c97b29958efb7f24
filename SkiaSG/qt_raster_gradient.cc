// Copyright Orvo Studio authors.
#include "SkiaSG/qt_raster_gradient.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "SkiaSG/image_conversion.h"
#include "base/check.h"
#include "base/logging.h"
#include "include/effects/SkRuntimeKernel.h"

namespace SkiaSG {

namespace {

constexpr int kTableSize = 1024;

// Fixed point p (8 fractional bits) to the nearest table entry.
SkPMColor4f Lookup(const SkRuntimeKernelContext& ctx, int64_t p) {
  p = std::max<int64_t>(p, 0);
  const int64_t index = std::min<int64_t>((p + 128) / 256, kTableSize - 1);
  return ctx.evalShader(0, {index + 0.5f, 0.5f});
}

void RegisterKernels() {
  static std::once_flag once;
  std::call_once(once, [] {
    using Type = SkRuntimeEffect::Uniform::Type;
    const SkRuntimeKernel::ChildDecl table{"gradient_table", SkRuntimeEffect::ChildType::kShader};
    SkRuntimeKernels::Register("orvo.qt_gradient_horizontal",
                               {SkRuntimeKernel::Kind::kShader,
                                {{"first_device_x", Type::kInt},
                                 {"first_position_fixed", Type::kInt},
                                 {"position_step_fixed", Type::kInt}},
                                {table},
                                [](const SkRuntimeKernelContext& ctx, SkPoint p) {
                                  const int64_t x = static_cast<int64_t>(std::floor(p.fX));
                                  return Lookup(
                                      ctx, ctx.ints(1)[0] + (x - ctx.ints(0)[0]) * ctx.ints(2)[0]);
                                },
                                nullptr,
                                nullptr});
    SkRuntimeKernels::Register("orvo.qt_gradient_vertical",
                               {SkRuntimeKernel::Kind::kShader,
                                {{"row_step_fixed", Type::kInt}, {"row_offset_fixed", Type::kInt}},
                                {table},
                                [](const SkRuntimeKernelContext& ctx, SkPoint p) {
                                  const int64_t y = static_cast<int64_t>(std::floor(p.fY));
                                  return Lookup(ctx, y * ctx.ints(0)[0] + ctx.ints(1)[0]);
                                },
                                nullptr,
                                nullptr});
  });
}

sk_sp<SkRuntimeEffect> Compile(const char* sksl, const char* what) {
  RegisterKernels();
  SkRuntimeEffect::Result result = SkRuntimeEffect::MakeForShader(SkString(sksl));
  LOG_IF(FATAL, !result.effect) << what << result.errorText.c_str();
  return std::move(result.effect);
}

}  // namespace

sk_sp<SkImage> MakeQtRasterGradientTable(const QGradientStops& stops, int opacity256) {
  QImage table(kTableSize, 1, QImage::Format_ARGB32_Premultiplied);
  if (table.isNull())
    return nullptr;
  table.fill(Qt::transparent);
  QPainter painter(&table);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.setOpacity(opacity256 / 256.0);
  // Pixel centres of the first and last entries.
  QLinearGradient gradient(0.5, 0, kTableSize - 0.5, 0);
  gradient.setStops(stops);
  gradient.setInterpolationMode(QGradient::ColorInterpolation);
  painter.fillRect(table.rect(), gradient);
  painter.end();
  return toSkImage(table);
}

const sk_sp<SkRuntimeEffect>& HorizontalQtGradientEffect() {
  static const sk_sp<SkRuntimeEffect> effect = Compile(
      "// @kernel orvo.qt_gradient_horizontal\n"
      "uniform shader gradient_table;\n"
      "uniform int first_device_x;\n"
      "uniform int first_position_fixed;\n"
      "uniform int position_step_fixed;\n"
      "half4 main(float2 p) { return gradient_table.eval(float2(0.5)); }\n",
      "Qt gradient runtime shader error: ");
  return effect;
}

const sk_sp<SkRuntimeEffect>& VerticalQtGradientEffect() {
  static const sk_sp<SkRuntimeEffect> effect = Compile(
      "// @kernel orvo.qt_gradient_vertical\n"
      "uniform shader gradient_table;\n"
      "uniform int row_step_fixed;\n"
      "uniform int row_offset_fixed;\n"
      "half4 main(float2 p) { return gradient_table.eval(float2(0.5)); }\n",
      "Qt vertical gradient runtime shader error: ");
  return effect;
}

}  // namespace SkiaSG
