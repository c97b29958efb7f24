// Copyright Orvo Studio authors.
#include "SkiaSG/sprite_node.h"

#include <gtest/gtest.h>

#include "SkiaSG/image_conversion.h"
#include "SkiaSG/texture.h"

namespace SkiaSG {
namespace {

TEST(SpriteNodeTest, WithoutASpriteSizeTheQuadShowsNothing) {
  SpriteNode node;
  QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  node.setTexture(new Texture(toSkImage(image)));
  node.setSize(QSizeF(32, 32));
  node.update();

  const QSGGeometry::TexturedPoint2D* v = node.geometry()->vertexDataAsTexturedPoint2D();
  EXPECT_FLOAT_EQ(v[3].tx, v[0].tx);
  EXPECT_FLOAT_EQ(v[3].ty, v[0].ty);
}

TEST(SpriteNodeTest, ShowsFrameAOfTheSheet) {
  SpriteNode node;
  QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  node.setTexture(new Texture(toSkImage(image)));
  node.setSheetSize(QSize(64, 64));
  node.setSpriteSize(QSize(16, 16));
  node.setSourceA(QPoint(32, 16));
  node.setSize(QSizeF(16, 16));
  node.update();

  const QSGGeometry::TexturedPoint2D* v = node.geometry()->vertexDataAsTexturedPoint2D();
  EXPECT_FLOAT_EQ(v[0].tx, 0.5f);
  EXPECT_FLOAT_EQ(v[0].ty, 0.25f);
  EXPECT_FALSE(node.isGeometryDirty());

  node.setTime(3);
  EXPECT_TRUE(node.isGeometryDirty());
}

}  // namespace
}  // namespace SkiaSG
