// Copyright Orvo Studio authors.
#include "SkiaSG/rrect_node.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "SkiaSG/internal_rectangle_node.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"

namespace SkiaSG {
namespace {

const QGradientStops kStops = {{0.0, QColor(20, 40, 200)}, {1.0, QColor(250, 180, 10)}};

sk_sp<RRectNode> GradientNode(bool retained, bool vertical) {
  auto node = sk_make_sp<RRectNode>(retained);
  node->setRRect(SkRRect::MakeRect(SkRect::MakeWH(100, 20)));
  std::vector<sksg::Gradient::ColorStop> stops;
  for (const auto& [position, color] : kStops)
    stops.push_back({float(position), SkColor4f::FromColor(color.rgba())});
  node->setStops(stops);
  node->setQtGradientStops(kStops);
  node->setVertical(vertical);
  node->revalidate(nullptr, SkMatrix::I());
  return node;
}

TEST(RRectNodeTest, HorizontalLookupFollowsQtsFixedPointSteps) {
  sk_sp<RRectNode> node = GradientNode(/*retained=*/true, /*vertical=*/false);

  const auto uniforms = node->rasterGradientUniforms(SkMatrix::Translate(10, 0));

  ASSERT_TRUE(uniforms);
  EXPECT_EQ(uniforms->first_device_x, 10);
  EXPECT_EQ(uniforms->first_position_fixed, 1309);
  EXPECT_EQ(uniforms->position_step_fixed, 2618);
}

TEST(RRectNodeTest, RotatedCanvasHasNoLookup) {
  sk_sp<RRectNode> node = GradientNode(true, false);
  EXPECT_FALSE(node->rasterGradientUniforms(SkMatrix::RotateDeg(45)));
}

// The retained core's gradient equals Qt's raster gradient pixel for pixel.
TEST(RRectNodeTest, RetainedGradientMatchesQtsRasterEngine) {
  for (bool vertical : {false, true}) {
    sk_sp<RRectNode> node = GradientNode(true, vertical);
    sk_sp<SkSurface> surface = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(100, 20));
    surface->getCanvas()->clear(SK_ColorTRANSPARENT);
    node->render(surface->getCanvas());

    QImage expected(100, 20, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    QPainter painter(&expected);
    QLinearGradient gradient(0, 0, vertical ? 0 : 100, vertical ? 20 : 0);
    gradient.setStops(kStops);
    painter.fillRect(expected.rect(), gradient);
    painter.end();

    SkPixmap pixmap;
    ASSERT_TRUE(surface->peekPixels(&pixmap));
    int max_difference = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 100; ++x) {
        const SkColor got = pixmap.getColor(x, y);
        const QRgb want = expected.pixel(x, y);
        max_difference = std::max({max_difference, std::abs(int(SkColorGetR(got)) - qRed(want)),
                                   std::abs(int(SkColorGetG(got)) - qGreen(want)),
                                   std::abs(int(SkColorGetB(got)) - qBlue(want))});
      }
    }
    EXPECT_LE(max_difference, 1) << (vertical ? "vertical" : "horizontal");
  }
}

TEST(RRectNodeTest, ImmediateCoreScalesTheGradientByTheColoursAlpha) {
  InternalRectangleNode immediate(false);
  InternalRectangleNode retained(true);
  for (InternalRectangleNode* node : {&immediate, &retained}) {
    node->setRect(QRectF(0, 0, 10, 10));
    node->setColor(Qt::transparent);
    node->setGradientStops(kStops);
    node->update();
    node->skNode()->revalidate(nullptr, SkMatrix::I());
  }
  EXPECT_EQ(immediate.rrectNode().fillPaint().getAlphaf(), 0.0f);
  EXPECT_EQ(retained.rrectNode().fillPaint().getAlphaf(), 1.0f);
}

}  // namespace
}  // namespace SkiaSG
