// Copyright Orvo Studio authors.
#ifndef STREAMCORE_X264_VIDEO_ENCODER_H_
#define STREAMCORE_X264_VIDEO_ENCODER_H_

// The software H.264 encoder on the x264 library, set up for live streaming:
// the "zerolatency" tune, no B-frames, average-bitrate rate control from the
// nominal frame rate with a one-second VBV buffer and filler data (a hard
// constant bit rate). Frames are brought to I420 at the configured size;
// outputs are Annex B with the SPS and PPS (start codes included) as their
// codec description, shared by every output of one open encoder.
//
// X264VideoEncoder is the VideoEncoder (see video_encoder.h for the calling
// contract); X264EncoderImpl wraps one open x264 encoder.
//
// Guarantees beyond the contract: key frames fall every `keyframe_interval`
// (none of x264's own, and no scene-cut key frames, when the interval is
// absent because a synchroniser places them); H.265 or any non-H.264
// profile is refused (code 5, code 7); a reconfiguration that x264 refuses
// or a frame-size change is reported as failed (code 7) and leaves the
// running settings untouched; frames of another size are scaled, never read
// past their planes.
//
// Threading: one sequence; encoding blocks it for the time of the encode.
// Ownership: owned by the video encoder frame sink.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/memory/scoped_refptr.h"
#include "base/sequence_checker.h"
#include "base/types/expected.h"
#include "media/base/video_frame_converter.h"
#include "media/base/video_frame_pool.h"
#include "streamcore/video_encoder.h"

// x264.h stays out of this header: its NAL type names clash with
// OpenH264's, and the encoder factory sees both.
extern "C" {
typedef struct x264_t x264_t;
typedef struct x264_param_t x264_param_t;
}

namespace streamcore {

class X264EncoderImpl {
 public:
  struct Settings {
    gfx::Size frame_size;
    base::TimeDelta frame_interval;
    media::Bitrate bitrate;
    VideoEncoder::QualityPreset quality_preset = VideoEncoder::QualityPreset::kP4;
    std::optional<base::TimeDelta> keyframe_interval;
  };

  static base::expected<std::unique_ptr<X264EncoderImpl>, media::EncoderStatus> Create(
      media::VideoCodecProfile profile, const Settings& settings);
  ~X264EncoderImpl();

  // One I420 frame of the encoder's size.
  base::expected<scoped_refptr<VideoEncoderOutput>, media::EncoderStatus> EncodeI420(
      media::VideoFrame& frame, base::TimeDelta timestamp, bool key_frame);
  // Applies new rate and interval settings; the frame size must stay.
  media::EncoderStatus ReconfigureEncoder(const Settings& settings);
  // Drains delayed frames; what they produce is not delivered.
  void Flush();

  const scoped_refptr<base::RefCountedBytes>& extra_data() const { return extra_data_; }
  const std::optional<gfx::ColorSpace>& color_space() const { return color_space_; }
  // The parameters x264 was last given (for tests of the rate settings).
  const x264_param_t& params() const { return *params_; }

  // Fills `params` as the encoder opens with them; false for a profile or
  // preset outside what the encoder accepts.
  static bool InitializeParams(x264_param_t& params, media::VideoCodecProfile profile,
                               const Settings& settings);

 private:
  struct EncoderCloser {
    void operator()(x264_t* encoder) const;
  };

  explicit X264EncoderImpl(media::VideoCodecProfile profile);
  media::EncoderStatus Initialize(const Settings& settings);
  void ConfigureColorSpace(const gfx::ColorSpace& color_space);

  scoped_refptr<base::RefCountedBytes> extra_data_;
  const media::VideoCodecProfile profile_;
  std::unique_ptr<x264_param_t> params_;
  std::optional<gfx::ColorSpace> color_space_;
  std::optional<base::TimeTicks> last_key_frame_time_;
  std::unique_ptr<x264_t, EncoderCloser> encoder_;
};

class X264VideoEncoder final : public VideoEncoder {
 public:
  X264VideoEncoder();
  ~X264VideoEncoder() override;

  void Initialize(media::VideoCodecProfile profile, Options options,
                  OutputCallback output_callback, DoneCallback done_callback) override;
  void Encode(EncodeRequest request, DoneCallback done_callback) override;
  void ChangeOptions(const Options& options, DoneCallback done_callback) override;
  void Flush(DoneCallback done_callback) override;

  // A copy of the codec description (empty before Initialize()).
  std::vector<uint8_t> GetExtraData() const;

 private:
  media::EncoderStatus EncodeImpl(const EncodeRequest& request);

  std::unique_ptr<X264EncoderImpl> impl_;
  media::VideoFramePool frame_pool_;
  media::VideoFrameConverter frame_converter_;
  Options options_;
  OutputCallback output_callback_;
  SEQUENCE_CHECKER(sequence_checker_);
};

}  // namespace streamcore

#endif  // STREAMCORE_X264_VIDEO_ENCODER_H_
