// Copyright Orvo Studio authors.
#include "streamcore/openh264_video_encoder.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/metrics/histogram_functions.h"
#include "base/task/bind_post_task.h"
#include "base/trace_event/trace_event.h"

namespace streamcore {

namespace {

using Codes = media::EncoderStatus::Codes;

media::EncoderStatus Failure(Codes code, std::string_view message, int error) {
  return media::EncoderStatus(code, message).WithData("error", base::Value(error));
}

bool IsH264Profile(media::VideoCodecProfile profile) {
  return profile == media::H264PROFILE_BASELINE || profile == media::H264PROFILE_MAIN ||
         profile == media::H264PROFILE_HIGH;
}

}  // namespace

void OpenH264VideoEncoder::ISVCEncoderDeleter::operator()(ISVCEncoder* encoder) const {
  if (!encoder)
    return;
  if (initialized_)
    encoder->Uninitialize();
  WelsDestroySVCEncoder(encoder);
}

// static
void OpenH264VideoEncoder::OpenH264LogCallback(void*, int level, const char* message) {
  switch (level) {
    case WELS_LOG_ERROR: LOG(ERROR) << message; break;
    case WELS_LOG_WARNING: LOG(WARNING) << message; break;
    case WELS_LOG_INFO: LOG(INFO) << message; break;
    case WELS_LOG_DEBUG: VLOG(2) << message; break;
    default: VLOG(4) << message; break;
  }
}

// static
bool OpenH264VideoEncoder::SetUpOpenH264Params(const Options& options,
                                               media::VideoCodecProfile profile,
                                               SEncParamExt& params) {
  if (!options.keyframe_interval || !IsH264Profile(profile) || options.frame_size.IsEmpty() ||
      options.frame_interval <= base::TimeDelta()) {
    return false;
  }
  params.iUsageType = CAMERA_VIDEO_REAL_TIME;
  params.iPicWidth = options.frame_size.width();
  params.iPicHeight = options.frame_size.height();
  const uint32_t target = options.bitrate.target_bps();
  params.iTargetBitrate =
      static_cast<int>(std::min<uint32_t>(target, std::numeric_limits<int32_t>::max()));
  params.iMaxBitrate = params.iTargetBitrate;
  params.iRCMode = RC_BITRATE_MODE;
  params.fMaxFrameRate = static_cast<float>(1.0 / options.frame_interval.InSecondsF());
  params.iTemporalLayerNum = 1;
  params.iSpatialLayerNum = 1;
  params.iComplexityMode = MEDIUM_COMPLEXITY;
  params.uiIntraPeriod =
      static_cast<unsigned int>(options.keyframe_interval->InMicroseconds() /
                                options.frame_interval.InMicroseconds());
  params.eSpsPpsIdStrategy = CONSTANT_ID;
  params.bPrefixNalAddingCtrl = false;
  params.iPaddingFlag = 1;
  params.iEntropyCodingModeFlag = 1;
  params.bEnableFrameSkip = false;
  params.iMultipleThreadIdc = 0;
  params.bEnableDenoise = false;
  params.bEnableBackgroundDetection = false;
  params.bEnableAdaptiveQuant = false;
  params.bEnableFrameCroppingFlag = true;
  params.bEnableSceneChangeDetect = true;
  params.bIsLosslessLink = false;
  params.bUseLoadBalancing = true;
  SSpatialLayerConfig& layer = params.sSpatialLayers[0];
  layer.iVideoWidth = params.iPicWidth;
  layer.iVideoHeight = params.iPicHeight;
  layer.fFrameRate = params.fMaxFrameRate;
  layer.iSpatialBitrate = params.iTargetBitrate;
  layer.iMaxSpatialBitrate = params.iMaxBitrate;
  layer.uiProfileIdc = PRO_HIGH;
  layer.sSliceArgument.uiSliceMode = SM_SIZELIMITED_SLICE;
  return true;
}

OpenH264VideoEncoder::OpenH264VideoEncoder() {
  TRACE_EVENT_OBJECT_CREATED_WITH_ID("renderer", "OpenH264VideoEncoder", this);
}

OpenH264VideoEncoder::~OpenH264VideoEncoder() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  TRACE_EVENT_OBJECT_DELETED_WITH_ID("renderer", "OpenH264VideoEncoder", this);
}

