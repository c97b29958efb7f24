// Copyright Orvo Studio authors.
#include "streamcore/video_encoder_frame_sink.h"

#include <atomic>
#include <cmath>
#include <limits>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/metrics/histogram_functions.h"
#include "base/strings/stringprintf.h"
#include "base/task/bind_post_task.h"
#include "base/trace_event/trace_event.h"
#include "base/values.h"
#include "streamcore/crashpad.h"

namespace streamcore {

namespace {

using Codes = media::EncoderStatus::Codes;

// Violations of rising decode timestamps, over every sink of the process:
// only the first two are reported.
std::atomic<uint64_t> g_dts_violations{0};
constexpr uint64_t kMaxDtsViolationReports = 2;
constexpr uint64_t kSkipLogEvery = 1000;

media::VideoCodecProfile ProfileFor(media::VideoCodec codec) {
  switch (codec) {
    case media::VideoCodec::kH264: return media::H264PROFILE_HIGH;
    case media::VideoCodec::kHEVC: return media::HEVCPROFILE_MAIN;
    case media::VideoCodec::kAV1: return media::AV1PROFILE_PROFILE_MAIN;
    default:
      CHECK(false) << "Unsupported video codec " << media::GetCodecName(codec);
      return media::VIDEO_CODEC_PROFILE_UNKNOWN;
  }
}

CapturableFrameSink::MemoryPreference PreferenceFor(VideoEncoder::EncoderType type) {
  switch (type) {
    case VideoEncoder::EncoderType::kX264:
    case VideoEncoder::EncoderType::kOpenH264:
      return CapturableFrameSink::MemoryPreference::kCPU;
    case VideoEncoder::EncoderType::kVideoToolbox:
    case VideoEncoder::EncoderType::kNVENCHardware:
    case VideoEncoder::EncoderType::kAMD:
      return CapturableFrameSink::MemoryPreference::kGPU;
  }
  CHECK(false) << "Encoder type out of range: " << static_cast<int>(type);
  return CapturableFrameSink::MemoryPreference::kCPU;
}

std::string DtsText(const std::optional<base::TimeDelta>& dts) {
  return dts ? std::to_string(dts->InMicroseconds()) : "na";
}

}  // namespace

VideoEncoderFrameSink::Options::Options() = default;
VideoEncoderFrameSink::Options::Options(Options&&) = default;
VideoEncoderFrameSink::Options& VideoEncoderFrameSink::Options::operator=(Options&&) = default;
VideoEncoderFrameSink::Options::~Options() = default;

void VideoEncoderFrameSink::Options::dump() const {
  LOG(INFO) << base::StringPrintf(
                   "\n[VideoEncoderFrameSink::Options]\n  video codec: %s\n  encoder: %s\n",
                   media::GetCodecName(video_codec).c_str(),
                   VideoEncoder::EncoderTypeName(encoder_type).c_str())
            << video_encoder_options.ToString();
}

VideoEncoderFrameSink::VideoEncoderFrameSink(Options options)
    : on_initialized_(std::move(options.on_initialized)),
      on_error_(std::move(options.on_error)),
      encoder_options_(std::move(options)) {
  LOG(INFO) << "VideoEncoderFrameSink to using ["
            << VideoEncoder::EncoderTypeName(encoder_options_.encoder_type) << "]";
  encode_video_callback_ = base::BindPostTask(
      base::SequencedTaskRunner::GetCurrentDefault(),
      base::BindRepeating(&VideoEncoderFrameSink::EncodeVideo, weak_factory_.GetWeakPtr()));
}

VideoEncoderFrameSink::~VideoEncoderFrameSink() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (encoder_options_.synchronizer && synchronizer_registered_)
    encoder_options_.synchronizer->UnregisterEncoderClient(encoder_options_.muxer_id.value());
  if (encoder_options_.frame_sink && !encoder_options_.synchronizer)
    encoder_options_.frame_sink->DetachCaptureClient(this);
  frame_driver_.Stop();
  weak_factory_.InvalidateWeakPtrs();
}

