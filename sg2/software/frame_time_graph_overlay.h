// Copyright Orvo Studio authors.
#ifndef SG2_SOFTWARE_FRAME_TIME_GRAPH_OVERLAY_H_
#define SG2_SOFTWARE_FRAME_TIME_GRAPH_OVERLAY_H_

// A diagnostic overlay of a software window (ORVO_SG2_FRAME_TIME_GRAPH): the
// frame rate, the latest pre-render (time between frame starts) and paint
// times beside fixed reference values, and a graph of the recent pre-render
// times, in a box at the top right of the window.
//
// Threading: GUI thread, inside the render loop's frame of the window.

#include <array>

#include <QtCore/QRect>
#include <QtGui/QColor>

#include "base/time/time.h"

class QPainter;

namespace sg2::software {

class FrameTimeGraphOverlay {
 public:
  struct Stats {
    float frames_per_second = 0;
    float pre_render_ms = 0;
    float paint_ms = 0;
  };

  static QColor BackgroundColor() { return QColor(0, 0, 0, 176); }
  static QColor BorderColor() { return QColor(255, 255, 255, 200); }
  static QColor FpsColor() { return QColor(255, 255, 255, 255); }
  static QColor TargetHighlightColor() { return QColor(255, 176, 80, 255); }
  static QColor PreRenderColor() { return QColor(140, 200, 255, 255); }
  static QColor PaintColor() { return QColor(120, 255, 150, 255); }
  static QColor GraphGridColor() { return QColor(160, 160, 160, 96); }
  static QColor GraphBaselineColor() { return QColor(224, 224, 224, 180); }
  static QColor GraphLineColor() { return QColor(90, 170, 255, 255); }

  void Reset();
  void AddSample(base::TimeDelta pre_render, base::TimeDelta paint);

  QRect boundsForWindow(const QSize& window_size) const;
  static QRect statsRectForBounds(const QRect& bounds);
  static QRect graphRectForBounds(const QRect& bounds);
  Stats currentStats() const;
  float averagePreRenderMs(int n) const;
  // 0 is the oldest sample held.
  float preRenderSampleAtChronologicalIndex(int index) const;
  int sampleCount() const { return count_; }

  void Paint(QPainter& painter, const QSize& window_size) const;

 private:
  static constexpr int kSamples = 120;

  std::array<float, kSamples> samples_{};
  int count_ = 0;
  int position_ = 0;
  float latest_pre_render_ms_ = 0;
  float latest_paint_ms_ = 0;
};

}  // namespace sg2::software

#endif  // SG2_SOFTWARE_FRAME_TIME_GRAPH_OVERLAY_H_