void OpenH264VideoEncoder::Initialize(media::VideoCodecProfile profile, Options options,
                                      OutputCallback output_callback,
                                      DoneCallback done_callback) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  TRACE_EVENT0("renderer", "OpenH264VideoEncoder::Initialize");
  done_callback = base::BindPostTaskToCurrentDefault(std::move(done_callback));
  if (encoder_) {
    std::move(done_callback).Run(media::EncoderStatus(Codes::kEncoderInitializeTwice));
    return;
  }
  if (options.codec != media::VideoCodec::kH264) {
    std::move(done_callback)
        .Run(media::EncoderStatus(Codes::kEncoderUnsupportedCodec,
                                  "Unsupported codec \"" + media::GetCodecName(options.codec) +
                                      "\" requested."));
    return;
  }
  profile_ = profile;
  ISVCEncoder* raw = nullptr;
  if (WelsCreateSVCEncoder(&raw) != 0 || !raw) {
    std::move(done_callback)
        .Run(media::EncoderStatus(Codes::kEncoderInitializationError,
                                  "Failed to create OpenH264 encoder."));
    return;
  }
  ScopedEncoder encoder(raw);
  SEncParamExt params;
  std::memset(&params, 0, sizeof(params));
  if (int error = encoder->GetDefaultParams(&params); error != 0) {
    std::move(done_callback)
        .Run(Failure(Codes::kEncoderInitializationError, "Failed to get default params.", error));
    return;
  }
  if (!SetUpOpenH264Params(options, profile_, params)) {
    std::move(done_callback)
        .Run(media::EncoderStatus(
            Codes::kEncoderInitializationError,
            options.keyframe_interval ? "Unsupported profile for OpenH264 encoder."
                                      : "OpenH264 encoder needs a key-frame interval."));
    return;
  }
  WelsTraceCallback trace_callback = &OpenH264VideoEncoder::OpenH264LogCallback;
  int set_result = encoder->SetOption(ENCODER_OPTION_TRACE_CALLBACK, &trace_callback);
  CHECK(set_result == 0);
  int trace_level = WELS_LOG_WARNING;
  set_result = encoder->SetOption(ENCODER_OPTION_TRACE_LEVEL, &trace_level);
  CHECK(set_result == 0);
  if (int error = encoder->InitializeExt(&params); error != 0) {
    std::move(done_callback)
        .Run(Failure(Codes::kEncoderInitializationError, "Failed to initialize OpenH264 encoder.",
                     error));
    return;
  }
  encoder.get_deleter().MarkInitialized();
  int interval = 1000;
  set_result = encoder->SetOption(ENCODER_OPTION_STATISTICS_LOG_INTERVAL, &interval);
  CHECK(set_result == 0);
  int format = videoFormatI420;
  if (int error = encoder->SetOption(ENCODER_OPTION_DATAFORMAT, &format); error != 0) {
    std::move(done_callback)
        .Run(Failure(Codes::kEncoderInitializationError,
                     "Failed to set data format for OpenH264 encoder", error));
    return;
  }
  h264_converter_ = std::make_unique<media::H264AnnexBToAvcBitstreamConverter>();
  options_ = std::move(options);
  output_cb_ = base::BindPostTaskToCurrentDefault(std::move(output_callback));
  encoder_ = std::move(encoder);
  std::move(done_callback).Run(media::EncoderStatus());
}

void OpenH264VideoEncoder::Encode(EncodeRequest request, DoneCallback done_callback) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  TRACE_EVENT0("renderer", "OpenH264VideoEncoder::Encode");
  done_callback = base::BindPostTaskToCurrentDefault(std::move(done_callback));
  std::move(done_callback).Run(EncodeImpl(request));
}