bool VideoEncoderFrameSink::IsShuttingDown() const {
  return encoder_options_.shutdown_interrupt && encoder_options_.shutdown_interrupt->data.IsSet();
}

void VideoEncoderFrameSink::ReportError(EncoderError error) {
  if (on_error_)
    std::move(on_error_).Run(error);
}

void VideoEncoderFrameSink::Initialize(scoped_refptr<base::SequencedTaskRunner> task_runner) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  TRACE_EVENT0("event", "VideoEncoderFrameSink::Initialize");
  const media::VideoCodecProfile profile = ProfileFor(encoder_options_.video_codec);
  const CapturableFrameSink::MemoryPreference preference =
      PreferenceFor(encoder_options_.encoder_type);
  video_encoder_ = VideoEncoder::Create(encoder_options_.encoder_type, std::move(task_runner));
  if (!video_encoder_) {
    // Nothing can be encoded: say so once and never touch the missing encoder.
    LOG(ERROR) << "Failed to create video encoder";
    initialization_failed_ = true;
    ReportError(EncoderError::kInitializationFailed);
    return;
  }
  auto sequence = base::SequencedTaskRunner::GetCurrentDefault();
  video_encoder_->Initialize(
      profile, encoder_options_.video_encoder_options,
      base::BindPostTask(sequence, base::BindRepeating(&VideoEncoderFrameSink::OnVideoEncoderOutput,
                                                       weak_factory_.GetWeakPtr())),
      base::BindPostTask(sequence, base::BindOnce(&VideoEncoderFrameSink::OnInitializeStatus,
                                                  weak_factory_.GetWeakPtr())));
  if (!encoder_options_.frame_sink) {
    ReportError(EncoderError::kInitializationFailed);
    return;
  }
  if (encoder_options_.synchronizer) {
    sequence->PostTask(FROM_HERE,
                       base::BindOnce(&VideoEncoderFrameSink::StartSynchronizedEncoding,
                                      weak_factory_.GetWeakPtr()));
  } else {
    encoder_options_.frame_sink->AttachCaptureClient(
        this, encoder_options_.frame_source_id, preference,
        encoder_options_.video_encoder_options.frame_size, std::nullopt,
        /*reset_intervals=*/false);
  }
  CHECK(on_initialized_) << "on_initialized";
  std::move(on_initialized_).Run();
}

void VideoEncoderFrameSink::OnInitializeStatus(media::EncoderStatus status) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  TRACE_EVENT0("event", "VideoEncoderFrameSink::OnInitializeStatus");
  base::UmaHistogramBoolean("Orvo.Encoder.FailedFrames", !status.is_ok());
  if (status.is_ok())
    return;
  initialization_failed_ = true;
  HandleEncoderError(status);
  ReportError(EncoderError::kInitializationFailed);
}

void VideoEncoderFrameSink::OnFrameReady(scoped_refptr<TrackedVideoFrame> frame) {
  CHECK(!encoder_options_.synchronizer)
      << "Frames only delivered from CapturableFrameSink when not using a synchronizer.";
  frame->frame_tracker()->passed_to_video_encoder_frame_sink();
  encode_video_callback_.Run(std::move(frame));
}

void VideoEncoderFrameSink::EncodeVideo(scoped_refptr<TrackedVideoFrame> frame) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  TRACE_EVENT0("event", "VideoEncoderFrameSink::EncodeVideo");
  ++received_frames_;
  CHECK(video_encoder_) << "video_encoder_";
  CHECK(frame->is_valid()) << "frame->is_valid()";
  if (ReadyToEncode())
    AddLatestFrame(std::move(frame));
}

bool VideoEncoderFrameSink::ReadyToEncode() {
  if (frame_driver_.IsRunning() || encoder_options_.synchronizer)
    return true;
  if (received_frames_ == 0)
    return false;
  StartFrameDriver();
  return true;
}

