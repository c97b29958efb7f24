// Copyright Orvo Studio authors.
#include "sg2/software/dirty_region_overlay.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include "sg2/software/overlay_font.h"

namespace sg2::software {

namespace {

constexpr int kLegendMargin = 6;
constexpr int kLegendWidth = 194;
constexpr int kLegendHeight = 66;

QRegion Grown(const QRegion& region) {
  QRegion grown;
  for (const QRect& rect : region)
    grown += rect.adjusted(-1, -1, 1, 1);
  return grown;
}

void Outline(QPainter& painter, const QRegion& region) {
  for (const QRect& rect : region)
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

}  // namespace

QString DirtyRegionOverlay::LegendRowText(const QString& label,
                                          const QRegion& region,
                                          const QSize& window_size) {
  const float window_area = float(window_size.width()) * float(window_size.height());
  float area = 0;
  for (const QRect& rect : region)
    area += float(rect.width()) * float(rect.height());
  const float percent = window_area > 0 ? area * 100.0f / window_area : 0.0f;
  return QStringLiteral("%1 %2r %3%")
      .arg(label, -5)
      .arg(region.rectCount(), 2)
      .arg(QString::asprintf("%5.1f", percent));
}

void DirtyRegionOverlay::Reset() {
  current_ = Snapshot();
  history_.fill(QRegion());
  count_ = 0;
  position_ = 0;
}

void DirtyRegionOverlay::AddFrame(const Snapshot& snapshot) {
  current_ = snapshot;
  history_[position_] = snapshot.flushed;
  position_ = (position_ + 1) % kHistory;
  count_ = std::min(count_ + 1, kHistory);
}

const QRegion& DirtyRegionOverlay::flushHistoryAtChronologicalIndex(int index) const {
  return history_[(index + (count_ == kHistory ? position_ : 0)) % kHistory];
}

QRect DirtyRegionOverlay::legendBoundsForWindow(const QSize& window_size) const {
  if (window_size.width() < kLegendWidth + 2 * kLegendMargin ||
      window_size.height() < kLegendHeight + 2 * kLegendMargin) {
    return QRect();
  }
  return QRect(kLegendMargin, kLegendMargin, kLegendWidth, kLegendHeight);
}

QRegion DirtyRegionOverlay::visualizedRegionForWindow(const QSize& window_size) const {
  QRegion area = Grown(current_.requested) + Grown(current_.updated) + Grown(current_.flushed);
  for (const QRegion& entry : history_)
    area += Grown(entry);
  const QRect legend = legendBoundsForWindow(window_size);
  if (!legend.isNull())
    area += legend;
  return area;
}

void DirtyRegionOverlay::Paint(QPainter& painter, const QSize& window_size) const {
  const QRegion area = visualizedRegionForWindow(window_size);
  if (area.isEmpty())
    return;
  painter.save();
  painter.setClipRegion(area);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setBrush(Qt::NoBrush);

  const QRect legend = legendBoundsForWindow(window_size);
  if (!legend.isNull()) {
    painter.fillRect(legend, BackgroundColor());
    painter.setPen(BorderColor());
    painter.drawRect(legend.adjusted(0, 0, -1, -1));
    painter.setFont(OverlayFont());
    const QFontMetrics metrics(painter.font());
    const int x = legend.left() + kLegendMargin;
    const int top = legend.top() + kLegendMargin + metrics.ascent();
    painter.drawText(x, top, QStringLiteral("Dirty Regions"));
    const struct {
      const char* label;
      QColor color;
      const QRegion* region;
    } rows[] = {{"Req", RequestedColor(), &current_.requested},
                {"Upd", UpdateColor(), &current_.updated},
                {"Flush", FlushColor(), &current_.flushed}};
    for (int r = 0; r < 3; ++r) {
      painter.setPen(rows[r].color);
      painter.drawText(
          x, top + (r + 1) * metrics.height(),
          LegendRowText(QString::fromLatin1(rows[r].label), *rows[r].region, window_size));
    }
  }

  for (int i = 0; i < count_; ++i) {
    const QRegion& entry = flushHistoryAtChronologicalIndex(i);
    if (entry.isEmpty())
      continue;
    QColor color = FlushColor();
    color.setAlpha(40 + 28 * i);
    painter.setPen(QPen(color, 0, Qt::SolidLine));
    Outline(painter, entry);
  }
  painter.setPen(QPen(RequestedColor(), 0, Qt::DashLine));
  Outline(painter, current_.requested);
  painter.setPen(QPen(UpdateColor(), 0, Qt::SolidLine));
  Outline(painter, current_.updated);
  QPen flush_pen(FlushColor(), 2);
  flush_pen.setCosmetic(true);
  painter.setPen(flush_pen);
  Outline(painter, current_.flushed);
  painter.restore();
}

}  // namespace sg2::software
