// Copyright Orvo Studio authors.
#ifndef STREAMCORE_OPENH264_VIDEO_ENCODER_H_
#define STREAMCORE_OPENH264_VIDEO_ENCODER_H_

// The software H.264 encoder on the OpenH264 library: a real-time,
// constant-bitrate High-profile stream with CABAC and size-limited slices.
// Frames are brought to I420 at the configured size; a frame that reaches
// it more than ten frame intervals after its reference time is dropped as
// an empty frame; a colour-space change forces an IDR picture. Outputs are
// AVC samples (4-byte lengths) with an AVC decoder configuration record
// whenever the parameter sets change (always on the first packet). It never
// makes B-frames, so outputs carry no decode timestamp.
//
// See video_encoder.h for the calling contract. Options without a
// key-frame interval (a synchroniser places key frames) or a non-H.264
// profile or codec are refused with code 7 or 5: this encoder cannot
// follow them.
//
// Threading: one sequence (the library may run worker threads of its own).
// Ownership: owned by the video encoder frame sink.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/sequence_checker.h"
#include "media/base/video_frame_converter.h"
#include "media/base/video_frame_pool.h"
#include "media/video/h264_annexb_to_avc_bitstream_converter.h"
#include "streamcore/video_encoder.h"

#include <wels/codec_api.h>

namespace streamcore {

class OpenH264VideoEncoder final : public VideoEncoder {
 public:
  OpenH264VideoEncoder();
  ~OpenH264VideoEncoder() override;

  void Initialize(media::VideoCodecProfile profile, Options options,
                  OutputCallback output_callback, DoneCallback done_callback) override;
  void Encode(EncodeRequest request, DoneCallback done_callback) override;
  void ChangeOptions(const Options& options, DoneCallback done_callback) override;
  void Flush(DoneCallback done_callback) override;

  // Fills `params` (zero-filled, then given the library's defaults) from
  // `options`; false for options this encoder cannot follow.
  static bool SetUpOpenH264Params(const Options& options, media::VideoCodecProfile profile,
                                  SEncParamExt& params);

 private:
  class ISVCEncoderDeleter {
   public:
    ISVCEncoderDeleter() : initialized_(false) {}
    void MarkInitialized() { initialized_ = true; }
    void operator()(ISVCEncoder* encoder) const;

   private:
    bool initialized_;
  };
  using ScopedEncoder = std::unique_ptr<ISVCEncoder, ISVCEncoderDeleter>;

  static void OpenH264LogCallback(void* context, int level, const char* message);

  media::EncoderStatus EncodeImpl(EncodeRequest& request);
  media::EncoderStatus DrainOutputs(const SFrameBSInfo& info,
                                    scoped_refptr<FrameTracker> tracker,
                                    base::TimeDelta timestamp, const gfx::ColorSpace& color_space);

  ScopedEncoder encoder_;
  media::VideoCodecProfile profile_ = media::VIDEO_CODEC_PROFILE_UNKNOWN;
  Options options_;
  OutputCallback output_cb_;
  media::VideoFramePool frame_pool_;
  media::VideoFrameConverter frame_converter_;
  gfx::ColorSpace last_color_space_;
  SEncoderStatistics stats_ = {};
  std::vector<uint8_t> annexb_buffer_;
  std::unique_ptr<media::H264AnnexBToAvcBitstreamConverter> h264_converter_;
  SEQUENCE_CHECKER(sequence_checker_);
};

}  // namespace streamcore

#endif  // STREAMCORE_OPENH264_VIDEO_ENCODER_H_
