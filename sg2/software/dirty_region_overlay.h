// Copyright Orvo Studio authors.
#ifndef SG2_SOFTWARE_DIRTY_REGION_OVERLAY_H_
#define SG2_SOFTWARE_DIRTY_REGION_OVERLAY_H_

// A diagnostic overlay of a software window (ORVO_SG2_DIRTY_REGION_OVERLAY):
// outlines the regions the renderer requested, updated and flushed in the
// last frame, fades the flushed regions of the four frames before, and shows
// a legend with each region's rectangle count and share of the window.
//
// Threading: GUI thread, inside the render loop's frame of the window.

#include <array>

#include <QtCore/QRect>
#include <QtGui/QColor>
#include <QtGui/QRegion>

class QPainter;

namespace sg2::software {

class DirtyRegionOverlay {
 public:
  struct Snapshot {
    QRegion requested;
    QRegion updated;
    QRegion flushed;
  };

  static QColor BackgroundColor() { return QColor(0, 0, 0, 176); }
  static QColor BorderColor() { return QColor(255, 255, 255, 224); }
  static QColor RequestedColor() { return QColor(255, 212, 72, 232); }
  static QColor UpdateColor() { return QColor(92, 215, 255, 232); }
  static QColor FlushColor() { return QColor(110, 255, 120, 240); }

  // One legend row's text ("Upd    2r  25.0%").
  static QString LegendRowText(const QString& label,
                               const QRegion& region,
                               const QSize& window_size);

  void Reset();
  void AddFrame(const Snapshot& snapshot);
  const Snapshot& currentSnapshot() const { return current_; }
  // 0 is the oldest entry held.
  const QRegion& flushHistoryAtChronologicalIndex(int index) const;
  int flushHistoryCount() const { return count_; }

  QRect legendBoundsForWindow(const QSize& window_size) const;
  // What Paint() touches; the caller repaints and flushes it.
  QRegion visualizedRegionForWindow(const QSize& window_size) const;
  void Paint(QPainter& painter, const QSize& window_size) const;

 private:
  static constexpr int kHistory = 4;

  Snapshot current_;
  std::array<QRegion, kHistory> history_;
  int count_ = 0;
  int position_ = 0;
};

}  // namespace sg2::software

#endif  // SG2_SOFTWARE_DIRTY_REGION_OVERLAY_H_