void VideoEncoderFrameSink::StartFrameDriver() {
  CHECK(!encoder_options_.synchronizer) << "Frame driver not used when using encoder synchronizer.";
  if (frame_driver_.IsRunning())
    return;
  const base::TimeDelta interval = encoder_options_.video_encoder_options.frame_interval;
  const double rate = 1.0 / interval.InSecondsF();
  // Three quarters of an interval after the grid of whole intervals: every
  // sink of one interval takes its frame at the same instant.
  const double phase_us = 1e6 / (rate * 4 / 3);
  const base::TimeTicks phase =
      std::isfinite(phase_us) && phase_us < static_cast<double>(std::numeric_limits<int64_t>::max())
          ? base::TimeTicks() + base::Microseconds(static_cast<int64_t>(phase_us))
          : base::TimeTicks::Max();
  frame_driver_.Start(FROM_HERE, interval,
                      base::BindRepeating(&VideoEncoderFrameSink::EncodeNextVideoFrame,
                                          weak_factory_.GetWeakPtr()),
                      phase);
}

void VideoEncoderFrameSink::AddLatestFrame(scoped_refptr<TrackedVideoFrame> frame) {
  frame->frame_tracker()->enqueued_as_pending_frame();
  if (first_frame_time_.is_null())
    first_frame_time_ = base::TimeTicks::Now();
  if (pending_frame_reuses_ != 0) {
    // The queued frame has been encoded at least once: no skip.
    pending_video_frames_.clear();
    pending_frame_reuses_ = 0;
  } else if (!pending_video_frames_.empty()) {
    TRACE_EVENT_INSTANT0("event", "Frame Skipped", TRACE_EVENT_SCOPE_THREAD);
    ++skipped_frames_;
    pending_video_frames_.front()->frame_tracker()->frame_skipped();
    if (last_encode_time_.is_null()) {
      LOG(INFO) << "Frame skipped before first encode.";
    } else if (skipped_frames_ % kSkipLogEvery == 0) {
      const double seconds = (last_encode_time_ - first_frame_time_).InSecondsF();
      LOG(INFO) << base::StringPrintf("Frame skip %llu in %f. Skips per second: %.2f.",
                                      static_cast<unsigned long long>(skipped_frames_), seconds,
                                      static_cast<float>(skipped_frames_) / seconds);
    }
    pending_video_frames_.pop_front();
    CHECK(pending_video_frames_.size() <= kFrameQueueSize);
  }
  pending_video_frames_.push_back(std::move(frame));
}

scoped_refptr<TrackedVideoFrame> VideoEncoderFrameSink::GetNextFrameForEncoding() {
  if (pending_video_frames_.empty())
    return nullptr;
  if (pending_video_frames_.size() == 1) {
    ++pending_frame_reuses_;
    return pending_video_frames_.front();
  }
  scoped_refptr<TrackedVideoFrame> oldest = std::move(pending_video_frames_.front());
  pending_video_frames_.pop_front();
  return oldest;
}

void VideoEncoderFrameSink::EncodeNextVideoFrame() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (initialization_failed_)
    return;
  const uint64_t limit = encoder_options_.max_encodes_in_progress;
  base::UmaHistogramCustomCounts("Orvo.Encoder.EncodesInProgress",
                                 static_cast<int>(encodes_in_progress_), 1,
                                 static_cast<int>(limit), static_cast<int>(std::min<uint64_t>(limit, 50)));
  if (encodes_in_progress_ >= limit) {
    if (excess_frames_ticks_++ == 0)
      VLOG(2) << "Excess frames queued for encoding.";
    const base::TimeTicks now = base::TimeTicks::Now();
    if (!excess_frames_since_) {
      excess_frames_since_ = now;
    } else if (on_error_ && now - *excess_frames_since_ > encoder_options_.excess_frames_timeout) {
      crashpad::SendErrorReport(Error::Severity::kNone, "Excess frames queued for encoding.");
      ReportError(EncoderError::kEncodeTimedOut);
    }
    return;
  }
  scoped_refptr<TrackedVideoFrame> frame = GetNextFrameForEncoding();
  if (!frame || !frame->is_valid()) {
    LOG(WARNING) << "No previous frame!";
    return;
  }
  scoped_refptr<FrameTracker> fork = frame->frame_tracker()->fork();
  const gfx::Size size = frame->visible_size();
  if (size != encoder_options_.video_encoder_options.frame_size) {
    LOG(WARNING) << "Skipping video frame with incorrect size: " << size.width() << "x"
                 << size.height();
    fork->frame_skipped();
    return;
  }
  const base::TimeDelta timestamp = base::TimeTicks::Now() - first_frame_time_;
  EncodeVideoImpl(frame->forkWithNewFrameTracker(std::move(fork), timestamp),
                  /*force_keyframe=*/false);
}