media::EncoderStatus OpenH264VideoEncoder::EncodeImpl(EncodeRequest& request) {
  if (!encoder_)
    return media::EncoderStatus(Codes::kEncoderInitializeNeverCompleted);
  CHECK(request.frame);
  scoped_refptr<media::VideoFrame> source = request.frame->as_videoframe();
  const gfx::ColorSpace color_space = source ? source->ColorSpace() : gfx::ColorSpace();

  if (source) {
    const base::TimeDelta lateness =
        source->metadata().reference_time
            ? base::TimeTicks::Now() - *source->metadata().reference_time
            : base::TimeDelta();
    const double limit_ms = 10000.0 * options_.frame_interval.InSecondsF();
    const bool late = lateness.InMillisecondsF() > limit_ms;
    base::UmaHistogramBoolean("Orvo.Openh264.SkippedFrames", late);
    if (late) {
      SFrameBSInfo empty;
      std::memset(&empty, 0, sizeof(empty));
      return DrainOutputs(empty, request.frame->frame_tracker(), request.timestamp, color_space);
    }
  }

  auto frame = PrepareI420Frame(*request.frame, options_.frame_size, request.timestamp,
                                frame_pool_, frame_converter_);
  if (!frame.has_value())
    return frame.error();
  media::VideoFrame& picture_frame = **frame;

  if (color_space != last_color_space_) {
    last_color_space_ = color_space;
    request.key_frame = true;
  }

  SSourcePicture picture;
  std::memset(&picture, 0, sizeof(picture));
  picture.iColorFormat = videoFormatI420;
  for (int plane = 0; plane < 3; ++plane) {
    picture.iStride[plane] = picture_frame.stride(plane);
    picture.pData[plane] = picture_frame.GetWritableVisibleData(plane);
  }
  picture.iPicWidth = picture_frame.visible_rect().width();
  picture.iPicHeight = picture_frame.visible_rect().height();
  picture.uiTimeStamp = request.timestamp.InMilliseconds();

  if (request.key_frame) {
    if (int error = encoder_->ForceIntraFrame(true, -1); error != 0)
      return Failure(Codes::kEncoderFailedEncode, "Can't make keyframe.", error);
  }

  SFrameBSInfo info;
  std::memset(&info, 0, sizeof(info));
  const base::TimeTicks start = base::TimeTicks::Now();
  TRACE_EVENT_BEGIN1("media", "OpenH264::EncodeFrame", "keyframe", request.key_frame);
  if (int error = encoder_->EncodeFrame(&picture, &info); error != 0) {
    TRACE_EVENT_END0("media", "OpenH264::EncodeFrame");
    return Failure(Codes::kEncoderFailedEncode, "Failed to encode using OpenH264.", error);
  }
  media::EncoderStatus status =
      DrainOutputs(info, request.frame->frame_tracker(), request.timestamp, color_space);
  encoder_->GetOption(ENCODER_OPTION_GET_STATISTICS, &stats_);
  TRACE_EVENT_END0("media", "OpenH264::EncodeFrame");
  base::UmaHistogramCustomTimes("Orvo.Openh264.EncodeTimeMs", base::TimeTicks::Now() - start,
                                base::Milliseconds(1), base::Seconds(10), 50);
  return status;
}

