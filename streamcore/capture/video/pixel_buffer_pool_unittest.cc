// Copyright Orvo Studio authors.
#include "streamcore/capture/video/pixel_buffer_pool.h"

#include <vector>

#include <gtest/gtest.h>

#include "base/test/scoped_log_capture.h"

namespace streamcore {
namespace {

TEST(PixelBufferPoolTest, RefusesTheEleventhOutstandingBufferAndReusesReturnedOnes) {
  auto pool = PixelBufferPool::Create(kPixelFormatNV12VideoRange, 64, 32, 10);
  ASSERT_TRUE(pool);
  std::vector<scoped_refptr<gfx::SharedPixelBuffer>> held;
  for (int i = 0; i < 10; ++i) {
    held.push_back(pool->CreateBuffer());
    ASSERT_TRUE(held.back());
  }
  base::test::ScopedLogCapture log;
  EXPECT_FALSE(pool->CreateBuffer());
  EXPECT_TRUE(log.Contains("Cannot exceed the pool's maximum buffer count"));
  EXPECT_EQ(pool->num_consecutive_errors(), 0u);

  const uint32_t returned_id = held[3]->id();
  held.erase(held.begin() + 3);
  scoped_refptr<gfx::SharedPixelBuffer> again = pool->CreateBuffer();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->id(), returned_id);
}

TEST(PixelBufferPoolTest, BuffersOutliveThePool) {
  auto pool = PixelBufferPool::Create(kPixelFormatNV12VideoRange, 16, 16, std::nullopt);
  scoped_refptr<gfx::SharedPixelBuffer> buffer = pool->CreateBuffer();
  pool.reset();
  buffer->writable_plane(0)[0] = 7;
  EXPECT_EQ(buffer->plane(0)[0], 7);
}

TEST(PixelBufferPoolTest, RejectsOddEmptyAndForeignFormats) {
  EXPECT_FALSE(PixelBufferPool::Create(kPixelFormatNV12VideoRange, 15, 16, 10));
  EXPECT_FALSE(PixelBufferPool::Create(kPixelFormatNV12VideoRange, 0, 16, 10));
  EXPECT_FALSE(PixelBufferPool::Create(0x79343230 /* 'y420' */, 16, 16, 10));
}

}  // namespace
}  // namespace streamcore