void VideoEncoderFrameSink::EncodeVideoImpl(scoped_refptr<TrackedVideoFrame> frame,
                                            bool force_keyframe) {
  TRACE_EVENT2("event", "VideoEncoderFrameSink::EncodeVideoImpl", "frame->timestamp()",
               frame->timestamp().InMicroseconds(), "force_keyframe", force_keyframe);
  const base::TimeTicks now = base::TimeTicks::Now();
  if (!last_encode_time_.is_null()) {
    base::UmaHistogramCustomTimes("Orvo.Encoder.EncodeFrameRate", now - last_encode_time_,
                                  base::Milliseconds(1), base::Seconds(10), 50);
  }
  last_encode_time_ = now;
  if (IsShuttingDown() || initialization_failed_)
    return;
  ++encodes_in_progress_;
  frame->frame_tracker()->passed_to_encoder();
  CHECK(!(encoder_options_.synchronizer && next_frame_is_keyframe_ && !force_keyframe))
      << "First frame from synchronizer should be a key frame.";
  const base::TimeDelta timestamp = frame->timestamp();
  video_encoder_->Encode(
      VideoEncoder::EncodeRequest{std::move(frame), timestamp,
                                  next_frame_is_keyframe_ || force_keyframe},
      base::BindPostTask(base::SequencedTaskRunner::GetCurrentDefault(),
                         base::BindOnce(&VideoEncoderFrameSink::OnEncoderStatus,
                                        weak_factory_.GetWeakPtr())));
  next_frame_is_keyframe_ = false;
}

void VideoEncoderFrameSink::OnEncoderStatus(media::EncoderStatus status) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  TRACE_EVENT0("event", "VideoEncoderFrameSink::OnEncoderStatus");
  --encodes_in_progress_;
  excess_frames_since_.reset();
  base::UmaHistogramBoolean("Orvo.Encoder.FailedFrames", !status.is_ok());
  if (status.is_ok())
    consecutive_encode_failures_ = 0;
  else
    HandleEncoderError(status);
}

void VideoEncoderFrameSink::HandleEncoderError(const media::EncoderStatus& status) {
  base::UmaHistogramExactLinear("Orvo.Encoder.FailedFrameErrors", static_cast<int>(status.code()),
                                18);
  LOG(ERROR) << "Failed to encode video frame: " << status.message();
  if (!on_error_)
    return;
  switch (status.code()) {
    case Codes::kEncoderFailedEncode:
      if (++consecutive_encode_failures_ > encoder_options_.max_consecutive_encode_failures)
        ReportError(EncoderError::kTooManyFailedEncodes);
      break;
    case Codes::kEncoderUnsupportedCodec:
      ReportError(EncoderError::kUnsupportedCodec);
      break;
    case Codes::kEncoderInitializationError:
    case Codes::kUnsupportedFrameFormat:
      ReportError(EncoderError::kInitializationFailed);
      break;
    case Codes::kEncoderHardwareDriverError:
      ReportError(EncoderError::kHardwareDriverError);
      break;
    case Codes::kEncoderIllegalState:
      ReportError(EncoderError::kBadState);
      break;
    default:
      break;
  }
}

