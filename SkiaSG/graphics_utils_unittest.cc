// Copyright Orvo Studio authors.
#include "SkiaSG/graphics_utils.h"

#include <gtest/gtest.h>
#include <QtQuick/QQuickItem>

#include "include/core/SkPicture.h"

namespace SkiaSG::GraphicsUtils {
namespace {

TEST(ItemToSkPictureTest, NullItemGivesAnEmptyPictureOfTheBounds) {
  auto picture = ItemToSkPicture(nullptr, SkRect::MakeWH(64, 32));

  ASSERT_TRUE(picture.has_value());
  ASSERT_TRUE(*picture);
  EXPECT_EQ((*picture)->cullRect(), SkRect::MakeWH(64, 32));
}

TEST(ItemToSkPictureTest, ItemThatIsNoLayerSourceIsAnError) {
  QQuickItem item;

  auto picture = ItemToSkPicture(&item, SkRect::MakeWH(64, 32));

  ASSERT_FALSE(picture.has_value());
  EXPECT_EQ(picture.error(), "Item does not have a valid layer configuration");
}

}  // namespace
}  // namespace SkiaSG::GraphicsUtils
