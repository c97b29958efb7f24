// Copyright Orvo Studio authors.
#ifndef STREAMCORE_TEST_ENCODER_TEST_UTIL_H_
#define STREAMCORE_TEST_ENCODER_TEST_UTIL_H_

// Helpers for tests of the video encoders: synthetic frames with moving
// content, and a recorder that runs an encoder's asynchronous operations to
// completion on the test's sequence.

#include <vector>

#include "media/base/video_frame.h"
#include "streamcore/video_encoder.h"

namespace streamcore::test {

// An I420 frame (or NV12, or an RGB layout) of `size` whose content moves
// with `index`, tagged BT.709 limited range.
scoped_refptr<media::VideoFrame> MakeMovingFrame(gfx::Size size, int index,
                                                 media::VideoPixelFormat format =
                                                     media::PIXEL_FORMAT_I420);
scoped_refptr<TrackedVideoFrame> Track(scoped_refptr<media::VideoFrame> frame,
                                       base::TimeDelta timestamp);

// Options for `size` at 30 frames a second, constant `bitrate`.
VideoEncoder::Options OptionsFor(gfx::Size size, int32_t source_encoder_id, uint32_t bitrate);

struct RecordedOutput {
  VideoEncoderOutputStatus status;
  scoped_refptr<const VideoEncoderOutput> output;
  scoped_refptr<FrameTracker> tracker;
};

// Drives one encoder from the test's main sequence; every call runs the
// sequence until its done callback has come back.
class EncoderDriver {
 public:
  explicit EncoderDriver(VideoEncoder& encoder) : encoder_(encoder) {}

  media::EncoderStatus Initialize(media::VideoCodecProfile profile,
                                  const VideoEncoder::Options& options);
  media::EncoderStatus Encode(scoped_refptr<TrackedVideoFrame> frame, base::TimeDelta timestamp,
                              bool key_frame = false);
  media::EncoderStatus ChangeOptions(const VideoEncoder::Options& options);
  media::EncoderStatus Flush();

  std::vector<RecordedOutput>& outputs() { return outputs_; }

 private:
  media::EncoderStatus Wait(base::OnceCallback<void(VideoEncoder::DoneCallback)> start);

  VideoEncoder& encoder_;
  std::vector<RecordedOutput> outputs_;
};

}  // namespace streamcore::test

#endif  // STREAMCORE_TEST_ENCODER_TEST_UTIL_H_
