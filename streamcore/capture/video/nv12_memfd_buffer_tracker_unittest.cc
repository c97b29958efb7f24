// Copyright Orvo Studio authors.
#include "streamcore/capture/video/nv12_memfd_buffer_tracker.h"

#include <gtest/gtest.h>

#include "streamcore/capture/video/video_capture_buffer_tracker_factory.h"

namespace streamcore {
namespace {

TEST(Nv12MemfdBufferTrackerTest, IsReusedOnlyForNv12OfItsOwnSize) {
  VideoCaptureBufferTrackerFactoryImpl factory;
  std::unique_ptr<VideoCaptureBufferTracker> tracker =
      factory.CreateTracker(VideoCaptureBufferType::kGpuMemoryBuffer);
  ASSERT_TRUE(tracker->Init(gfx::Size(1920, 1080), media::PIXEL_FORMAT_NV12, std::nullopt));
  EXPECT_EQ(tracker->GetMemorySizeInBytes(), 1920u * 1080u * 3 / 2);
  EXPECT_TRUE(tracker->DuplicateAsUnsafeRegion().fd.is_valid());

  struct Case {
    gfx::Size size;
    media::VideoPixelFormat format;
    bool reusable;
  } cases[] = {
      {gfx::Size(1920, 1080), media::PIXEL_FORMAT_NV12, true},
      {gfx::Size(1280, 720), media::PIXEL_FORMAT_NV12, false},  // would fit, but not its size
      {gfx::Size(1920, 1080), media::PIXEL_FORMAT_I420, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tracker->IsReusableForFormat(c.size, c.format, std::nullopt), c.reusable)
        << c.size.ToString() << " " << media::VideoPixelFormatToString(c.format);
  }
}

TEST(Nv12MemfdBufferTrackerTest, SharedMemoryBuffersStillTakeAnyFormatThatFits) {
  VideoCaptureBufferTrackerFactoryImpl factory;
  auto tracker = factory.CreateTracker(VideoCaptureBufferType::kSharedMemory);
  ASSERT_TRUE(tracker->Init(gfx::Size(1920, 1080), media::PIXEL_FORMAT_NV12, std::nullopt));
  EXPECT_TRUE(tracker->IsReusableForFormat(gfx::Size(1280, 720), media::PIXEL_FORMAT_I420,
                                           std::nullopt));
}

TEST(Nv12MemfdBufferTrackerDeathTest, AnotherPixelFormatStopsTheProcess) {
  Nv12MemfdBufferTracker tracker;
  EXPECT_DEATH(tracker.Init(gfx::Size(64, 64), media::PIXEL_FORMAT_I420, std::nullopt),
               "Unsupported VideoPixelFormat PIXEL_FORMAT_I420");
}

}  // namespace
}  // namespace streamcore
