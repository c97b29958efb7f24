// Copyright Orvo Studio authors.
#include "sg2/software/painting.h"

#include <gtest/gtest.h>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQuick/QSGClipNode>
#include <QtQuick/QSGGeometry>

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

TEST_F(PaintingTest, RoundedRectCornersStayInsideTheRectangle) {
  const struct {
    const char* name;
    std::array<double, 4> radii;
    QPointF point;
    bool inside;
  } kCases[] = {
      {"no radii: a sharp corner", {0, 0, 0, 0}, QPointF(0.5, 0.5), true},
      {"rounded top-left", {20, 0, 0, 0}, QPointF(2, 2), false},
      {"sharp corner beside a rounded one", {20, 0, 0, 0}, QPointF(99.5, 0.5), true},
      // Oversized radii end at half the height: the left and right ends are
      // half circles meeting at the middle of the short edges.
      {"oversized: middle of the left edge", {1000, 1000, 1000, 1000}, QPointF(1, 30), true},
      {"oversized: near the corner", {1000, 1000, 1000, 1000}, QPointF(5, 5), false},
      {"oversized: centre", {1000, 1000, 1000, 1000}, QPointF(50, 30), true},
      {"negative radii are sharp", {-5, -5, -5, -5}, QPointF(0.5, 59.5), true},
  };
  for (const auto& c : kCases) {
    const QPainterPath path = RoundedRectPath(QRectF(0, 0, 100, 60), c.radii);
    EXPECT_EQ(path.contains(c.point), c.inside) << c.name;
    EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 100, 60)) << c.name;
  }
  EXPECT_TRUE(RoundedRectPath(QRectF(0, 0, 0, 60), {4, 4, 4, 4}).isEmpty());
}

TEST_F(PaintingTest, ClipPathsFollowTheNodeAndTheTransform) {
  EXPECT_TRUE(ClipPath(nullptr, QTransform()).isEmpty());

  QSGClipNode rectangular;
  rectangular.setIsRectangular(true);
  rectangular.setClipRect(QRectF(0, 0, 40, 20));
  EXPECT_EQ(ClipPath(&rectangular, QTransform::fromTranslate(10, 5)).boundingRect(),
            QRectF(10, 5, 40, 20));

  // A triangle: the right-angle corner is inside, the far corner of the
  // bounding box is not.
  QSGGeometry triangle(QSGGeometry::defaultAttributes_Point2D(), 3);
  triangle.vertexDataAsPoint2D()[0].set(0, 0);
  triangle.vertexDataAsPoint2D()[1].set(40, 0);
  triangle.vertexDataAsPoint2D()[2].set(0, 40);
  QSGClipNode shaped;
  shaped.setIsRectangular(false);
  shaped.setGeometry(&triangle);
  const QPainterPath path = ClipPath(&shaped, QTransform::fromScale(2, 2));
  EXPECT_TRUE(path.contains(QPointF(10, 10)));
  EXPECT_FALSE(path.contains(QPointF(70, 70)));
  EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 80, 80));
}

TEST_F(PaintingTest, RegionsCoverWholePixels) {
  QPainterPath triangle;
  triangle.addPolygon(QPolygonF({QPointF(0, 0), QPointF(20, 0), QPointF(0, 20)}));
  const QRegion region = RegionFromPath(triangle);
  EXPECT_TRUE(region.contains(QPoint(2, 2)));
  EXPECT_FALSE(region.contains(QPoint(18, 18)));
  EXPECT_TRUE(RegionFromPath(QPainterPath()).isEmpty());

  EXPECT_EQ(ExpandedRegion(QRectF(0.5, 0.5, 10, 10), 2), QRegion(QRect(-2, -2, 15, 15)));
  EXPECT_TRUE(ExpandedRegion(QRectF(5, 5, 0, 10), 2).isEmpty());

  EXPECT_EQ(MapRect(QTransform::fromScale(2, 3), QRectF(1, 1, 10, 10)), QRectF(2, 3, 20, 30));
  EXPECT_EQ(MapRect(QTransform::fromTranslate(50, 50), QRectF(1, 1, 0, 10)), QRectF());
}

}  // namespace
}  // namespace sg2::software