void VideoEncoderFrameSink::OnVideoEncoderOutput(VideoEncoderOutputStatus status,
                                                 scoped_refptr<const VideoEncoderOutput> output,
                                                 scoped_refptr<FrameTracker> frame_tracker) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  TRACE_EVENT0("event", "VideoEncoderFrameSink::OnVideoEncoderOutput");
  CHECK(output) << "output";
  CHECK(frame_tracker) << "frame_tracker";
  frame_tracker->returned_from_encoder();
  base::UmaHistogramBoolean("Orvo.Encoder.SkippedFrames",
                            status == VideoEncoderOutputStatus::kEmptyFrame);
  if (status == VideoEncoderOutputStatus::kEmptyFrame) {
    frame_tracker->empty_frame_skipped();
    return;
  }
  if (IsShuttingDown())
    return;
  ValidateStrictMonotonicFrameDts(*output);
  encoder_options_.muxer->OnEncodedVideo(std::move(output), std::move(frame_tracker),
                                         encoder_options_.muxer_id);
}

void VideoEncoderFrameSink::ValidateStrictMonotonicFrameDts(const VideoEncoderOutput& output) {
  const base::TimeDelta effective = output.decode_timestamp.value_or(output.presentation_timestamp);
  if (last_effective_dts_ && *last_effective_dts_ >= effective) {
    const std::string message = base::StringPrintf(
        "Video Encoder generated frame with invalid, non monotonically increasing effective dts "
        "%lld vs %lld (was actual dts: %s, is actual dts: %s)",
        static_cast<long long>(last_effective_dts_->InMicroseconds()),
        static_cast<long long>(effective.InMicroseconds()), last_actual_dts_ ? "true" : "false",
        output.decode_timestamp ? "true" : "false");
    base::Value::Dict context;
    context.Set("error_message", message);
    context.Set("prev_frame_actual_dts", DtsText(last_actual_dts_));
    context.Set("prev_frame_effective_dts", DtsText(last_effective_dts_));
    context.Set("current_frame_pts", std::to_string(output.presentation_timestamp.InMicroseconds()));
    context.Set("current_frame_dts", DtsText(output.decode_timestamp));
    context.Set("encoder_options", encoder_options_.video_encoder_options.ToString());
    if (g_dts_violations.fetch_add(1) < kMaxDtsViolationReports) {
      crashpad::SendErrorReport(
          Error::Severity::kError,
          "Video Encoder generated frame with invalid, non monotonically increasing dts",
          base::Value(std::move(context)));
    }
  }
  last_actual_dts_ = output.decode_timestamp;
  last_effective_dts_ = effective;
}

void VideoEncoderFrameSink::FlushAndFinalize(base::OnceClosure done) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  TRACE_EVENT0("event", "VideoEncoderFrameSink::FlushAndFinalize");
  if (initialization_failed_ || !video_encoder_) {
    std::move(done).Run();
    return;
  }
  video_encoder_->Flush(base::BindOnce(&VideoEncoderFrameSink::OnVideoEncoderFlushed,
                                       weak_factory_.GetWeakPtr(), std::move(done)));
}

void VideoEncoderFrameSink::OnVideoEncoderFlushed(base::OnceClosure done,
                                                  media::EncoderStatus status) {
  if (!status.is_ok())
    LOG(ERROR) << "Could not flush remaining video frames: " << status.message();
  encoder_options_.muxer->Flush(encoder_options_.muxer_id);
  std::move(done).Run();
}

void VideoEncoderFrameSink::ChangeVideoOptions(const VideoEncoder::Options& options) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (!video_encoder_)
    return;
  video_encoder_->ChangeOptions(options, base::BindOnce([](media::EncoderStatus status) {
                                  if (!status.is_ok())
                                    LOG(WARNING) << "Video options were not changed: "
                                                 << status.message();
                                }));
}

