// Copyright Orvo Studio authors.
#include "streamcore/test/encoder_test_util.h"

#include <cstring>
#include <optional>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/run_loop.h"
#include "media/base/video_frame_converter.h"

namespace streamcore::test {

scoped_refptr<media::VideoFrame> MakeMovingFrame(gfx::Size size, int index,
                                                 media::VideoPixelFormat format) {
  auto i420 = media::VideoFrame::CreateFrame(media::PIXEL_FORMAT_I420, size, gfx::Rect(size), size,
                                             base::TimeDelta());
  CHECK(i420);
  for (int y = 0; y < i420->rows(0); ++y) {
    uint8_t* row = i420->writable_data(0) + y * i420->stride(0);
    for (int x = 0; x < size.width(); ++x)
      row[x] = static_cast<uint8_t>(16 + ((x + 3 * index) ^ (y + index)) % 220);
  }
  for (size_t plane = 1; plane < 3; ++plane) {
    for (int y = 0; y < i420->rows(plane); ++y) {
      uint8_t* row = i420->writable_data(plane) + y * i420->stride(plane);
      for (int x = 0; x < (size.width() + 1) / 2; ++x)
        row[x] = static_cast<uint8_t>(64 + (x + y + index * static_cast<int>(plane)) % 128);
    }
  }
  i420->set_color_space(gfx::ColorSpace::CreateREC709());
  if (format == media::PIXEL_FORMAT_I420)
    return i420;
  auto other = media::VideoFrame::CreateFrame(format, size, gfx::Rect(size), size, {});
  CHECK(other);
  if (format == media::PIXEL_FORMAT_NV12) {
    for (int y = 0; y < other->rows(0); ++y)
      std::memcpy(other->writable_data(0) + y * other->stride(0), i420->data(0) + y * i420->stride(0),
             size.width());
    for (int y = 0; y < other->rows(1); ++y) {
      for (int x = 0; x < (size.width() + 1) / 2; ++x) {
        other->writable_data(1)[y * other->stride(1) + 2 * x] = i420->data(1)[y * i420->stride(1) + x];
        other->writable_data(1)[y * other->stride(1) + 2 * x + 1] =
            i420->data(2)[y * i420->stride(2) + x];
      }
    }
  } else {
    for (int y = 0; y < other->rows(0); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        uint8_t* pixel = other->writable_data(0) + y * other->stride(0) + 4 * x;
        pixel[0] = static_cast<uint8_t>(x + index);
        pixel[1] = static_cast<uint8_t>(y * 2);
        pixel[2] = static_cast<uint8_t>(x ^ y);
        pixel[3] = 255;
      }
    }
  }
  other->set_color_space(format == media::PIXEL_FORMAT_NV12 ? gfx::ColorSpace::CreateREC709()
                                                            : gfx::ColorSpace::CreateSRGB());
  return other;
}

scoped_refptr<TrackedVideoFrame> Track(scoped_refptr<media::VideoFrame> frame,
                                       base::TimeDelta timestamp) {
  return TrackedVideoFrame::FromVideoFrame(std::move(frame), base::MakeRefCounted<FrameTracker>(),
                                           timestamp);
}

VideoEncoder::Options OptionsFor(gfx::Size size, int32_t source_encoder_id, uint32_t bitrate) {
  VideoEncoder::Options options;
  options.source_encoder_id = source_encoder_id;
  options.bitrate = media::Bitrate::ConstantBitrate(bitrate);
  options.frame_interval = base::Microseconds(33333);
  options.frame_size = size;
  return options;
}

media::EncoderStatus EncoderDriver::Wait(
    base::OnceCallback<void(VideoEncoder::DoneCallback)> start) {
  std::optional<media::EncoderStatus> result;
  base::RunLoop loop;
  std::move(start).Run(base::BindOnce(
      [](std::optional<media::EncoderStatus>* result, base::OnceClosure quit,
         media::EncoderStatus status) {
        *result = std::move(status);
        std::move(quit).Run();
      },
      &result, loop.QuitClosure()));
  // The contract: never inside the call.
  CHECK(!result.has_value()) << "A done callback ran inside the call that started it";
  loop.Run();
  return *result;
}

media::EncoderStatus EncoderDriver::Initialize(media::VideoCodecProfile profile,
                                               const VideoEncoder::Options& options) {
  return Wait(base::BindOnce(
      [](EncoderDriver* self, media::VideoCodecProfile profile, VideoEncoder::Options options,
         VideoEncoder::DoneCallback done) {
        self->encoder_.Initialize(
            profile, options,
            base::BindRepeating(
                [](EncoderDriver* self, VideoEncoderOutputStatus status,
                   scoped_refptr<const VideoEncoderOutput> output,
                   scoped_refptr<FrameTracker> tracker) {
                  self->outputs_.push_back({status, std::move(output), std::move(tracker)});
                },
                self),
            std::move(done));
      },
      this, profile, options));
}

media::EncoderStatus EncoderDriver::Encode(scoped_refptr<TrackedVideoFrame> frame,
                                           base::TimeDelta timestamp, bool key_frame) {
  return Wait(base::BindOnce(
      [](VideoEncoder* encoder, VideoEncoder::EncodeRequest request,
         VideoEncoder::DoneCallback done) { encoder->Encode(std::move(request), std::move(done)); },
      &encoder_, VideoEncoder::EncodeRequest{std::move(frame), timestamp, key_frame}));
}

media::EncoderStatus EncoderDriver::ChangeOptions(const VideoEncoder::Options& options) {
  return Wait(base::BindOnce(
      [](VideoEncoder* encoder, VideoEncoder::Options options, VideoEncoder::DoneCallback done) {
        encoder->ChangeOptions(options, std::move(done));
      },
      &encoder_, options));
}

media::EncoderStatus EncoderDriver::Flush() {
  return Wait(base::BindOnce(
      [](VideoEncoder* encoder, VideoEncoder::DoneCallback done) {
        encoder->Flush(std::move(done));
      },
      &encoder_));
}

}  // namespace streamcore::test
