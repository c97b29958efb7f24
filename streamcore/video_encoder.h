// Copyright Orvo Studio authors.
#ifndef STREAMCORE_VIDEO_ENCODER_H_
#define STREAMCORE_VIDEO_ENCODER_H_

// The one interface behind which every video encoder sits (x264, OpenH264,
// the hardware adapter), with its shared vocabulary: the options record,
// one frame to encode, one encoded packet and its status.
//
// Calling contract of every implementation:
// 1. One encoder object is used from one sequence. Every callback, the
//    output callback included, is posted to the sequence that called the
//    operation; none runs inside the call that started it.
// 2. Initialize() is called once; Encode(), ChangeOptions() and Flush() may
//    follow at once, before its done callback has run.
// 3. Without an initialised library encoder, Encode(), ChangeOptions() and
//    Flush() complete with code 1 (kEncoderInitializeNeverCompleted).
// 4. The outputs of one Encode() are posted before its done callback.
// 5. Every output carries the tracker of the frame it was encoded from.
// 6. A request with `key_frame` yields a key frame; encoders may add their
//    own (key-frame interval, colour-space change).
// Codes: 0 success, 1 not initialised, 2 initialised twice, 3 a frame
// failed, 5 codec not supported, 7 initialisation or reconfiguration failed.
//
// Outputs are immutable once handed out and shared by every muxer that
// receives them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/functional/callback.h"
#include "base/memory/ref_counted.h"
#include "base/memory/ref_counted_memory.h"
#include "base/memory/scoped_refptr.h"
#include "base/task/sequenced_task_runner.h"
#include "base/time/time.h"
#include "media/base/bitrate.h"
#include "media/base/encoder_status.h"
#include "media/base/video_codecs.h"
#include "media/base/video_frame_converter.h"
#include "media/base/video_frame_pool.h"
#include "base/types/expected.h"
#include "streamcore/frame_tracker.h"
#include "ui/gfx/color_space.h"
#include "ui/gfx/geometry/size.h"

namespace streamcore {

// One encoded packet.
class VideoEncoderOutput : public base::RefCountedThreadSafe<VideoEncoderOutput> {
 public:
  VideoEncoderOutput();
  VideoEncoderOutput(const VideoEncoderOutput&) = delete;
  VideoEncoderOutput& operator=(const VideoEncoderOutput&) = delete;

  // The encoded bytes; null for an empty frame.
  scoped_refptr<base::RefCountedBytes> data;
  // Codec configuration taking effect with this packet (an AVC decoder
  // configuration record, or Annex B parameter sets from x264); null when
  // unchanged.
  scoped_refptr<base::RefCountedBytes> extra_data;
  base::TimeDelta presentation_timestamp;
  // Present only from encoders that reorder frames.
  std::optional<base::TimeDelta> decode_timestamp;
  bool key_frame = false;
  int32_t temporal_id = 0;
  gfx::Size frame_size;
  media::Bitrate bitrate;
  base::TimeDelta frame_interval;
  media::VideoCodec codec = media::VideoCodec::kH264;
  gfx::ColorSpace color_space;
  int32_t source_encoder_id = 0;

 private:
  friend class base::RefCountedThreadSafe<VideoEncoderOutput>;
  ~VideoEncoderOutput();
};

enum class VideoEncoderOutputStatus : int32_t {
  kOk = 0,
  kEmptyFrame = 1,  // Nothing was produced; the output carries metadata only.
};

class VideoEncoder {
 public:
  enum class EncoderType : int32_t {
    kX264 = 0,
    kVideoToolbox = 1,
    kNVENCHardware = 2,
    kOpenH264 = 3,
    kAMD = 4,
  };
  static std::string EncoderTypeName(EncoderType type);

  enum class QualityPreset : int32_t { kP1 = 0, kP2, kP3, kP4, kP5, kP6, kP7 };
  enum class LatencyMode : int32_t { kRealtime = 0, kQuality = 1 };
  enum class TuningInfo : int32_t {
    kUltraLowLatency = 0,
    kLowLatency = 1,
    kHighQuality = 2,
    kLossless = 3,
  };
  // Temporal scalability modes the hardware adapter understands.
  enum class SVCScalabilityMode : int32_t { kL1T1 = 0, kL1T2 = 1, kL1T3 = 2 };

  struct Options {
    int32_t source_encoder_id = 0;
    media::Bitrate bitrate;
    base::TimeDelta frame_interval;
    gfx::Size frame_size;
    // Absent when a video encoder synchroniser decides where key frames fall.
    std::optional<base::TimeDelta> keyframe_interval = base::Seconds(2);
    media::VideoCodec codec = media::VideoCodec::kH264;
    LatencyMode latency_mode = LatencyMode::kRealtime;
    std::optional<SVCScalabilityMode> scalability_mode;
    QualityPreset quality_preset = QualityPreset::kP4;
    int32_t consecutive_b_frames = 1;
    bool adaptive_quantization = false;
    TuningInfo tuning_info = TuningInfo::kUltraLowLatency;

    std::string ToString() const;
    // Writes ToString() to the log at INFO.
    void dump() const;
  };

  struct EncodeRequest {
    scoped_refptr<TrackedVideoFrame> frame;  // Never null.
    base::TimeDelta timestamp;               // Becomes the presentation timestamp.
    bool key_frame = false;
  };

  using OutputCallback =
      base::RepeatingCallback<void(VideoEncoderOutputStatus,
                                   scoped_refptr<const VideoEncoderOutput>,
                                   scoped_refptr<FrameTracker>)>;
  using DoneCallback = base::OnceCallback<void(media::EncoderStatus)>;

  // The encoder of `type`, or null for a kind this platform has no encoder
  // for (NVENC, AMD, and the hardware adapter while no device answers). The
  // software encoders do not use `task_runner`.
  static std::unique_ptr<VideoEncoder> Create(EncoderType type,
                                              scoped_refptr<base::SequencedTaskRunner> task_runner);

  virtual ~VideoEncoder();

  virtual void Initialize(media::VideoCodecProfile profile, Options options,
                          OutputCallback output_callback, DoneCallback done_callback) = 0;
  virtual void Encode(EncodeRequest request, DoneCallback done_callback) = 0;
  virtual void ChangeOptions(const Options& options, DoneCallback done_callback) = 0;
  virtual void Flush(DoneCallback done_callback) = 0;
};

// Brings the frame of a request to I420 at `frame_size` for a software
// encoder: an I420 frame of that visible size is used as it is, anything
// else (NV12, the RGB layouts, another size) is converted and scaled into a
// frame of `pool`. Fails with code 3: "No frame provided for encoding.",
// "Unexpected frame format." (with "IsMappable" and "format"), "Can't
// allocate an I420 frame.", or the converter's status as the cause.
base::expected<scoped_refptr<media::VideoFrame>, media::EncoderStatus> PrepareI420Frame(
    const TrackedVideoFrame& frame, const gfx::Size& frame_size, base::TimeDelta timestamp,
    media::VideoFramePool& pool, media::VideoFrameConverter& converter);

}  // namespace streamcore

#endif  // STREAMCORE_VIDEO_ENCODER_H_
