// Copyright Orvo Studio authors.
#include "include/core/SkRegion.h"

#include <gtest/gtest.h>

#include "include/core/SkPath.h"

namespace {

// Pixel count of a region, from its rectangles (which never overlap).
int64_t Area(const SkRegion& region) {
  int64_t area = 0;
  for (SkRegion::Iterator it(region); !it.done(); it.next()) {
    area += static_cast<int64_t>(it.rect().width()) * it.rect().height();
  }
  return area;
}

TEST(SkRegionTest, OperationsMatchPixelSets) {
  const SkIRect a = SkIRect::MakeLTRB(0, 0, 10, 10), b = SkIRect::MakeLTRB(5, 5, 15, 15);
  struct Case {
    SkRegion::Op op;
    bool (*inside)(bool, bool);
  };
  const Case cases[] = {
      {SkRegion::kDifference_Op, [](bool x, bool y) { return x && !y; }},
      {SkRegion::kIntersect_Op, [](bool x, bool y) { return x && y; }},
      {SkRegion::kUnion_Op, [](bool x, bool y) { return x || y; }},
      {SkRegion::kXOR_Op, [](bool x, bool y) { return x != y; }},
      {SkRegion::kReverseDifference_Op, [](bool x, bool y) { return y && !x; }},
      {SkRegion::kReplace_Op, [](bool, bool y) { return y; }},
  };
  for (const Case& c : cases) {
    SkRegion region(a);
    region.op(b, c.op);
    int64_t expected = 0;
    for (int y = -2; y < 18; ++y) {
      for (int x = -2; x < 18; ++x) {
        bool in = c.inside(a.contains(x, y), b.contains(x, y));
        expected += in;
        EXPECT_EQ(region.contains(x, y), in) << "op " << c.op << " at " << x << ", " << y;
      }
    }
    EXPECT_EQ(Area(region), expected) << "op " << c.op;
  }
}

TEST(SkRegionTest, PathsAndQueries) {
  SkRegion clip(SkIRect::MakeWH(100, 100));
  SkRegion triangle;
  SkPath path;
  path.moveTo(0, 0).lineTo(20, 0).lineTo(0, 20).close();
  EXPECT_TRUE(triangle.setPath(path, clip));
  EXPECT_TRUE(triangle.isComplex());
  EXPECT_TRUE(triangle.contains(2, 2));
  EXPECT_FALSE(triangle.contains(15, 15));
  EXPECT_NEAR(static_cast<double>(Area(triangle)), 200, 20);
  SkRegion empty;
  EXPECT_FALSE(empty.setPath(path, SkRegion())) << "nothing survives an empty clip";

  SkRegion region(SkIRect::MakeLTRB(0, 0, 10, 10));
  region.op(SkIRect::MakeLTRB(20, 0, 30, 10), SkRegion::kUnion_Op);
  EXPECT_EQ(region.getBounds(), SkIRect::MakeLTRB(0, 0, 30, 10));
  EXPECT_TRUE(region.intersects(SkIRect::MakeLTRB(8, 8, 12, 12)));
  EXPECT_FALSE(region.intersects(SkIRect::MakeLTRB(11, 0, 19, 10)));
  EXPECT_FALSE(region.contains(SkIRect::MakeLTRB(5, 0, 25, 5)));
  EXPECT_TRUE(region.contains(SkIRect::MakeLTRB(22, 2, 28, 8)));
  region.translate(5, 1);
  EXPECT_TRUE(region.contains(25, 10));
  SkRegion same(SkIRect::MakeLTRB(5, 1, 15, 11));
  same.op(SkIRect::MakeLTRB(25, 1, 35, 11), SkRegion::kUnion_Op);
  EXPECT_EQ(region, same);
}

}  // namespace
