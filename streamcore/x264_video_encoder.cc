// Copyright Orvo Studio authors.
#include "streamcore/x264_video_encoder.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/metrics/histogram_functions.h"
#include "base/task/bind_post_task.h"
#include "base/trace_event/trace_event.h"
#include "media/base/video_color_space.h"
#include "streamcore/ffmpeg_common.h"

extern "C" {
#include <libavutil/rational.h>
#include <x264.h>
}

namespace streamcore {

namespace {

using Codes = media::EncoderStatus::Codes;

constexpr const char* kPresets[] = {"ultrafast", "superfast", "veryfast", "faster",
                                    "fast",      "medium",    "slow"};

const char* ProfileName(media::VideoCodecProfile profile) {
  switch (profile) {
    case media::H264PROFILE_BASELINE: return "baseline";
    case media::H264PROFILE_MAIN: return "main";
    case media::H264PROFILE_HIGH: return "high";
    case media::H264PROFILE_HIGH10PROFILE: return "high10";
    case media::H264PROFILE_HIGH422PROFILE: return "high422";
    case media::H264PROFILE_HIGH444PREDICTIVEPROFILE: return "high444";
    default: return nullptr;
  }
}

void x264_log_sink(void*, int level, const char* format, va_list arguments) {
  char buffer[1024];
  vsnprintf(buffer, sizeof(buffer), format, arguments);
  std::string text(buffer);
  while (!text.empty() && std::strchr("\t\n\v\f\r ", text.back()))
    text.pop_back();
  switch (level) {
    case X264_LOG_ERROR: LOG(ERROR) << text; break;
    case X264_LOG_WARNING: LOG(WARNING) << text; break;
    case X264_LOG_DEBUG: VLOG(2) << text; break;
    default: LOG(INFO) << text; break;
  }
}

X264EncoderImpl::Settings SettingsFrom(const VideoEncoder::Options& options) {
  return {options.frame_size, options.frame_interval, options.bitrate, options.quality_preset,
          options.keyframe_interval};
}

}  // namespace

void X264EncoderImpl::EncoderCloser::operator()(x264_t* encoder) const {
  x264_encoder_close(encoder);
}

// static
bool X264EncoderImpl::InitializeParams(x264_param_t& params, media::VideoCodecProfile profile,
                                       const Settings& settings) {
  const int preset = static_cast<int>(settings.quality_preset);
  const char* profile_name = ProfileName(profile);
  if (preset < 0 || preset > 6 || !profile_name || settings.frame_size.IsEmpty() ||
      settings.frame_interval <= base::TimeDelta()) {
    return false;
  }
  CHECK_EQ(x264_param_default_preset(&params, kPresets[preset], "zerolatency"), 0);
  params.i_width = settings.frame_size.width();
  params.i_height = settings.frame_size.height();

  const double fps = 1.0 / settings.frame_interval.InSecondsF();
  const AVRational rate = av_d2q(fps, 1001);
  params.i_fps_num = rate.num;
  params.i_fps_den = rate.den;
  params.i_timebase_num = rate.den;
  params.i_timebase_den = rate.num;

  params.pf_log = x264_log_sink;
  params.i_log_level = X264_LOG_WARNING;

  if (settings.keyframe_interval) {
    // Honour the configured interval (at least one frame apart).
    const int frames = static_cast<int>(settings.keyframe_interval->InSecondsF() * fps);
    params.i_keyint_max = frames > 0 ? frames : 1;
  } else {
    // A synchroniser places the key frames: x264 adds none of its own, so
    // the renditions' groups of pictures stay aligned.
    params.i_keyint_max = X264_KEYINT_MAX_INFINITE;
    params.i_scenecut_threshold = 0;
  }
  if (params.i_keyint_min > params.i_keyint_max)
    params.i_keyint_min = params.i_keyint_max;
  params.i_bframe = 0;

  const int kbps = static_cast<int>(settings.bitrate.target_bps() / 1000);
  params.rc.i_rc_method = X264_RC_ABR;
  params.rc.i_bitrate = kbps;
  params.rc.i_vbv_max_bitrate = kbps;
  params.rc.i_vbv_buffer_size = kbps;
  params.rc.b_filler = 1;

  params.b_vfr_input = 0;
  params.b_annexb = 1;
  params.i_csp = X264_CSP_I420;
  CHECK_EQ(x264_param_apply_profile(&params, profile_name), 0);
  return true;
}

// static
base::expected<std::unique_ptr<X264EncoderImpl>, media::EncoderStatus> X264EncoderImpl::Create(
    media::VideoCodecProfile profile, const Settings& settings) {
  std::unique_ptr<X264EncoderImpl> impl(new X264EncoderImpl(profile));
  media::EncoderStatus status = impl->Initialize(settings);
  if (!status.is_ok())
    return base::unexpected(std::move(status));
  return impl;
}

X264EncoderImpl::X264EncoderImpl(media::VideoCodecProfile profile)
    : profile_(profile), params_(std::make_unique<x264_param_t>()) {}

X264EncoderImpl::~X264EncoderImpl() = default;

media::EncoderStatus X264EncoderImpl::Initialize(const Settings& settings) {
  if (!InitializeParams(*params_, profile_, settings)) {
    return media::EncoderStatus(Codes::kEncoderInitializationError,
                                "Failed to create X264 encoder.");
  }
  encoder_.reset(x264_encoder_open(params_.get()));
  if (!encoder_) {
    return media::EncoderStatus(Codes::kEncoderInitializationError,
                                "Failed to create X264 encoder.");
  }
  x264_nal_t* nals = nullptr;
  int nal_count = 0;
  CHECK_GE(x264_encoder_headers(encoder_.get(), &nals, &nal_count), 0);
  extra_data_ = base::MakeRefCounted<base::RefCountedBytes>();
  for (int i = 0; i < nal_count; ++i) {
    if (nals[i].i_type == NAL_SPS || nals[i].i_type == NAL_PPS) {
      extra_data_->as_vector().insert(extra_data_->as_vector().end(), nals[i].p_payload,
                                      nals[i].p_payload + nals[i].i_payload);
    }
  }
  return media::EncoderStatus();
}

void X264EncoderImpl::ConfigureColorSpace(const gfx::ColorSpace& color_space) {
  const media::VideoColorSpace code_points = media::VideoColorSpace::FromGfxColorSpace(color_space);
  params_->vui.i_sar_width = 1;
  params_->vui.i_sar_height = 1;
  params_->vui.i_colorprim = static_cast<int>(code_points.primaries);
  params_->vui.i_transfer = static_cast<int>(code_points.transfer);
  params_->vui.i_colmatrix = static_cast<int>(code_points.matrix);
  params_->vui.b_fullrange = color_space.GetRangeID() == gfx::ColorSpace::RangeID::kFull;
  CHECK_EQ(x264_encoder_reconfig(encoder_.get(), params_.get()), 0);
  color_space_ = color_space;
}

base::expected<scoped_refptr<VideoEncoderOutput>, media::EncoderStatus>
X264EncoderImpl::EncodeI420(media::VideoFrame& frame, base::TimeDelta timestamp, bool key_frame) {
  CHECK_EQ(frame.format(), media::PIXEL_FORMAT_I420);
  CHECK(frame.visible_rect().size() == gfx::Size(params_->i_width, params_->i_height));
  if (!color_space_ || *color_space_ != frame.ColorSpace())
    ConfigureColorSpace(frame.ColorSpace());

  x264_picture_t input;
  x264_picture_t output;
  x264_picture_init(&input);
  x264_picture_init(&output);
  input.i_type = key_frame ? X264_TYPE_KEYFRAME : X264_TYPE_AUTO;
  input.i_pts = ConvertToTimeBase(AVRational{static_cast<int>(params_->i_timebase_num),
                                           static_cast<int>(params_->i_timebase_den)},
                                  timestamp);
  input.img.i_csp = X264_CSP_I420;
  input.img.i_plane = 3;
  for (size_t plane = 0; plane < 3; ++plane) {
    input.img.plane[plane] = frame.GetWritableVisibleData(plane);
    input.img.i_stride[plane] = frame.stride(plane);
  }

  x264_nal_t* nals = nullptr;
  int nal_count = 0;
  const base::TimeTicks start = base::TimeTicks::Now();
  const int size = x264_encoder_encode(encoder_.get(), &nals, &nal_count, &input, &output);
  base::UmaHistogramCustomTimes("Orvo.X264.TimeToEncodeMs", base::TimeTicks::Now() - start,
                                base::Milliseconds(1), base::Seconds(10), 50);
  if (size < 0)
    return base::unexpected(media::EncoderStatus(Codes::kEncoderFailedEncode,
                                                 "Failed to encode frame."));

  auto result = base::MakeRefCounted<VideoEncoderOutput>();
  result->key_frame = output.b_keyframe != 0;
  result->presentation_timestamp = timestamp;
  if (size > 0) {
    if (result->key_frame && last_key_frame_time_) {
      base::UmaHistogramCustomTimes("Orvo.X264.KeyframeIntervalMs",
                                    base::TimeTicks::Now() - *last_key_frame_time_,
                                    base::Milliseconds(500), base::Seconds(10), 50);
    }
    // x264 lays the NAL units of one picture out back to back.
    result->data = base::MakeRefCounted<base::RefCountedBytes>(
        std::span<const uint8_t>(nals[0].p_payload, static_cast<size_t>(size)));
  } else {
    result->data = base::MakeRefCounted<base::RefCountedBytes>();
  }
  if (result->key_frame)
    last_key_frame_time_ = base::TimeTicks::Now();
  return result;
}

media::EncoderStatus X264EncoderImpl::ReconfigureEncoder(const Settings& settings) {
  CHECK(encoder_);
  if (settings.frame_size != gfx::Size(params_->i_width, params_->i_height)) {
    return media::EncoderStatus(Codes::kEncoderInitializationError,
                                "Resolution change is not supported.");
  }
  x264_param_t fresh;
  std::memset(&fresh, 0, sizeof(fresh));
  if (!InitializeParams(fresh, profile_, settings) ||
      x264_encoder_reconfig(encoder_.get(), &fresh) != 0) {
    LOG(ERROR) << "Failed to reconfigure x264 encoder.";
    return media::EncoderStatus(Codes::kEncoderInitializationError,
                                "Failed to reconfigure x264 encoder.");
  }
  // Keep the colour description in force, and remember the new rate control
  // so a later colour change does not bring the old one back.
  fresh.vui = params_->vui;
  *params_ = fresh;
  return media::EncoderStatus();
}

void X264EncoderImpl::Flush() {
  while (x264_encoder_delayed_frames(encoder_.get()) > 0) {
    x264_nal_t* nals = nullptr;
    int nal_count = 0;
    x264_picture_t output;
    x264_picture_init(&output);
    CHECK_GE(x264_encoder_encode(encoder_.get(), &nals, &nal_count, nullptr, &output), 0);
  }
}

X264VideoEncoder::X264VideoEncoder() = default;

X264VideoEncoder::~X264VideoEncoder() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
}

