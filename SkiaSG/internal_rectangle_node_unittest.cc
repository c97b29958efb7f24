// Copyright Orvo Studio authors.
#include "SkiaSG/internal_rectangle_node.h"

#include <gtest/gtest.h>

#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"

namespace SkiaSG {
namespace {

const RRectNode& Revalidated(InternalRectangleNode& node) {
  node.update();
  auto render_node = node.skNode();
  render_node->revalidate(nullptr, SkMatrix::I());
  return node.rrectNode();
}

TEST(InternalRectangleNodeTest, BorderLiesInsideAndTheFillInsideTheBorder) {
  InternalRectangleNode node(false);
  node.setRect(QRectF(0, 0, 6, 6));
  node.setColor(Qt::white);
  node.setPenColor(Qt::black);
  node.setPenWidth(4);

  const RRectNode& rrect = Revalidated(node);

  ASSERT_TRUE(rrect.border());
  EXPECT_EQ(rrect.border()->first.rect(), SkRect::MakeLTRB(2, 2, 4, 4));
  EXPECT_TRUE(rrect.fillRRect().isEmpty());
}

TEST(InternalRectangleNodeTest, PenCoveringEverythingFillsWithThePenColour) {
  InternalRectangleNode node(false);
  node.setRect(QRectF(0, 0, 6, 6));
  node.setColor(Qt::white);
  node.setPenColor(Qt::black);
  node.setPenWidth(6);

  const RRectNode& rrect = Revalidated(node);

  EXPECT_FALSE(rrect.border());
  EXPECT_EQ(rrect.fillRRect().rect(), SkRect::MakeWH(6, 6));
  EXPECT_EQ(rrect.fillPaint().getColor(), SK_ColorBLACK);
}

TEST(InternalRectangleNodeTest, CornerWithoutItsOwnRadiusTakesTheCommonOne) {
  InternalRectangleNode node(false);
  node.setRect(QRectF(0, 0, 40, 40));
  node.setRadius(5);
  node.setTopLeftRadius(12);
  node.setTopLeftRadius(-1);  // Ignored by the immediate core: stays 12.

  const RRectNode& rrect = Revalidated(node);

  EXPECT_EQ(rrect.rrect().radii(SkRRect::kUpperLeft_Corner).fX, 12);
  EXPECT_EQ(rrect.rrect().radii(SkRRect::kLowerRight_Corner).fX, 5);
}

TEST(InternalRectangleNodeTest, StopsOutOfOrderOrRangeAreClampedWhenDrawn) {
  InternalRectangleNode node(false);
  node.setRect(QRectF(0, 0, 40, 40));
  node.setColor(Qt::white);
  // Become 0.5 red, 0.5 green, 1.0 blue: red up to the middle.
  node.setGradientStops({{0.5, Qt::red}, {0.2, Qt::green}, {1.4, Qt::blue}});
  node.setGradientVertical(false);
  Revalidated(node);

  sk_sp<SkSurface> surface = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(40, 40));
  surface->getCanvas()->clear(SK_ColorTRANSPARENT);
  node.skNode()->render(surface->getCanvas());
  SkPixmap pixmap;
  ASSERT_TRUE(surface->peekPixels(&pixmap));
  EXPECT_EQ(pixmap.getColor(10, 20), SK_ColorRED);
  EXPECT_GT(SkColorGetB(pixmap.getColor(39, 20)), 200u);
}

TEST(InternalRectangleNodeTest, ClearingTheGradientShowsTheColourAgain) {
  InternalRectangleNode node(false);
  node.setRect(QRectF(0, 0, 40, 40));
  node.setColor(Qt::white);
  node.setGradientStops({{0, Qt::red}, {1, Qt::blue}});
  ASSERT_TRUE(Revalidated(node).fillPaint().getShader());

  node.setGradientStops({});

  EXPECT_FALSE(Revalidated(node).fillPaint().getShader());
}

}  // namespace
}  // namespace SkiaSG
