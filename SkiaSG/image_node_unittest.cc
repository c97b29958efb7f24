// Copyright Orvo Studio authors.
#include "SkiaSG/image_node.h"

#include <gtest/gtest.h>

#include "SkiaSG/image_conversion.h"
#include "SkiaSG/texture.h"

namespace SkiaSG {
namespace {

Texture* MakeTexture(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::red);
  return new Texture(toSkImage(image));
}

TEST(ImageNodeTest, EmptyOrFlatSourceRectangleShowsTheWholeTexture) {
  ImageNode node;
  node.setOwnsTexture(true);
  node.setTexture(MakeTexture(100, 40));

  EXPECT_EQ(node.textureRect(), QRectF(0, 0, 1, 1));
  node.setSourceRect(QRectF(10, 0, 20, 0));
  EXPECT_EQ(node.textureRect(), QRectF(0, 0, 1, 1));
}

TEST(ImageNodeTest, HorizontalMirrorSwapsTheSourceEdges) {
  ImageNode node;
  node.setOwnsTexture(true);
  node.setTexture(MakeTexture(100, 40));
  node.setSourceRect(QRectF(10, 0, 20, 40));
  node.setTextureCoordinatesTransform(QSGImageNode::MirrorHorizontally);

  const QRectF rect = node.textureRect();

  EXPECT_DOUBLE_EQ(rect.left(), 0.3);
  EXPECT_DOUBLE_EQ(rect.right(), 0.1);
}

}  // namespace
}  // namespace SkiaSG