void VideoEncoderFrameSink::TriggerSyntheticError() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  ReportError(EncoderError::kSyntheticError);
}

void VideoEncoderFrameSink::StopSynchronizedEncoding() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (!encoder_options_.synchronizer || !synchronizer_registered_)
    return;
  encoder_options_.synchronizer->UnregisterEncoderClient(encoder_options_.muxer_id.value());
  synchronizer_registered_ = false;
  registration_retries_ = 0;
}

void VideoEncoderFrameSink::StartSynchronizedEncoding() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  const int id = encoder_options_.muxer_id.value();
  if (synchronizer_registered_) {
    LOG(WARNING) << "Ignoring duplicate VideoEncoderSynchronizer registration for encoder client "
                 << id << ".";
    return;
  }
  if (IsShuttingDown())
    return;
  const VideoEncoder::Options& video = encoder_options_.video_encoder_options;
  if (encoder_options_.synchronizer->RegisterEncoderClient(
          id, encoder_options_.frame_sink, encoder_options_.frame_source_id,
          PreferenceFor(encoder_options_.encoder_type), video.frame_size, video.frame_interval)) {
    registration_retries_ = 0;
    synchronizer_registered_ = true;
    WaitForNextSynchronizedFrame();
  } else if (encoder_options_.synchronizer->HasRegisteredEncoderClient(id)) {
    RetryStartSynchronizedEncoding();
  } else {
    ReportError(EncoderError::kSynchronizerShutDown);
  }
}

void VideoEncoderFrameSink::RetryStartSynchronizedEncoding() {
  const int id = encoder_options_.muxer_id.value();
  if (registration_retries_ < kMaxRegistrationRetries) {
    ++registration_retries_;
    LOG(WARNING) << "Waiting to register encoder client " << id
                 << " with VideoEncoderSynchronizer; existing registration is still active.";
    base::SequencedTaskRunner::GetCurrentDefault()->PostDelayedTask(
        FROM_HERE,
        base::BindOnce(&VideoEncoderFrameSink::StartSynchronizedEncoding,
                       weak_factory_.GetWeakPtr()),
        kRegistrationRetryDelay);
    return;
  }
  LOG(ERROR) << "Timed out waiting to register encoder client " << id
             << " with VideoEncoderSynchronizer.";
  ReportError(EncoderError::kSynchronizerShutDown);
}

void VideoEncoderFrameSink::WaitForNextSynchronizedFrame() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  TRACE_EVENT0("event", "VideoEncoderFrameSink::WaitForNextSynchronizedFrame");
  if (WaitForNextSynchronizedFrameImpl()) {
    // One wait per task, so encoder callbacks and the owner's requests run
    // between two frames.
    base::SequencedTaskRunner::GetCurrentDefault()->PostTask(
        FROM_HERE, base::BindOnce(&VideoEncoderFrameSink::WaitForNextSynchronizedFrame,
                                  weak_factory_.GetWeakPtr()));
    return;
  }
  StopSynchronizedEncoding();
}

bool VideoEncoderFrameSink::WaitForNextSynchronizedFrameImpl() {
  if (initialization_failed_)
    return false;
  CHECK(encoder_options_.shutdown_interrupt.get()) << "encoder_options_.shutdown_interrupt.get()";
  if (IsShuttingDown())
    return false;
  bool shutdown = false;
  // Bounded by one frame interval so that a stop set meanwhile is seen even
  // when no frame comes.
  VideoEncoderSynchronizer::NextFrame next = encoder_options_.synchronizer->WaitForNextFrame(
      encoder_options_.muxer_id.value(), shutdown,
      std::max(encoder_options_.video_encoder_options.frame_interval, base::Milliseconds(1)));
  if (shutdown)
    return false;
  if (!next.frame)
    return true;
  next.frame->frame_tracker()->passed_to_video_encoder_frame_sink();
  EncodeVideoImpl(std::move(next.frame), next.key_frame);
  return true;
}

}  // namespace streamcore
