// Copyright Orvo Studio authors.
#include "sg2/software/frame_time_graph_overlay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include "sg2/software/overlay_font.h"

namespace sg2::software {

namespace {

// Pre-render times above this say nothing more about a stall.
constexpr float kMaxPreRenderMs = 50;
// The rate is the mean over this many newest frames.
constexpr int kRateFrames = 30;
constexpr int kGridStep = 12;
// The graph's baseline is one 60 Hz frame, its top two.
constexpr double kBaselineMs = 16.666666;
constexpr double kSwingMs = 16.663336;

float Milliseconds(base::TimeDelta delta) {
  if (delta == base::TimeDelta::Max())
    return std::numeric_limits<float>::infinity();
  if (delta == base::TimeDelta::Min())
    return -std::numeric_limits<float>::infinity();
  return float(delta.InMicroseconds()) / 1000.0f;
}

struct Part {
  QString text;
  QColor color;
};

// Label, value and a right-aligned bracket of two references on row `row`.
void DrawStatsRow(QPainter& painter,
                  const QRect& stats,
                  int row,
                  const Part& label,
                  const Part& value,
                  const Part& first,
                  const Part& second) {
  const QFontMetrics metrics(painter.font());
  const int y = stats.top() + metrics.ascent() + row * (metrics.height() + 1);
  painter.setPen(label.color);
  painter.drawText(stats.left(), y, label.text);
  painter.setPen(value.color);
  painter.drawText(stats.left() + metrics.horizontalAdvance(label.text + QLatin1Char(' ')), y,
                   value.text);
  const QColor white(255, 255, 255, 255);
  const Part group[] = {{QStringLiteral("[ "), white},
                        first,
                        {QStringLiteral(" "), white},
                        second,
                        {QStringLiteral(" ]"), white}};
  int width = 0;
  for (const Part& part : group)
    width += metrics.horizontalAdvance(part.text);
  int x = stats.right() - width;
  for (const Part& part : group) {
    painter.setPen(part.color);
    painter.drawText(x, y, part.text);
    x += metrics.horizontalAdvance(part.text);
  }
}

QString Formatted(float value) {
  return QString::asprintf("%5.2f", value);
}

}  // namespace

void FrameTimeGraphOverlay::Reset() {
  samples_.fill(0);
  count_ = 0;
  position_ = 0;
  latest_pre_render_ms_ = 0;
  latest_paint_ms_ = 0;
}

void FrameTimeGraphOverlay::AddSample(base::TimeDelta pre_render, base::TimeDelta paint) {
  const float pre = std::clamp(Milliseconds(pre_render), 0.0f, kMaxPreRenderMs);
  latest_pre_render_ms_ = pre;
  latest_paint_ms_ = std::max(Milliseconds(paint), 0.0f);
  samples_[position_] = pre;
  position_ = (position_ + 1) % kSamples;
  count_ = std::min(count_ + 1, kSamples);
}

QRect FrameTimeGraphOverlay::boundsForWindow(const QSize& window_size) const {
  if (window_size.width() <= 211 || window_size.height() <= 93)
    return QRect();
  return QRect(window_size.width() - 212, 4, 208, 90);
}

QRect FrameTimeGraphOverlay::statsRectForBounds(const QRect& bounds) {
  if (bounds.isNull())
    return QRect();
  return QRect(QPoint(bounds.left() + 6, bounds.top() + 6),
               QPoint(bounds.right() - 6, bounds.top() + 39));
}

QRect FrameTimeGraphOverlay::graphRectForBounds(const QRect& bounds) {
  if (bounds.isNull())
    return QRect();
  return QRect(QPoint(bounds.left() + 6, bounds.top() + 45),
               QPoint(bounds.right() - 6, bounds.top() + 78));
}

float FrameTimeGraphOverlay::preRenderSampleAtChronologicalIndex(int index) const {
  return samples_[(index + (count_ == kSamples ? position_ : 0)) % kSamples];
}

float FrameTimeGraphOverlay::averagePreRenderMs(int n) const {
  if (n <= 0)
    return 0;
  const int taken = std::min(n, count_);
  float sum = 0;
  int positive = 0;
  for (int i = count_ - taken; i < count_; ++i) {
    const float sample = preRenderSampleAtChronologicalIndex(i);
    if (sample > 0) {
      sum += sample;
      ++positive;
    }
  }
  return positive ? sum / positive : 0;
}

FrameTimeGraphOverlay::Stats FrameTimeGraphOverlay::currentStats() const {
  const float mean = averagePreRenderMs(kRateFrames);
  return Stats{mean > 0 ? 1000.0f / mean : 0.0f, latest_pre_render_ms_, latest_paint_ms_};
}

void FrameTimeGraphOverlay::Paint(QPainter& painter, const QSize& window_size) const {
  const QRect bounds = boundsForWindow(window_size);
  if (bounds.isNull())
    return;
  painter.save();
  painter.setClipRect(bounds);
  painter.fillRect(bounds, BackgroundColor());
  painter.setPen(BorderColor());
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(bounds.adjusted(0, 0, -1, -1));
  painter.setFont(OverlayFont());
  painter.setRenderHint(QPainter::TextAntialiasing, true);

  const Stats stats = currentStats();
  const QRect s = statsRectForBounds(bounds);
  DrawStatsRow(painter, s, 0, {QStringLiteral("FPS:"), FpsColor()},
               {Formatted(stats.frames_per_second), FpsColor()},
               {QStringLiteral("30.00"), TargetHighlightColor()},
               {QStringLiteral("60.00"), FpsColor()});
  DrawStatsRow(painter, s, 1, {QStringLiteral("Pre:"), PreRenderColor()},
               {Formatted(stats.pre_render_ms), PreRenderColor()},
               {QStringLiteral("16.67"), FpsColor()},
               {QStringLiteral("33.33"), TargetHighlightColor()});
  DrawStatsRow(painter, s, 2, {QStringLiteral("Paint:"), PaintColor()},
               {Formatted(stats.paint_ms), PaintColor()}, {QStringLiteral("0.40"), PaintColor()},
               {QStringLiteral("0.51"), PaintColor()});

  const QRect g = graphRectForBounds(bounds);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(BorderColor());
  painter.drawRect(QRect(QPoint(g.left(), g.top()), QPoint(g.right() - 1, g.bottom() - 1)));
  painter.setPen(GraphGridColor());
  for (int x = g.left() + kGridStep; x < g.right(); x += kGridStep)
    painter.drawLine(x, g.top() + 1, x, g.bottom() - 1);
  const int baseline = (g.top() + g.bottom()) / 2;
  painter.setPen(GraphBaselineColor());
  painter.drawLine(g.left() + 1, baseline, g.right() - 1, baseline);

  if (count_ > 0) {
    const int n = std::min(g.right() - g.left() - 1, count_);
    const int half = std::max((g.bottom() - g.top() + 1) / 2, 4);
    QPainterPath path;
    for (int i = 0; i < n; ++i) {
      const double v = preRenderSampleAtChronologicalIndex(count_ - n + i);
      const double swing = std::min(std::max(v - kBaselineMs, 0.0) / kSwingMs, 1.0);
      const QPointF point(g.right() - n + i, baseline - std::round(swing * (half - 3)));
      if (i == 0)
        path.moveTo(point);
      else
        path.lineTo(point);
    }
    painter.setPen(QPen(GraphLineColor(), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawPath(path);
  }
  painter.restore();
}

}  // namespace sg2::software
