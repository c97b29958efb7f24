// Copyright Orvo Studio authors.
#include "streamcore/capture/video/blob_utils.h"

#include <libyuv.h>

#include <vector>

#include "gtest/gtest.h"
#include "streamcore/capture/video/capture_frame_layout.h"
#include "streamcore/capture/video/jpeg_codec.h"

namespace streamcore {
namespace {

// Width and height from a PNG's header chunk.
gfx::Size PngSize(const std::vector<uint8_t>& png) {
  auto word = [&](size_t at) {
    return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
  };
  return png.size() > 24 ? gfx::Size(word(16), word(20)) : gfx::Size();
}

gfx::Size JpegSize(const std::vector<uint8_t>& jpeg) {
  int width = 0;
  int height = 0;
  libyuv::MJPGSize(jpeg.data(), jpeg.size(), &width, &height);
  return gfx::Size(width, height);
}

std::vector<uint8_t> Jpeg(const gfx::Size& size) {
  std::vector<uint8_t> bgra(static_cast<size_t>(size.width()) * size.height() * 4, 0x60);
  return *EncodeBgraAsJpeg(bgra.data(), size, size.width() * 4, 80);
}

TEST(BlobUtilsTest, AJpegFrameIsKeptAtRotationZeroAndTurnedOtherwise) {
  const std::vector<uint8_t> jpeg = Jpeg({640, 480});
  const VideoCaptureFormat format({640, 480}, 30, media::PIXEL_FORMAT_MJPEG);

  mojom::BlobPtr same = RotateAndBlobify(jpeg.data(), jpeg.size(), format, 0);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->mime_type, "image/jpeg");
  EXPECT_EQ(same->data, jpeg);

  mojom::BlobPtr turned = RotateAndBlobify(jpeg.data(), jpeg.size(), format, 90);
  ASSERT_TRUE(turned);
  EXPECT_EQ(turned->mime_type, "image/jpeg");
  EXPECT_EQ(JpegSize(turned->data), gfx::Size(480, 640));
}

TEST(BlobUtilsTest, RawFramesBecomeUnrotatedPngsOrJpegs) {
  const gfx::Size size(64, 48);
  const VideoCaptureFormat format(size, 30, media::PIXEL_FORMAT_I420);
  std::vector<uint8_t> i420(VideoCaptureFrameAllocationSize(media::PIXEL_FORMAT_I420, size), 0x80);

  mojom::BlobPtr png = RotateAndBlobify(i420.data(), i420.size(), format, 90);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->mime_type, "image/png");
  EXPECT_EQ(PngSize(png->data), size);

  mojom::BlobPtr jpeg = BlobifyAsJpeg(i420.data(), i420.size(), format);
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->mime_type, "image/jpeg");
  EXPECT_EQ(JpegSize(jpeg->data), size);
}

TEST(BlobUtilsTest, FramesThatCannotBeReadGiveNoPicture) {
  const gfx::Size size(64, 48);
  std::vector<uint8_t> short_frame(100, 0);
  EXPECT_FALSE(RotateAndBlobify(short_frame.data(), short_frame.size(),
                                VideoCaptureFormat(size, 30, media::PIXEL_FORMAT_I420), 0));
  std::vector<uint8_t> y16(VideoCaptureFrameAllocationSize(media::PIXEL_FORMAT_Y16, size), 0);
  EXPECT_FALSE(RotateAndBlobify(y16.data(), y16.size(),
                                VideoCaptureFormat(size, 30, media::PIXEL_FORMAT_Y16), 0));
  EXPECT_FALSE(BlobifyAsJpeg(nullptr, 0, VideoCaptureFormat(size, 30, media::PIXEL_FORMAT_I420)));
}

}  // namespace
}  // namespace streamcore
