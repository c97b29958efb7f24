// Copyright Orvo Studio authors.
#include "streamcore/video_encode_accelerator_adapter.h"

#include <cmath>
#include <limits>
#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/task/bind_post_task.h"
#include "base/trace_event/trace_event.h"
#include "media/base/video_frame.h"

namespace streamcore {

BASE_FEATURE(kVtEncFillBytestream, "VtEncFillBytestream", base::FEATURE_DISABLED_BY_DEFAULT);

namespace {

using Codes = media::EncoderStatus::Codes;

constexpr int32_t kOutputBufferId = 0;

bool IsH264Profile(media::VideoCodecProfile profile) {
  return profile >= media::H264PROFILE_BASELINE && profile <= media::H264PROFILE_MULTIVIEWHIGH;
}

bool IsHevcProfile(media::VideoCodecProfile profile) {
  return profile >= media::HEVCPROFILE_MAIN && profile <= media::HEVCPROFILE_MAIN_STILL_PICTURE;
}

// The accelerator counts whole frames per second: an interval longer than a
// second, or none at all, cannot be told to it.
bool IsUsableFrameInterval(base::TimeDelta interval) {
  return interval > base::TimeDelta() && interval <= base::Seconds(1);
}

template <typename Callback>
Callback PostedTo(const scoped_refptr<base::SequencedTaskRunner>& runner, Callback callback) {
  return callback ? base::BindPostTask(runner, std::move(callback)) : Callback();
}

void Complete(VideoEncoder::DoneCallback& callback, media::EncoderStatus status) {
  if (callback)
    std::move(callback).Run(std::move(status));
}

}  // namespace

std::vector<uint8_t> FillH264Avc(size_t target_size,
                                 uint8_t nal_length_size,
                                 std::vector<uint8_t> data) {
  CHECK(nal_length_size == 1 || nal_length_size == 2 || nal_length_size == 4)
      << "Unsupported NAL unit size type.";
  if (data.size() >= target_size)
    return data;
  const size_t least_unit = size_t{nal_length_size} + 2;
  const size_t largest_length =
      nal_length_size == 4 ? size_t{std::numeric_limits<uint32_t>::max()}
                           : (size_t{1} << (8 * nal_length_size)) - 1;
  size_t remaining = std::max(target_size - data.size(), least_unit);
  data.reserve(data.size() + remaining);
  while (remaining > 0) {
    size_t length = std::min(remaining - nal_length_size, largest_length);
    const size_t left = remaining - nal_length_size - length;
    if (left > 0 && left < least_unit)
      length -= least_unit - left;  // Leave room for one whole last unit.
    for (int shift = 8 * (nal_length_size - 1); shift >= 0; shift -= 8)
      data.push_back(static_cast<uint8_t>(length >> shift));
    data.push_back(0x0C);  // Filler data, nal_ref_idc 0.
    data.insert(data.end(), length - 2, 0xFF);
    data.push_back(0x80);  // The stop bit.
    remaining -= nal_length_size + length;
  }
  return data;
}

VideoEncodeAcceleratorAdapter::VideoEncodeAcceleratorAdapter(
    scoped_refptr<base::SequencedTaskRunner> callback_task_runner,
    VTVideoEncodeAccelerator::Backend backend)
    : accelerator_thread_("VEAAccelerator"),
      backend_(std::move(backend)),
      callback_task_runner_(std::move(callback_task_runner)) {
  CHECK(accelerator_thread_.Start());
  accelerator_task_runner_ = accelerator_thread_.task_runner();
}

VideoEncodeAcceleratorAdapter::~VideoEncodeAcceleratorAdapter() {
  // Tasks posted before this one still find the adapter whole; the
  // accelerator's later calls are dropped through the invalidated pointers.
  accelerator_task_runner_->PostTask(
      FROM_HERE, base::BindOnce(&VideoEncodeAcceleratorAdapter::DestroyOnAcceleratorThread,
                                base::Unretained(this)));
  accelerator_thread_.Stop();
}

void VideoEncodeAcceleratorAdapter::DestroyOnAcceleratorThread() {
  weak_factory_.InvalidateWeakPtrs();
  accelerator_.reset();
  pending_encodes_.clear();
  active_encodes_.clear();
  pending_flush_.reset();
}

void VideoEncodeAcceleratorAdapter::Initialize(media::VideoCodecProfile profile,
                                               Options options,
                                               OutputCallback output_callback,
                                               DoneCallback done_callback) {
  accelerator_task_runner_->PostTask(
      FROM_HERE,
      base::BindOnce(&VideoEncodeAcceleratorAdapter::InitializeOnAcceleratorThread,
                     base::Unretained(this), profile, std::move(options),
                     PostedTo(callback_task_runner_, std::move(output_callback)),
                     PostedTo(callback_task_runner_, std::move(done_callback))));
}

void VideoEncodeAcceleratorAdapter::Encode(EncodeRequest request, DoneCallback done_callback) {
  accelerator_task_runner_->PostTask(
      FROM_HERE, base::BindOnce(&VideoEncodeAcceleratorAdapter::EncodeOnAcceleratorThread,
                                base::Unretained(this), std::move(request),
                                PostedTo(callback_task_runner_, std::move(done_callback))));
}

void VideoEncodeAcceleratorAdapter::ChangeOptions(const Options& options,
                                                  DoneCallback done_callback) {
  accelerator_task_runner_->PostTask(
      FROM_HERE, base::BindOnce(&VideoEncodeAcceleratorAdapter::ChangeOptionsOnAcceleratorThread,
                                base::Unretained(this), options,
                                PostedTo(callback_task_runner_, std::move(done_callback))));
}

void VideoEncodeAcceleratorAdapter::Flush(DoneCallback done_callback) {
  accelerator_task_runner_->PostTask(
      FROM_HERE, base::BindOnce(&VideoEncodeAcceleratorAdapter::FlushOnAcceleratorThread,
                                base::Unretained(this),
                                PostedTo(callback_task_runner_, std::move(done_callback))));
}

void VideoEncodeAcceleratorAdapter::InitializeOnAcceleratorThread(
    media::VideoCodecProfile profile,
    Options options,
    OutputCallback output_callback,
    DoneCallback done_callback) {
  if (state_ != State::kNotInitialized) {
    Complete(done_callback, media::EncoderStatus(Codes::kEncoderInitializeTwice,
                                                 "Encoder has already been initialized."));
    return;
  }
  if (!IsUsableFrameInterval(options.frame_interval)) {
    Complete(done_callback, media::EncoderStatus(Codes::kEncoderInitializationError,
                                                 "Frame interval out of range."));
    return;
  }
  accelerator_ = std::make_unique<VTVideoEncodeAccelerator>(backend_);
  profile_ = profile;
  options_ = std::move(options);
  output_callback_ = std::move(output_callback);
  codec_description_ = nullptr;
  state_ = State::kWaitingForFirstFrame;
  if (IsH264Profile(profile)) {
    if (!h264_converter_)
      h264_converter_ = std::make_unique<media::H264AnnexBToAvcBitstreamConverter>();
  } else if (IsHevcProfile(profile)) {
    h264_converter_.reset();
  } else {
    Complete(done_callback, media::EncoderStatus(Codes::kEncoderUnsupportedCodec));
    return;
  }
  Complete(done_callback, media::EncoderStatus());
}

void VideoEncodeAcceleratorAdapter::EncodeOnAcceleratorThread(EncodeRequest request,
                                                              DoneCallback done_callback) {
  TRACE_EVENT1("media", "VideoEncodeAcceleratorAdapter::EncodeOnAcceleratorThread", "timestamp",
               request.timestamp.InMicroseconds());
  switch (state_) {
    case State::kWaitingForFirstFrame:
    case State::kInitializing: {
      const bool start = state_ == State::kWaitingForFirstFrame;
      pending_encodes_.push_back(PendingEncode{std::move(done_callback), std::move(request)});
      if (start)
        InitializeInternalOnAcceleratorThread();
      return;
    }
    case State::kReadyToEncode: {
      scoped_refptr<media::VideoFrame> frame = request.frame->as_videoframe();
      if (!frame || frame->format() != media::PIXEL_FORMAT_NV12) {
        Complete(done_callback, media::EncoderStatus(Codes::kUnsupportedFrameFormat,
                                                     "Unexpected frame format."));
        return;
      }
      const scoped_refptr<FrameTracker>& tracker = request.frame->frame_tracker();
      CHECK(tracker);
      tracker->frame_encoding();
      active_encodes_.push_back(
          PendingOp{std::move(done_callback), tracker, request.timestamp, frame->ColorSpace()});
      accelerator_->Encode(std::move(request));
      return;
    }
    case State::kNotInitialized:
    case State::kFlushing:
      Complete(done_callback,
               media::EncoderStatus(Codes::kEncoderFailedEncode, "Encoder can't encode now."));
      return;
  }
}

media::Bitrate VideoEncodeAcceleratorAdapter::AcceleratorBitrate(const Options& options) const {
  // Variable rate control is not offered by the accelerator's client: a
  // variable bitrate goes out as a constant one of the same target.
  if (options.bitrate.mode() == media::Bitrate::Mode::kVariable)
    return media::Bitrate::ConstantBitrate(options.bitrate.target_bps());
  return options.bitrate;
}

void VideoEncodeAcceleratorAdapter::InitializeInternalOnAcceleratorThread() {
  CHECK(!pending_encodes_.empty());
  scoped_refptr<media::VideoFrame> frame = pending_encodes_.front().request.frame->as_videoframe();
  if (!frame || frame->format() != media::PIXEL_FORMAT_NV12) {
    const std::string description =
        frame ? media::VideoPixelFormatToString(frame->format()) + " " +
                    frame->visible_rect().size().ToString()
              : "none";
    InitCompleted(media::EncoderStatus(Codes::kUnsupportedFrameFormat, "Unexpected frame format.")
                      .WithData("frame", base::Value(description)));
    return;
  }
  VTVideoEncodeAccelerator::Config config;
  config.input_format = media::PIXEL_FORMAT_NV12;
  config.input_visible_size = options_.frame_size;
  config.output_profile = profile_;
  config.bitrate = AcceleratorBitrate(options_);
  config.frame_rate = static_cast<uint32_t>(base::Seconds(1) / options_.frame_interval);
  if (options_.keyframe_interval) {
    config.gop_length =
        static_cast<uint32_t>(*options_.keyframe_interval / options_.frame_interval);
  }
  if (options_.scalability_mode == SVCScalabilityMode::kL1T2) {
    config.temporal_layers = 2;
  } else if (options_.scalability_mode == SVCScalabilityMode::kL1T3) {
    config.temporal_layers = 3;
  } else if (options_.scalability_mode) {
    LOG(ERROR) << "Unsupported SVC: " << static_cast<int>(*options_.scalability_mode);
  }
  config.require_low_delay = options_.latency_mode == LatencyMode::kRealtime;
  media::EncoderStatus status = accelerator_->Initialize(config, weak_factory_.GetWeakPtr());
  if (!status.is_ok()) {
    InitCompleted(std::move(status));
    return;
  }
  state_ = State::kInitializing;
}

void VideoEncodeAcceleratorAdapter::InitCompleted(media::EncoderStatus status) {
  if (!status.is_ok()) {
    for (PendingEncode& pending : pending_encodes_)
      Complete(pending.done_callback, status);
    if (pending_flush_) {
      Complete(pending_flush_->done_callback, media::EncoderStatus(Codes::kEncoderFailedFlush));
      pending_flush_.reset();
    }
    pending_encodes_.clear();
    state_ = State::kNotInitialized;
    return;
  }
  state_ = State::kReadyToEncode;
  flush_supported_ = accelerator_->IsFlushSupported();
  std::vector<PendingEncode> pending = std::exchange(pending_encodes_, {});
  for (PendingEncode& encode : pending)
    EncodeOnAcceleratorThread(std::move(encode.request), std::move(encode.done_callback));
  if (pending_flush_ && state_ == State::kReadyToEncode) {
    state_ = State::kFlushing;
    if (*flush_supported_) {
      accelerator_->Flush(base::BindOnce(&VideoEncodeAcceleratorAdapter::FlushCompleted,
                                         weak_factory_.GetWeakPtr()));
    }
  }
}

void VideoEncodeAcceleratorAdapter::RequireBitstreamBuffers(unsigned /*count*/,
                                                            const gfx::Size& /*input_coded_size*/,
                                                            size_t buffer_size) {
  if (buffer_size == 0) {
    InitCompleted(media::EncoderStatus(Codes::kEncoderInitializationError));
    return;
  }
  output_buffer_.assign(buffer_size, 0);
  accelerator_->UseOutputBitstreamBuffer(kOutputBufferId, output_buffer_);
  InitCompleted(media::EncoderStatus());
}

base::expected<std::vector<uint8_t>, media::EncoderStatus>
VideoEncodeAcceleratorAdapter::ConvertPayload(std::span<const uint8_t> payload,
                                              bool& description_changed) {
  description_changed = false;
  if (!h264_converter_ || payload.empty())
    return std::vector<uint8_t>(payload.begin(), payload.end());
  std::vector<uint8_t> converted(
      media::H264AnnexBToAvcBitstreamConverter::CalculateNeededOutputBufferSize(payload));
  bool config_changed = false;
  size_t size = 0;
  media::EncoderStatus status =
      h264_converter_->ConvertChunk(payload, converted, &config_changed, &size);
  if (!status.is_ok()) {
    return base::unexpected(
        media::EncoderStatus(Codes::kEncoderFailedEncode, "Failed to convert a buffer to h264 chunk")
            .AddCause(std::move(status)));
  }
  converted.resize(size);
  if (!codec_description_ || config_changed) {
    std::vector<uint8_t> record;
    if (!h264_converter_->GetCurrentConfig().Serialize(record)) {
      return base::unexpected(
          media::EncoderStatus(Codes::kEncoderFailedEncode, "Failed to get h264 config"));
    }
    codec_description_ = base::MakeRefCounted<base::RefCountedBytes>(std::move(record));
    description_changed = true;
  }
  if (base::FeatureList::IsEnabled(kVtEncFillBytestream)) {
    const double frames_per_second = base::Seconds(1) / options_.frame_interval;
    const auto target =
        static_cast<size_t>(options_.bitrate.target_bps() * 0.125 / frames_per_second);
    converted = FillH264Avc(target, h264_converter_->GetCurrentConfig().length_size,
                            std::move(converted));
  }
  return converted;
}

void VideoEncodeAcceleratorAdapter::BitstreamBufferReady(
    int32_t buffer_id,
    const VTVideoEncodeAccelerator::BitstreamBufferMetadata& metadata,
    base::TimeDelta decode_time) {
  CHECK_LE(metadata.payload_size_bytes, output_buffer_.size());
  bool description_changed = false;
  auto data = ConvertPayload(
      std::span<const uint8_t>(output_buffer_.data(), metadata.payload_size_bytes),
      description_changed);
  if (!data.has_value()) {
    NotifyErrorStatus(data.error());
    return;
  }
  if (!codec_description_) {
    codec_description_ = base::MakeRefCounted<base::RefCountedBytes>();
    description_changed = true;
  }
  accelerator_->UseOutputBitstreamBuffer(buffer_id, output_buffer_);

  auto match = std::find_if(active_encodes_.begin(), active_encodes_.end(),
                            [&](const PendingOp& op) { return op.timestamp == metadata.timestamp; });
  if (match == active_encodes_.end()) {
    // Its request was already failed by an error: nobody waits for it.
    return;
  }
  PendingOp op = std::move(*match);
  active_encodes_.erase(match);

  auto output = base::MakeRefCounted<VideoEncoderOutput>();
  if (!data->empty())
    output->data = base::MakeRefCounted<base::RefCountedBytes>(std::move(*data));
  // The codec description travels with the first output and with each
  // change, as the muxers expect.
  if (description_changed)
    output->extra_data = codec_description_;
  output->presentation_timestamp = metadata.timestamp;
  output->decode_timestamp = decode_time;
  output->key_frame = metadata.key_frame;
  output->frame_size = options_.frame_size;
  output->bitrate = options_.bitrate;
  output->frame_interval = options_.frame_interval;
  output->codec = options_.codec;
  output->color_space = op.color_space;
  output->source_encoder_id = options_.source_encoder_id;

  // Outputs of a request reach the caller before its completion.
  const bool empty = metadata.payload_size_bytes == 0;
  if (!empty)
    op.frame_tracker->frame_encoded();
  if (output_callback_) {
    output_callback_.Run(empty ? VideoEncoderOutputStatus::kEmptyFrame : VideoEncoderOutputStatus::kOk,
                         std::move(output), op.frame_tracker);
  }
  Complete(op.done_callback, media::EncoderStatus());
  if (active_encodes_.empty() && flush_supported_ == false)
    FlushCompleted(true);
}

void VideoEncodeAcceleratorAdapter::FlushOnAcceleratorThread(DoneCallback done_callback) {
  switch (state_) {
    case State::kWaitingForFirstFrame:
      Complete(done_callback, media::EncoderStatus());
      return;
    case State::kNotInitialized:
    case State::kFlushing:
      Complete(done_callback,
               media::EncoderStatus(Codes::kEncoderFailedFlush, "Encoder can't flush now"));
      return;
    case State::kInitializing:
    case State::kReadyToEncode:
      if (active_encodes_.empty() && pending_encodes_.empty()) {
        Complete(done_callback, media::EncoderStatus());
        return;
      }
      // A later flush replaces an earlier one that has not completed.
      pending_flush_ = PendingOp{std::move(done_callback), nullptr, {}, {}};
      if (state_ == State::kReadyToEncode) {
        state_ = State::kFlushing;
        if (flush_supported_.value_or(false)) {
          accelerator_->Flush(base::BindOnce(&VideoEncodeAcceleratorAdapter::FlushCompleted,
                                             weak_factory_.GetWeakPtr()));
        }
      }
      return;
  }
}

void VideoEncodeAcceleratorAdapter::FlushCompleted(bool success) {
  if (!pending_flush_)
    return;
  Complete(pending_flush_->done_callback,
           success ? media::EncoderStatus() : media::EncoderStatus(Codes::kEncoderFailedFlush));
  pending_flush_.reset();
  if (state_ == State::kFlushing)
    state_ = State::kReadyToEncode;
}

void VideoEncodeAcceleratorAdapter::ChangeOptionsOnAcceleratorThread(Options options,
                                                                     DoneCallback done_callback) {
  if (options.frame_size != options_.frame_size) {
    Complete(done_callback, media::EncoderStatus(Codes::kEncoderInitializationError,
                                                 "Resolution change is not supported."));
    return;
  }
  if (options.bitrate.mode() != options_.bitrate.mode()) {
    Complete(done_callback, media::EncoderStatus(Codes::kEncoderInitializationError,
                                                 "Bitrate mode change is not supported."));
    return;
  }
  if (!IsUsableFrameInterval(options.frame_interval)) {
    Complete(done_callback, media::EncoderStatus(Codes::kEncoderInitializationError,
                                                 "Frame interval out of range."));
    return;
  }
  if (!IsH264Profile(profile_) && !IsHevcProfile(profile_)) {
    Complete(done_callback,
             media::EncoderStatus(Codes::kEncoderUnsupportedProfile, "Unsuported profile."));
    return;
  }
  if (state_ == State::kInitializing || state_ == State::kReadyToEncode ||
      state_ == State::kFlushing) {
    const double rate = std::round(base::Seconds(1) / options.frame_interval);
    accelerator_->RequestEncodingParametersChange(
        AcceleratorBitrate(options),
        static_cast<uint32_t>(
            std::clamp(rate, 0.0, double{std::numeric_limits<uint32_t>::max()})));
  }
  // Before the first frame the accelerator has nothing running: the new
  // options simply configure it when the first frame arrives.
  options_ = std::move(options);
  Complete(done_callback, media::EncoderStatus());
}

void VideoEncodeAcceleratorAdapter::NotifyErrorStatus(const media::EncoderStatus& status) {
  CHECK(!status.is_ok());
  LOG(ERROR) << "NotifyErrorStatus() is called, code=" << static_cast<int>(status.code())
             << ", message=" << status.message();
  const auto with_code = [&](Codes code) {
    return media::EncoderStatus(code, "VideoEncodeAccelerator encountered an error")
        .WithData("VideoEncodeAccelerator status code",
                  base::Value(static_cast<int>(status.code())));
  };
  if (state_ == State::kNotInitialized || state_ == State::kWaitingForFirstFrame) {
    // A late report of an accelerator that already failed: nothing waits.
    return;
  }
  if (state_ == State::kInitializing) {
    InitCompleted(with_code(Codes::kEncoderInitializationError));
    return;
  }
  if (state_ == State::kFlushing)
    FlushCompleted(false);
  for (PendingOp& op : active_encodes_)
    Complete(op.done_callback, with_code(Codes::kEncoderFailedEncode));
  active_encodes_.clear();
  state_ = State::kNotInitialized;
}

}  // namespace streamcore
