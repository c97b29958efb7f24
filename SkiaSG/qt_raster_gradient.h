// Copyright Orvo Studio authors.
#ifndef SKIASG_QT_RASTER_GRADIENT_H_
#define SKIASG_QT_RASTER_GRADIENT_H_

// The pieces of Qt's raster gradient lookup that the retained core uses to
// draw Rectangle gradients exactly as Qt's software renderer does: the colour
// table and the two runtime shaders that index it per device pixel.
//
// Threading: any thread; the effects are compiled once per process.

#include <QtGui/QGradient>

#include "include/core/SkImage.h"
#include "include/core/SkRefCnt.h"
#include "include/effects/SkRuntimeEffect.h"

namespace SkiaSG {

// 1024 premultiplied entries: entry i is the colour at t = i / 1023 with
// `opacity256` / 256 applied. Null when the table cannot be made.
sk_sp<SkImage> MakeQtRasterGradientTable(const QGradientStops& stops, int opacity256);

// Child "gradient_table"; int uniforms "first_device_x",
// "first_position_fixed", "position_step_fixed".
const sk_sp<SkRuntimeEffect>& HorizontalQtGradientEffect();
// Child "gradient_table"; int uniforms "row_step_fixed", "row_offset_fixed".
const sk_sp<SkRuntimeEffect>& VerticalQtGradientEffect();

}  // namespace SkiaSG

#endif  // SKIASG_QT_RASTER_GRADIENT_H_
