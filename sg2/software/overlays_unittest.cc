// Copyright Orvo Studio authors.
#include <gtest/gtest.h>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "sg2/software/dirty_region_overlay.h"
#include "sg2/software/frame_time_graph_overlay.h"

namespace sg2::software {
namespace {

TEST(DirtyRegionOverlayTest, KeepsTheFlushedRegionsOfTheLastFourFrames) {
  DirtyRegionOverlay overlay;
  for (int frame = 1; frame <= 5; ++frame) {
    const QRegion flushed(QRect(frame * 10, 0, 5, 5));
    overlay.AddFrame({QRegion(), QRegion(), flushed});
  }
  ASSERT_EQ(overlay.flushHistoryCount(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(overlay.flushHistoryAtChronologicalIndex(i), QRegion(QRect((i + 2) * 10, 0, 5, 5)));
  overlay.Reset();
  EXPECT_EQ(overlay.flushHistoryCount(), 0);
  EXPECT_TRUE(overlay.visualizedRegionForWindow(QSize(100, 100)).isEmpty());
}

TEST(DirtyRegionOverlayTest, ShowsTheLegendOnlyWhereItFits) {
  DirtyRegionOverlay overlay;
  EXPECT_TRUE(overlay.legendBoundsForWindow(QSize(205, 300)).isNull());
  EXPECT_TRUE(overlay.legendBoundsForWindow(QSize(300, 77)).isNull());
  EXPECT_EQ(overlay.legendBoundsForWindow(QSize(206, 78)), QRect(6, 6, 194, 66));
  // Without a legend the outlines, grown by a pixel, are still drawn.
  overlay.AddFrame({QRegion(), QRegion(), QRegion(QRect(50, 50, 10, 10))});
  EXPECT_EQ(overlay.visualizedRegionForWindow(QSize(205, 300)), QRegion(QRect(49, 49, 12, 12)));
}

TEST(DirtyRegionOverlayTest, LegendRowsGiveCountAndShare) {
  const QRegion quarter = QRegion(QRect(0, 0, 100, 50)) + QRegion(QRect(150, 100, 50, 100));
  EXPECT_EQ(DirtyRegionOverlay::LegendRowText(QStringLiteral("Upd"), quarter, QSize(200, 200)),
            QStringLiteral("Upd    2r  25.0%"));
  EXPECT_EQ(DirtyRegionOverlay::LegendRowText(QStringLiteral("Flush"), QRegion(), QSize(0, 0)),
            QStringLiteral("Flush  0r   0.0%"));
}

TEST(FrameTimeGraphOverlayTest, ClampsSamplesAndAveragesThePositiveOnes) {
  FrameTimeGraphOverlay overlay;
  EXPECT_EQ(overlay.currentStats().frames_per_second, 0);
  overlay.AddSample(base::Milliseconds(120), base::Milliseconds(-3));
  EXPECT_EQ(overlay.currentStats().pre_render_ms, 50);
  EXPECT_EQ(overlay.currentStats().paint_ms, 0);
  overlay.AddSample(-base::Milliseconds(5), base::Milliseconds(2));
  EXPECT_EQ(overlay.preRenderSampleAtChronologicalIndex(1), 0);
  overlay.AddSample(base::TimeDelta::Max(), base::Milliseconds(1));
  EXPECT_EQ(overlay.currentStats().pre_render_ms, 50);
  overlay.Reset();
  for (int i = 0; i < 130; ++i)
    overlay.AddSample(base::Milliseconds(i < 100 ? 40 : 20), base::Milliseconds(1));
  EXPECT_EQ(overlay.sampleCount(), 120);
  EXPECT_EQ(overlay.preRenderSampleAtChronologicalIndex(0), 40);  // The 11th sample.
  // The rate is over the newest 30: all 20 ms.
  EXPECT_FLOAT_EQ(overlay.currentStats().frames_per_second, 50);
  EXPECT_EQ(overlay.averagePreRenderMs(0), 0);
}

TEST(FrameTimeGraphOverlayTest, BoxSitsTopRightWhereItFits) {
  FrameTimeGraphOverlay overlay;
  const struct {
    QSize window;
    QRect bounds;
  } kCases[] = {
      {QSize(211, 200), QRect()},
      {QSize(300, 93), QRect()},
      {QSize(212, 94), QRect(0, 4, 208, 90)},
      {QSize(1000, 500), QRect(788, 4, 208, 90)},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(overlay.boundsForWindow(c.window), c.bounds) << c.window.width();
  const QRect bounds(0, 4, 208, 90);
  EXPECT_EQ(FrameTimeGraphOverlay::statsRectForBounds(bounds),
            QRect(QPoint(6, 10), QPoint(201, 43)));
  EXPECT_EQ(FrameTimeGraphOverlay::graphRectForBounds(bounds),
            QRect(QPoint(6, 49), QPoint(201, 82)));
  EXPECT_TRUE(FrameTimeGraphOverlay::statsRectForBounds(QRect()).isNull());
}

TEST(OverlayPaintingTest, DrawsOnlyInsideTheirAreas) {
  int argc = 1;
  char name[] = "sg2_unittests";
  char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QSize size(400, 300);
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  DirtyRegionOverlay dirty;
  dirty.AddFrame({QRegion(QRect(100, 100, 40, 40)), QRegion(QRect(100, 100, 40, 40)),
                  QRegion(QRect(100, 100, 40, 40))});
  FrameTimeGraphOverlay graph;
  for (int i = 0; i < 10; ++i)
    graph.AddSample(base::Milliseconds(16 + i * 2), base::Milliseconds(1));
  {
    QPainter painter(&image);
    dirty.Paint(painter, size);
    graph.Paint(painter, size);
  }
  const QRegion allowed = dirty.visualizedRegionForWindow(size) + graph.boundsForWindow(size);
  int painted_inside = 0;
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      const bool painted = qAlpha(image.pixel(x, y)) != 0;
      if (painted && !allowed.contains(QPoint(x, y)))
        FAIL() << "painted outside at " << x << "," << y;
      painted_inside += painted;
    }
  }
  EXPECT_GT(painted_inside, 0);
  // The flushed rectangle's outline is drawn last, in the flush colour
  // (nearly opaque over the other outlines).
  const QColor edge(image.pixel(120, 100));
  const QColor flush = DirtyRegionOverlay::FlushColor();
  EXPECT_NEAR(edge.red(), flush.red(), 16);
  EXPECT_NEAR(edge.green(), flush.green(), 16);
  EXPECT_NEAR(edge.blue(), flush.blue(), 16);
}

}  // namespace
}  // namespace sg2::software
