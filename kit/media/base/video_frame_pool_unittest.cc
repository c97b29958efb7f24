// Copyright Orvo Studio authors.
#include "media/base/video_frame_pool.h"

#include <gtest/gtest.h>

namespace media {
namespace {

constexpr gfx::Size kSize(64, 48);

scoped_refptr<VideoFrame> Make(VideoFramePool& pool, gfx::Size size = kSize) {
  return pool.CreateFrame(PIXEL_FORMAT_I420, size, gfx::Rect(size), size, base::Milliseconds(5));
}

TEST(VideoFramePoolTest, AFrameComesBackOnlyWhenNobodyElseHoldsIt) {
  VideoFramePool pool;
  scoped_refptr<VideoFrame> first = Make(pool);
  scoped_refptr<VideoFrame> second = Make(pool);
  EXPECT_NE(first, second);
  VideoFrame* released = first.get();
  first->set_color_space(gfx::ColorSpace::CreateREC709());
  first = nullptr;
  scoped_refptr<VideoFrame> third = Make(pool);
  EXPECT_EQ(third.get(), released);
  EXPECT_FALSE(third->ColorSpace().IsValid());
  EXPECT_EQ(third->timestamp(), base::Milliseconds(5));
  EXPECT_EQ(pool.GetPoolSizeForTesting(), 2u);
}

TEST(VideoFramePoolTest, AnotherSizeEmptiesThePool) {
  VideoFramePool pool;
  scoped_refptr<VideoFrame> small = Make(pool);
  small = nullptr;
  scoped_refptr<VideoFrame> large = Make(pool, gfx::Size(128, 96));
  EXPECT_EQ(large->coded_size(), gfx::Size(128, 96));
  EXPECT_EQ(pool.GetPoolSizeForTesting(), 1u);
}

TEST(VideoFrameTest, OddSizesGetWholeChromaRowsAndBadGeometryIsRefused) {
  scoped_refptr<VideoFrame> odd = VideoFrame::CreateFrame(
      PIXEL_FORMAT_I420, gfx::Size(33, 17), gfx::Rect(0, 0, 33, 17), gfx::Size(33, 17), {});
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->rows(VideoFrame::kUPlane), 9);
  EXPECT_GE(odd->stride(VideoFrame::kUPlane), 17);
  EXPECT_FALSE(VideoFrame::CreateFrame(PIXEL_FORMAT_I420, gfx::Size(32, 32),
                                       gfx::Rect(16, 0, 32, 32), gfx::Size(32, 32), {}));
  EXPECT_FALSE(VideoFrame::CreateFrame(PIXEL_FORMAT_I422, gfx::Size(32, 32),
                                       gfx::Rect(0, 0, 32, 32), gfx::Size(32, 32), {}));
}

}  // namespace
}  // namespace media
