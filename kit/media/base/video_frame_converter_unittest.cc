// Copyright Orvo Studio authors.
#include "media/base/video_frame_converter.h"

#include <cstring>

#include <gtest/gtest.h>

namespace media {
namespace {

scoped_refptr<VideoFrame> Frame(VideoPixelFormat format, gfx::Size size) {
  return VideoFrame::CreateFrame(format, size, gfx::Rect(size), size, base::TimeDelta());
}

void FillArgb(VideoFrame& frame, uint8_t b, uint8_t g, uint8_t r) {
  for (int y = 0; y < frame.rows(0); ++y) {
    uint8_t* row = frame.writable_data(0) + y * frame.stride(0);
    for (int x = 0; x < frame.coded_size().width(); ++x) {
      row[4 * x] = b;
      row[4 * x + 1] = g;
      row[4 * x + 2] = r;
      row[4 * x + 3] = 255;
    }
  }
}

struct RgbCase {
  VideoPixelFormat format;
  gfx::Size destination;
};

class VideoFrameConverterRgbTest : public testing::TestWithParam<RgbCase> {};

// White and red in BT.601 limited range: Y 235 / 81, U 128 / 90, V 128 / 240.
TEST_P(VideoFrameConverterRgbTest, RgbBecomesLimitedRangeI420AtTheDestinationSize) {
  const RgbCase c = GetParam();
  auto source = Frame(c.format, gfx::Size(64, 32));
  const bool bgra_bytes = c.format == PIXEL_FORMAT_ARGB || c.format == PIXEL_FORMAT_XRGB;
  // Red: bytes B,G,R for ARGB layouts and R,G,B for ABGR layouts.
  FillArgb(*source, bgra_bytes ? 0 : 255, 0, bgra_bytes ? 255 : 0);
  auto destination = Frame(PIXEL_FORMAT_I420, c.destination);
  VideoFrameConverter converter;
  ASSERT_TRUE(converter.ConvertAndScale(*source, *destination).is_ok());
  EXPECT_NEAR(destination->data(VideoFrame::kYPlane)[0], 81, 2);
  EXPECT_NEAR(destination->data(VideoFrame::kUPlane)[0], 90, 2);
  EXPECT_NEAR(destination->data(VideoFrame::kVPlane)[0], 240, 2);
  EXPECT_EQ(destination->ColorSpace(), gfx::ColorSpace::CreateREC601());
}

INSTANTIATE_TEST_SUITE_P(Layouts, VideoFrameConverterRgbTest,
                         testing::Values(RgbCase{PIXEL_FORMAT_ARGB, gfx::Size(64, 32)},
                                         RgbCase{PIXEL_FORMAT_XRGB, gfx::Size(32, 16)},
                                         RgbCase{PIXEL_FORMAT_ABGR, gfx::Size(64, 32)},
                                         RgbCase{PIXEL_FORMAT_XBGR, gfx::Size(128, 64)}));

TEST(VideoFrameConverterTest, Nv12KeepsItsSamplesAndColourSpace) {
  auto source = Frame(PIXEL_FORMAT_NV12, gfx::Size(16, 16));
  std::memset(source->writable_data(0), 63, source->stride(0) * source->rows(0));
  for (int i = 0; i < source->stride(1) * source->rows(1); i += 2) {
    source->writable_data(1)[i] = 102;
    source->writable_data(1)[i + 1] = 240;
  }
  source->set_color_space(gfx::ColorSpace::CreateREC709());
  auto destination = Frame(PIXEL_FORMAT_I420, gfx::Size(16, 16));
  VideoFrameConverter converter;
  ASSERT_TRUE(converter.ConvertAndScale(*source, *destination).is_ok());
  EXPECT_EQ(destination->data(0)[destination->stride(0) + 15], 63);
  EXPECT_EQ(destination->data(1)[3], 102);
  EXPECT_EQ(destination->data(2)[3], 240);
  EXPECT_EQ(destination->ColorSpace(), gfx::ColorSpace::CreateREC709());
}

TEST(VideoFrameConverterTest, RefusesANonI420Destination) {
  auto source = Frame(PIXEL_FORMAT_I420, gfx::Size(16, 16));
  auto destination = Frame(PIXEL_FORMAT_NV12, gfx::Size(16, 16));
  VideoFrameConverter converter;
  EXPECT_EQ(converter.ConvertAndScale(*source, *destination).code(),
            EncoderStatus::Codes::kUnsupportedFrameFormat);
}

}  // namespace
}  // namespace media
