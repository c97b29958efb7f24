// Copyright Orvo Studio authors.
#ifndef SKIASG_RRECT_NODE_H_
#define SKIASG_RRECT_NODE_H_

// The render node of a Qt Quick rectangle: a rounded rectangle with a fill
// colour or a linear gradient and an optional border that lies wholly inside
// the rectangle. Every input change invalidates it; revalidation rebuilds the
// fill, border and gradient shader from the inputs.
//
// Threading: inputs are set on the thread that updates the Qt scene graph;
// drawing happens on the thread that draws the sksg tree (the same thread in
// both cores today).

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <QtGui/QGradient>

#include "include/core/SkColor.h"
#include "include/core/SkPaint.h"
#include "include/core/SkRRect.h"
#include "modules/sksg/include/SkSGGradient.h"
#include "modules/sksg/include/SkSGRenderNode.h"

namespace SkiaSG {

class RRectNode : public sksg::CustomRenderNode {
 public:
  explicit RRectNode(bool retained);
  ~RRectNode() override;

  void setRRect(const SkRRect& rrect);
  void setColor(SkColor color);
  void setPenColor(SkColor color);
  void setPenWidth(float width);
  void setStops(std::vector<sksg::Gradient::ColorStop> stops);
  // Kept for the retained core's colour table; compared like the stops.
  void setQtGradientStops(const QGradientStops& stops);
  void setVertical(bool vertical);
  void setAntialias(bool antialias);

  const SkRRect& rrect() const { return m_rrect; }
  const SkRRect& fillRRect() const { return m_fillRRect; }
  const SkPaint& fillPaint() const { return m_fillPaint; }
  const std::optional<std::pair<SkRRect, SkPaint>>& border() const { return m_border; }
  const std::vector<sksg::Gradient::ColorStop>& stops() const { return m_stops; }

  // Draws fill and border. With the retained core a gradient reproduces the
  // lookup of Qt's raster engine (a 1024-entry table indexed per device pixel
  // in 8-bit fixed point) wherever the canvas only scales and translates;
  // elsewhere, and in the immediate core, it is Skia's linear gradient.
  void drawContents(SkCanvas* canvas, const RenderContext* context) const;

  // Whether every pixel of the rectangle is drawn opaque: square corners, an
  // opaque colour and no gradient, and an opaque border if there is one.
  bool isOpaqueRect() const;

  // The uniforms of the raster-gradient lookup for a device matrix; none
  // when the lookup cannot serve it (then Skia's gradient draws).
  struct RasterGradientUniforms {
    bool vertical = false;
    int32_t first_device_x = 0, first_position_fixed = 0, position_step_fixed = 0;
    int32_t row_step_fixed = 0, row_offset_fixed = 0;
  };
  std::optional<RasterGradientUniforms> rasterGradientUniforms(const SkMatrix& device) const;

 protected:
  SkRect onRevalidate(sksg::InvalidationController* ic, const SkMatrix& ctm) override;
  void onRender(SkCanvas* canvas, const RenderContext* context) const override;
  const RenderNode* onNodeAt(const SkPoint& point) const override;

 private:
  SkRRect m_fillRRect;
  SkPaint m_fillPaint;
  std::optional<std::pair<SkRRect, SkPaint>> m_border;
  SkRRect m_rrect;
  SkColor m_color = SK_ColorWHITE;
  SkColor m_penColor = 0;
  float m_penWidth = 0;
  std::vector<sksg::Gradient::ColorStop> m_stops;
  QGradientStops m_qtStops;
  bool m_vertical = false;
  bool m_antialias = false;
  const bool m_retainedCore;
};

}  // namespace SkiaSG

#endif  // SKIASG_RRECT_NODE_H_