void X264VideoEncoder::Initialize(media::VideoCodecProfile profile, Options options,
                                  OutputCallback output_callback, DoneCallback done_callback) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  done_callback = base::BindPostTaskToCurrentDefault(std::move(done_callback));
  if (options.codec != media::VideoCodec::kH264 ||
      media::VideoCodecProfileToVideoCodec(profile) != media::VideoCodec::kH264) {
    std::move(done_callback)
        .Run(media::EncoderStatus(Codes::kEncoderUnsupportedCodec,
                                  "Unsupported codec \"" + media::GetCodecName(options.codec) +
                                      "\" requested."));
    return;
  }
  auto impl = X264EncoderImpl::Create(profile, SettingsFrom(options));
  if (!impl.has_value()) {
    std::move(done_callback).Run(impl.error());
    return;
  }
  impl_ = std::move(impl).value();
  options_ = std::move(options);
  output_callback_ = base::BindPostTaskToCurrentDefault(std::move(output_callback));
  std::move(done_callback).Run(media::EncoderStatus());
}

void X264VideoEncoder::Encode(EncodeRequest request, DoneCallback done_callback) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  TRACE_EVENT0("renderer", "X264VideoEncoder::Encode");
  done_callback = base::BindPostTaskToCurrentDefault(std::move(done_callback));
  std::move(done_callback).Run(EncodeImpl(request));
}

