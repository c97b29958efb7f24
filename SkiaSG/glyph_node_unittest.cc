// Copyright Orvo Studio authors.
#include "SkiaSG/glyph_node.h"

#include <cmath>

#include <gtest/gtest.h>
#include <QtGui/QFont>
#include <QtGui/QRawFont>

#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"
#include "modules/sksg/include/SkSGDraw.h"
#include "modules/sksg/include/SkSGGroup.h"

namespace SkiaSG {
namespace {

QGlyphRun MakeRun(const QString& text) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(24);
  const QRawFont raw = QRawFont::fromFont(font);
  QGlyphRun run;
  run.setRawFont(raw);
  const QList<quint32> glyphs = raw.glyphIndexesForString(text);
  const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
  QList<QPointF> positions;
  QPointF pen(0, raw.ascent());
  for (const QPointF& advance : advances) {
    positions.push_back(pen);
    pen += advance;
  }
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  return run;
}

size_t DrawCount(const sk_sp<sksg::RenderNode>& node) {
  if (dynamic_cast<sksg::Draw*>(node.get()))
    return 1;
  auto* group = dynamic_cast<sksg::Group*>(node.get());
  return group ? group->size() : 0;
}

TEST(GlyphNodeTest, ImmediateCoreDrawsTheTextAtTheRunsPlace) {
  GlyphNode node(/*retainedCore=*/false);
  node.setGlyphs(QPointF(4, 30), MakeRun(QStringLiteral("HH")));
  node.setColor(Qt::red);

  sk_sp<sksg::RenderNode> draw = node.skNode(1.0);

  ASSERT_TRUE(dynamic_cast<sksg::Draw*>(draw.get()));
  EXPECT_EQ(node.baseLine(), QPointF());
  sk_sp<SkSurface> surface = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(80, 40));
  surface->getCanvas()->clear(SK_ColorTRANSPARENT);
  draw->revalidate(nullptr, SkMatrix::I());
  draw->render(surface->getCanvas());
  SkPixmap pixmap;
  ASSERT_TRUE(surface->peekPixels(&pixmap));
  int red = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 80; ++x)
      red += pixmap.getColor(x, y) == SK_ColorRED;
  }
  EXPECT_GT(red, 20);
  // The glyphs hang from the run's top at y = 30 - ascent + ascent.
  EXPECT_EQ(pixmap.getColor(8, 5), SK_ColorTRANSPARENT);
}

TEST(GlyphNodeTest, ImmediateCoreRebuildsOnlyAfterAChange) {
  GlyphNode node(false);
  node.setGlyphs(QPointF(0, 0), MakeRun(QStringLiteral("a")));
  node.setColor(Qt::blue);
  sk_sp<sksg::RenderNode> first = node.skNode(1.0);

  EXPECT_EQ(node.skNode(1.0), first);
  node.setColor(Qt::green);
  EXPECT_NE(node.skNode(1.0), first);
}

TEST(GlyphNodeTest, OutlineDrawsFourStylePassesThenTheTextInBothCores) {
  for (bool retained : {false, true}) {
    GlyphNode node(retained);
    node.setGlyphs(QPointF(0, 0), MakeRun(QStringLiteral("Hi")));
    node.setColor(Qt::white);
    node.setStyle(QQuickText::Outline);
    node.setStyleColor(Qt::black);

    EXPECT_EQ(DrawCount(node.skNode(2.0)), 5u);
    EXPECT_FALSE(node.boundingRect().isEmpty());
  }
}

TEST(GlyphNodeTest, RetainedStyleColourWithoutAlphaAddsNoPass) {
  GlyphNode node(true);
  node.setGlyphs(QPointF(0, 0), MakeRun(QStringLiteral("Hi")));
  node.setColor(Qt::white);
  node.setStyle(QQuickText::Raised);
  node.setStyleColor(QColor(0, 0, 0, 0));

  sk_sp<sksg::RenderNode> result = node.skNode(1.0);
  EXPECT_TRUE(dynamic_cast<sksg::Draw*>(result.get()));
}

TEST(GlyphNodeTest, RetainedTransparentTextWithoutStyleIsAnEmptyGroup) {
  GlyphNode node(true);
  node.setGlyphs(QPointF(0, 0), MakeRun(QStringLiteral("Hi")));
  node.setColor(Qt::transparent);

  EXPECT_EQ(DrawCount(node.skNode(1.0)), 0u);
}

TEST(GlyphNodeTest, RetainedUnusableRatioCountsAsOneAndNearlyEqualRatiosReuse) {
  GlyphNode node(true);
  node.setGlyphs(QPointF(0, 0), MakeRun(QStringLiteral("Hi")));
  node.setColor(Qt::white);
  sk_sp<sksg::RenderNode> first = node.skNode(std::nan(""));

  EXPECT_EQ(node.skNode(1.0), first);
  EXPECT_EQ(node.skNode(1.0 + 1e-14), first);
  EXPECT_EQ(node.skNode(0), first);
}

TEST(GlyphNodeTest, RetainedRunDifferingOnlyInDecorationsIsNotAChange) {
  GlyphNode node(true);
  QGlyphRun run = MakeRun(QStringLiteral("Hi"));
  node.setGlyphs(QPointF(0, 0), run);
  node.setColor(Qt::white);
  sk_sp<sksg::RenderNode> first = node.skNode(1.0);

  run.setUnderline(true);
  node.setGlyphs(QPointF(0, 0), run);

  EXPECT_EQ(node.skNode(1.0), first);
  EXPECT_EQ(node.baseLine(), QPointF(0, 0));
}

TEST(GlyphNodeTest, InvalidFontGivesAnEmptyGroupNeverNull) {
  GlyphNode node(true);
  node.setColor(Qt::white);
  sk_sp<sksg::RenderNode> result = node.skNode(1.0);
  ASSERT_TRUE(result);
  EXPECT_EQ(DrawCount(result), 0u);
  EXPECT_TRUE(node.boundingRect().isEmpty());
}

}  // namespace
}  // namespace SkiaSG