media::EncoderStatus OpenH264VideoEncoder::DrainOutputs(const SFrameBSInfo& info,
                                                        scoped_refptr<FrameTracker> tracker,
                                                        base::TimeDelta timestamp,
                                                        const gfx::ColorSpace& color_space) {
  TRACE_EVENT0("renderer", "OpenH264VideoEncoder::DrainOutputs");
  auto output = base::MakeRefCounted<VideoEncoderOutput>();
  output->key_frame = info.eFrameType == videoFrameTypeIDR;
  output->presentation_timestamp = timestamp;
  output->frame_size = options_.frame_size;
  output->bitrate = options_.bitrate;
  output->frame_interval = options_.frame_interval;
  output->codec = options_.codec;
  output->source_encoder_id = options_.source_encoder_id;
  output->color_space = color_space;

  const size_t frame_size = info.iFrameSizeInBytes > 0 ? info.iFrameSizeInBytes : 0;
  if (frame_size == 0) {
    LOG(WARNING) << "Got a skip frame!";
    output_cb_.Run(VideoEncoderOutputStatus::kEmptyFrame, std::move(output), std::move(tracker));
    return media::EncoderStatus();
  }
  tracker->frame_encoded();
  annexb_buffer_.resize(frame_size);
  size_t written = 0;
  int temporal_id = -1;
  for (int layer = 0; layer < info.iLayerNum; ++layer) {
    const SLayerBSInfo& layer_info = info.sLayerInfo[layer];
    if (temporal_id == -1)
      temporal_id = layer_info.uiTemporalId;
    else if (temporal_id != layer_info.uiTemporalId)
      return media::EncoderStatus(Codes::kEncoderFailedEncode);
    size_t layer_size = 0;
    for (int nal = 0; nal < layer_info.iNalCount; ++nal)
      layer_size += layer_info.pNalLengthInByte[nal];
    if (written + layer_size > frame_size)
      return media::EncoderStatus(Codes::kEncoderFailedEncode);
    std::memcpy(annexb_buffer_.data() + written, layer_info.pBsBuf, layer_size);
    written += layer_size;
  }
  output->temporal_id = temporal_id;

  auto data = base::MakeRefCounted<base::RefCountedBytes>(
      media::H264AnnexBToAvcBitstreamConverter::CalculateNeededOutputBufferSize(
          std::span<const uint8_t>(annexb_buffer_.data(), written)));
  bool config_changed = false;
  size_t converted = 0;
  media::EncoderStatus status = h264_converter_->ConvertChunk(
      std::span<const uint8_t>(annexb_buffer_.data(), written), data->as_vector(),
      &config_changed, &converted);
  if (!status.is_ok())
    return media::EncoderStatus(Codes::kEncoderFailedEncode).AddCause(std::move(status));
  data->as_vector().resize(converted);
  output->data = std::move(data);
  if (config_changed) {
    auto extra = base::MakeRefCounted<base::RefCountedBytes>();
    if (!h264_converter_->GetCurrentConfig().Serialize(extra->as_vector())) {
      return media::EncoderStatus(Codes::kEncoderFailedEncode,
                                  "Failed to serialize AVC decoder config");
    }
    output->extra_data = std::move(extra);
  }
  output_cb_.Run(VideoEncoderOutputStatus::kOk, std::move(output), std::move(tracker));
  return media::EncoderStatus();
}

void OpenH264VideoEncoder::ChangeOptions(const Options& options, DoneCallback done_callback) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  TRACE_EVENT0("renderer", "OpenH264VideoEncoder::ChangeOptions");
  done_callback = base::BindPostTaskToCurrentDefault(std::move(done_callback));
  if (!encoder_) {
    std::move(done_callback).Run(media::EncoderStatus(Codes::kEncoderInitializeNeverCompleted));
    return;
  }
  SEncParamExt params;
  std::memset(&params, 0, sizeof(params));
  if (int error = encoder_->GetDefaultParams(&params); error != 0) {
    std::move(done_callback)
        .Run(Failure(Codes::kEncoderInitializationError, "Failed to get default params.", error));
    return;
  }
  if (!SetUpOpenH264Params(options, profile_, params)) {
    std::move(done_callback)
        .Run(media::EncoderStatus(Codes::kEncoderInitializationError,
                                  "OpenH264 encoder needs a key-frame interval."));
    return;
  }
  if (int error = encoder_->SetOption(ENCODER_OPTION_SVC_ENCODE_PARAM_EXT, &params); error != 0) {
    std::move(done_callback)
        .Run(Failure(Codes::kEncoderInitializationError,
                     "OpenH264 encoder failed to set new SEncParamExt.", error));
    return;
  }
  if (!h264_converter_)
    h264_converter_ = std::make_unique<media::H264AnnexBToAvcBitstreamConverter>();
  options_ = options;
  std::move(done_callback).Run(media::EncoderStatus());
}

void OpenH264VideoEncoder::Flush(DoneCallback done_callback) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  TRACE_EVENT0("renderer", "OpenH264VideoEncoder::Flush");
  done_callback = base::BindPostTaskToCurrentDefault(std::move(done_callback));
  std::move(done_callback)
      .Run(encoder_ ? media::EncoderStatus()
                    : media::EncoderStatus(Codes::kEncoderInitializeNeverCompleted));
}

}  // namespace streamcore
