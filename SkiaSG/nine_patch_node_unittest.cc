// Copyright Orvo Studio authors.
#include "SkiaSG/nine_patch_node.h"

#include <gtest/gtest.h>

#include "SkiaSG/image_conversion.h"
#include "SkiaSG/texture.h"

namespace SkiaSG {
namespace {

TEST(NinePatchNodeTest, PaddingMapsToTheTextureAtItsPixelRatio) {
  NinePatchNode node;
  QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  node.setTexture(new Texture(toSkImage(image)));
  node.setDevicePixelRatio(2);
  node.setBounds(QRectF(0, 0, 100, 60));
  node.setPadding(5, 5, 5, 5);
  node.update();

  const QSGGeometry::TexturedPoint2D* v = node.geometry()->vertexDataAsTexturedPoint2D();
  EXPECT_FLOAT_EQ(v[1].tx, 0.25f);
  EXPECT_FLOAT_EQ(v[2].tx, 0.75f);
  EXPECT_FLOAT_EQ(v[4].ty, 0.25f);
  EXPECT_FLOAT_EQ(v[1].x, 5);
  EXPECT_FLOAT_EQ(v[2].x, 95);
  EXPECT_EQ(node.geometry()->indexCount(), 54);
}

}  // namespace
}  // namespace SkiaSG
