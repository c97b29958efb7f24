// Copyright Orvo Studio authors.
#include "sg2/software/painting.h"

#include <gtest/gtest.h>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "sg2/test/quadrant_image.h"

namespace sg2::software {
namespace {

class PaintingTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "sg2_unittests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
  }

  // 20x20: red, green / blue, white quadrants of 10x10.
  static QPixmap Quadrants() { return QPixmap::fromImage(test::QuadrantImage(20)); }

  template <typename Draw>
  static QImage Canvas(const QSize& size, Draw draw) {
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    draw(&painter);
    return canvas;
  }
};

TEST_F(PaintingTest, ImageSectionOutsideTheImageDrawsOnlyWhatIsInside) {
  // The right half of the source lies outside: the green quadrant fills it all.
  const QImage canvas = Canvas(QSize(40, 40), [](QPainter* p) {
    DrawImageSection(p, QRectF(0, 0, 40, 40), Quadrants(), QRectF(10, 0, 20, 10));
  });
  EXPECT_EQ(canvas.pixelColor(2, 2), QColor(Qt::green));
  EXPECT_EQ(canvas.pixelColor(37, 37), QColor(Qt::green));
}

TEST_F(PaintingTest, ImageSectionMirroredBothWaysIsTurnedHalfRound) {
  const QImage canvas = Canvas(QSize(20, 20), [](QPainter* p) {
    DrawImageSection(p, QRectF(0, 0, 20, 20), Quadrants(), QRectF(), true, true);
  });
  EXPECT_EQ(canvas.pixelColor(2, 2), QColor(Qt::white));
  EXPECT_EQ(canvas.pixelColor(17, 2), QColor(Qt::blue));
  EXPECT_EQ(canvas.pixelColor(2, 17), QColor(Qt::green));
  EXPECT_EQ(canvas.pixelColor(17, 17), QColor(Qt::red));
}

TEST_F(PaintingTest, NinePatchKeepsCornersAndStretchesTheRest) {
  const struct {
    const char* name;
    QRectF target;
    QMarginsF margins;
    QPoint point;
    QColor expected;
  } kCases[] = {
      // Corners keep their 10 pixels in a large target.
      {"top-left corner", QRectF(0, 0, 60, 60), QMarginsF(10, 10, 10, 10), QPoint(9, 9), Qt::red},
      {"bottom-right corner", QRectF(0, 0, 60, 60), QMarginsF(10, 10, 10, 10), QPoint(51, 51),
       Qt::white},
      // The edge between the top corners has no pixels of its own here; the
      // canvas keeps its background where a cell has nothing to draw.
      {"empty top edge", QRectF(0, 0, 60, 60), QMarginsF(10, 10, 10, 10), QPoint(30, 5), Qt::black},
      // Too small a target: left and top corners whole, right and bottom cut.
      {"small target left", QRectF(0, 0, 14, 14), QMarginsF(10, 10, 10, 10), QPoint(9, 9), Qt::red},
      {"small target right", QRectF(0, 0, 14, 14), QMarginsF(10, 10, 10, 10), QPoint(12, 12),
       Qt::white},
      // Margins beyond the image: the left one takes the whole width.
      {"huge margins", QRectF(0, 0, 40, 40), QMarginsF(30, 0, 30, 0), QPoint(25, 5), Qt::green},
      // No margins: the whole image stretched.
      {"no margins", QRectF(0, 0, 40, 40), QMarginsF(), QPoint(30, 30), Qt::white},
  };
  for (const auto& c : kCases) {
    const QImage canvas = Canvas(QSize(60, 60), [&](QPainter* p) {
      DrawNinePatch(p, c.target, Quadrants(), c.margins, /*device_pixel_ratio=*/1.0);
    });
    EXPECT_EQ(canvas.pixelColor(c.point), c.expected) << c.name;
  }
}

TEST_F(PaintingTest, ForeignTexturesHaveNoImage) {
  EXPECT_TRUE(ImageForTexture(nullptr).isNull());
}

}  // namespace
}  // namespace sg2::software
