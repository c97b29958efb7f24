// Copyright Orvo Studio authors.
#include "SkiaSG/rounded_clip_node.h"

#include <gtest/gtest.h>

#include "SkiaSG/geometry_render_node.h"
#include "include/core/SkPath.h"

namespace SkiaSG {
namespace {

TEST(RoundedClipNodeTest, OutlineForOtherRenderersCutsOnlyTheRoundedCorners) {
  RoundedClipNode node;
  node.setRoundedRect(QRectF(0, 0, 100, 50), {20, 0, 0, -5});

  EXPECT_FALSE(node.isRectangular());
  EXPECT_EQ(node.cornerRadii()[3], 0);
  SkPath outline;
  ASSERT_TRUE(SnapshotClipGeometry(*node.geometry(), &outline, nullptr));
  EXPECT_FALSE(outline.contains(2, 2));
  EXPECT_TRUE(outline.contains(98, 2));
  EXPECT_TRUE(outline.contains(2, 48));
  EXPECT_TRUE(outline.contains(50, 25));
}

TEST(RoundedClipNodeTest, WithoutRadiiItIsAPlainRectangle) {
  RoundedClipNode node;
  node.setRoundedRect(QRectF(0, 0, 100, 50), {0, 0, 0, 0});
  EXPECT_TRUE(node.isRectangular());
  EXPECT_FALSE(node.hasCornerRadii());
  EXPECT_EQ(node.clipRect(), QRectF(0, 0, 100, 50));
}

}  // namespace
}  // namespace SkiaSG
