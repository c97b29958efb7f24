// Copyright Orvo Studio authors.
#include "streamcore/video_encoder.h"

#include <charconv>

#include "base/logging.h"
#include "base/strings/stringprintf.h"
#include "base/trace_event/trace_event.h"
#include "streamcore/openh264_video_encoder.h"
#include "streamcore/video_encode_accelerator_adapter.h"
#include "streamcore/x264_video_encoder.h"

namespace streamcore {

namespace {

std::string ShortestDecimal(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

const char* TuningInfoName(VideoEncoder::TuningInfo tuning) {
  switch (tuning) {
    case VideoEncoder::TuningInfo::kUltraLowLatency:
      return "UltraLowLatency";
    case VideoEncoder::TuningInfo::kLowLatency:
      return "LowLatency";
    case VideoEncoder::TuningInfo::kHighQuality:
      return "HighQuality";
    case VideoEncoder::TuningInfo::kLossless:
      return "Lossless";
  }
  return "UltraLowLatency";
}

}  // namespace

VideoEncoderOutput::VideoEncoderOutput() = default;
VideoEncoderOutput::~VideoEncoderOutput() = default;

// static
std::string VideoEncoder::EncoderTypeName(EncoderType type) {
  switch (type) {
    case EncoderType::kX264:
      return "X264";
    case EncoderType::kVideoToolbox:
      return "VideoToolbox";
    case EncoderType::kNVENCHardware:
      return "NVENCHardware";
    case EncoderType::kOpenH264:
      return "OpenH264";
    case EncoderType::kAMD:
      return "AMD";
  }
  return "Unknown";
}

std::string VideoEncoder::Options::ToString() const {
  const double frame_rate = 1.0 / frame_interval.InSecondsF();
  return base::StringPrintf(
      "\n[VideoEncoder::Options]\n"
      "  bitrate:                %u (%u)\n"
      "  frame rate:             %s\n"
      "  frame size:             %dx%d\n"
      "  keyframe_interval:      %lld\n"
      "  latency mode:           %s\n"
      "  quality preset:         P%d\n"
      "  consecutive b frames:   %d\n"
      "  adaptive quantization:  %s\n"
      "  tuning info:            %s\n"
      "  codec:                  %s\n",
      bitrate.target_bps(), bitrate.peak_bps(), ShortestDecimal(frame_rate).c_str(),
      frame_size.width(), frame_size.height(),
      static_cast<long long>(keyframe_interval ? keyframe_interval->InSeconds() : -1),
      latency_mode == LatencyMode::kRealtime ? "Realtime" : "Quality",
      static_cast<int>(quality_preset) + 1, consecutive_b_frames,
      adaptive_quantization ? "true" : "false", TuningInfoName(tuning_info),
      media::GetCodecName(codec).c_str());
}

void VideoEncoder::Options::dump() const {
  LOG(INFO) << ToString();
}

// static
std::unique_ptr<VideoEncoder> VideoEncoder::Create(
    EncoderType type,
    scoped_refptr<base::SequencedTaskRunner> task_runner) {
  switch (type) {
    case EncoderType::kX264:
      return std::make_unique<X264VideoEncoder>();
    case EncoderType::kOpenH264:
      return std::make_unique<OpenH264VideoEncoder>();
    case EncoderType::kVideoToolbox:
      // Without an encoding device there is nothing to adapt: the frame sink
      // reports an initialisation failure instead.
      if (!VTVideoEncodeAccelerator::IsCodecSupported(media::VideoCodec::kH264) &&
          !VTVideoEncodeAccelerator::IsCodecSupported(media::VideoCodec::kHEVC)) {
        return nullptr;
      }
      return std::make_unique<VideoEncodeAcceleratorAdapter>(
          task_runner ? std::move(task_runner) : base::SequencedTaskRunner::GetCurrentDefault(),
          VTVideoEncodeAccelerator::Backend::Vaapi());
    case EncoderType::kNVENCHardware:
    case EncoderType::kAMD:
      return nullptr;
  }
  return nullptr;
}

VideoEncoder::~VideoEncoder() = default;

base::expected<scoped_refptr<media::VideoFrame>, media::EncoderStatus> PrepareI420Frame(
    const TrackedVideoFrame& tracked,
    const gfx::Size& frame_size,
    base::TimeDelta timestamp,
    media::VideoFramePool& pool,
    media::VideoFrameConverter& converter) {
  using Codes = media::EncoderStatus::Codes;
  scoped_refptr<media::VideoFrame> frame = tracked.as_videoframe();
  if (!frame)
    return base::unexpected(
        media::EncoderStatus(Codes::kEncoderFailedEncode, "No frame provided for encoding."));
  switch (frame->format()) {
    case media::PIXEL_FORMAT_NV12:
    case media::PIXEL_FORMAT_I420:
    case media::PIXEL_FORMAT_XBGR:
    case media::PIXEL_FORMAT_XRGB:
    case media::PIXEL_FORMAT_ABGR:
    case media::PIXEL_FORMAT_ARGB:
      if (frame->IsMappable())
        break;
      [[fallthrough]];
    default:
      return base::unexpected(
          media::EncoderStatus(Codes::kEncoderFailedEncode, "Unexpected frame format.")
              .WithData("IsMappable", base::Value(frame->IsMappable()))
              .WithData("format", base::Value(static_cast<int>(frame->format()))));
  }
  if (frame->format() == media::PIXEL_FORMAT_I420 && frame->visible_rect().size() == frame_size)
    return frame;
  TRACE_EVENT0("renderer", "frame_pool_.CreateFrame");
  scoped_refptr<media::VideoFrame> converted = pool.CreateFrame(
      media::PIXEL_FORMAT_I420, frame_size, gfx::Rect(frame_size), frame_size, timestamp);
  if (!converted)
    return base::unexpected(
        media::EncoderStatus(Codes::kEncoderFailedEncode, "Can't allocate an I420 frame."));
  TRACE_EVENT0("renderer", "ConvertAndScaleFrame");
  media::EncoderStatus status = converter.ConvertAndScale(*frame, *converted);
  if (!status.is_ok())
    return base::unexpected(
        media::EncoderStatus(Codes::kEncoderFailedEncode).AddCause(std::move(status)));
  return converted;
}

}  // namespace streamcore