media::EncoderStatus X264VideoEncoder::EncodeImpl(const EncodeRequest& request) {
  if (!impl_)
    return media::EncoderStatus(Codes::kEncoderInitializeNeverCompleted);
  CHECK(request.frame);
  auto frame = PrepareI420Frame(*request.frame, options_.frame_size, request.timestamp,
                                frame_pool_, frame_converter_);
  if (!frame.has_value())
    return frame.error();
  auto output = impl_->EncodeI420(**frame, request.timestamp, request.key_frame);
  if (!output.has_value())
    return output.error();
  scoped_refptr<VideoEncoderOutput> result = std::move(output).value();
  result->extra_data = impl_->extra_data();
  result->frame_size = options_.frame_size;
  result->bitrate = options_.bitrate;
  result->frame_interval = options_.frame_interval;
  result->codec = options_.codec;
  result->source_encoder_id = options_.source_encoder_id;
  result->color_space = *impl_->color_space();
  const auto status =
      result->data->size() ? VideoEncoderOutputStatus::kOk : VideoEncoderOutputStatus::kEmptyFrame;
  if (status == VideoEncoderOutputStatus::kOk)
    request.frame->frame_tracker()->frame_encoded();
  output_callback_.Run(status, std::move(result), request.frame->frame_tracker());
  return media::EncoderStatus();
}

void X264VideoEncoder::ChangeOptions(const Options& options, DoneCallback done_callback) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  done_callback = base::BindPostTaskToCurrentDefault(std::move(done_callback));
  if (!impl_) {
    std::move(done_callback).Run(media::EncoderStatus(Codes::kEncoderInitializeNeverCompleted));
    return;
  }
  X264EncoderImpl::Settings settings = SettingsFrom(options);
  media::EncoderStatus status = impl_->ReconfigureEncoder(settings);
  if (status.is_ok()) {
    options_.frame_interval = options.frame_interval;
    options_.bitrate = options.bitrate;
    options_.keyframe_interval = options.keyframe_interval;
    options_.quality_preset = options.quality_preset;
  }
  std::move(done_callback).Run(std::move(status));
}

void X264VideoEncoder::Flush(DoneCallback done_callback) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  TRACE_EVENT0("renderer", "X264VideoEncoder::Flush");
  done_callback = base::BindPostTaskToCurrentDefault(std::move(done_callback));
  if (!impl_) {
    std::move(done_callback).Run(media::EncoderStatus(Codes::kEncoderInitializeNeverCompleted));
    return;
  }
  impl_->Flush();
  std::move(done_callback).Run(media::EncoderStatus());
}

std::vector<uint8_t> X264VideoEncoder::GetExtraData() const {
  return impl_ ? impl_->extra_data()->as_vector() : std::vector<uint8_t>();
}

}  // namespace streamcore
