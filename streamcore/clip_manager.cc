// Copyright Orvo Studio authors.
#include "streamcore/clip_manager.h"

#include <algorithm>
#include <limits>

#include "base/check.h"
#include "base/check_op.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/metrics/histogram_functions.h"
#include "base/task/thread_pool.h"
#include "base/trace_event/trace_event.h"
#include "streamcore/aac_encoder.h"
#include "streamcore/capture/shutdown_source.h"
#include "streamcore/ffmpeg_muxer.h"
#include "streamcore/frame_tracker.h"
#include "streamcore/video_encoder.h"

namespace streamcore {

namespace {

// Per stored item, besides its bytes.
constexpr int64_t kItemOverhead = 8;

base::TimeDelta VideoTime(const VideoEncoderOutput& output) {
  return output.decode_timestamp.value_or(output.presentation_timestamp);
}

void WriteClipTask(ClipInfo clip,
                   VideoFormat format,
                   std::vector<Muxer::AudioTrackSettings> audio_tracks,
                   std::string path,
                   ClipManager::ResultCallback callback) {
  ShutdownSource shutdown;
  StreamStats last;
  auto muxer = std::make_unique<FFmpegMuxer>(
      format, std::vector<Muxer::VideoTrackSettings>{{"main"}}, std::move(audio_tracks),
      std::move(path),
      base::BindRepeating([](StreamStats* last, const StreamStats& stats) { *last = stats; },
                          base::Unretained(&last)),
      shutdown.GetOracle());
  const auto track = IdType<Muxer>::FromUnsafeValue(0);
  auto failed = [&] { return last.state == StreamState::kError; };
  auto error_code = [&] {
    return static_cast<ClipManager::ResultCode>(
        static_cast<int>(last.error_type.value_or(StreamStats::ErrorType::kWriteFailed)) + 1);
  };
  for (const auto& group : clip.groups) {
    for (const ClipInfo::KeyframeGroup::Item& item : group->items) {
      if (failed()) {
        // Read before the muxer goes: its last record is a reset kStopped.
        const ClipManager::ResultCode code = error_code();
        muxer.reset();
        std::move(callback).Run(code);
        return;
      }
      if (const auto* video = std::get_if<ClipInfo::KeyframeGroup::VideoItem>(&item))
        muxer->OnEncodedVideo(video->output, video->tracker->fork(), track);
      else
        muxer->OnEncodedAudio(std::get<scoped_refptr<const EncodedAudioBuffer>>(item), track);
    }
  }
  muxer->Flush(std::nullopt);
  const bool error = failed();
  const ClipManager::ResultCode code = error ? error_code() : ClipManager::ResultCode::kSuccess;
  muxer.reset();
  std::move(callback).Run(code);
}

}  // namespace

ClipInfo::KeyframeGroup::KeyframeGroup(base::TimeDelta timestamp, size_t reserve)
    : timestamp(timestamp) {
  items.reserve(reserve);
}

ClipInfo::KeyframeGroup::~KeyframeGroup() = default;

scoped_refptr<ClipInfo::KeyframeGroup> ClipInfo::KeyframeGroup::Copy() const {
  const base::TimeTicks start = base::TimeTicks::Now();
  auto copy = base::MakeRefCounted<KeyframeGroup>(timestamp, 0);
  copy->items = items;
  copy->bytes = bytes;
  base::UmaHistogramCustomMicrosecondsTimes("streamcore.ClipManager.CopyFrameQueueMicros",
                                            base::TimeTicks::Now() - start,
                                            base::Microseconds(1), base::Seconds(1), 50);
  return copy;
}

void ClipInfo::KeyframeGroup::Insert(Item item) {
  bytes += kItemOverhead;
  if (const auto* video = std::get_if<VideoItem>(&item)) {
    bytes += static_cast<int64_t>(video->output->data->size());
    if (video->output->key_frame && video->output->extra_data)
      bytes += static_cast<int64_t>(video->output->extra_data->size());
  } else {
    const auto& audio = std::get<scoped_refptr<const EncodedAudioBuffer>>(item);
    bytes += static_cast<int64_t>(audio->data->size());
    if (audio->extra_data)
      bytes += static_cast<int64_t>(audio->extra_data->size());
  }
  items.push_back(std::move(item));
}

ClipManager::ClipManager(base::TimeDelta buffer_length,
                         base::TimeDelta frame_interval,
                         base::TimeDelta key_frame_interval,
                         base::TimeDelta min_stats_interval,
                         StatsCallback stats_callback)
    : buffer_length_(buffer_length.is_positive() ? buffer_length : frame_interval),
      frame_interval_(frame_interval),
      key_frame_interval_(key_frame_interval.is_positive() ? key_frame_interval
                                                           : frame_interval),
      frames_per_group_(static_cast<uint16_t>(std::clamp<int64_t>(
          frame_interval.is_positive() ? key_frame_interval_ / frame_interval : 1,
          1,
          std::numeric_limits<uint16_t>::max()))),
      creation_time_(base::TimeTicks::Now()),
      min_stats_interval_(min_stats_interval),
      stats_callback_(std::move(stats_callback)),
      write_task_runner_(base::ThreadPool::CreateSequencedTaskRunner(
          {base::TaskPriority::BEST_EFFORT, base::MayBlock(),
           base::TaskShutdownBehavior::BLOCK_SHUTDOWN})) {
  stats_.Reset();
  stats_.state = StreamState::kInitializing;
  UpdateStreamStats(/*force=*/true);
  stats_.state = StreamState::kOpened;
  UpdateStreamStats(/*force=*/true);
}

ClipManager::~ClipManager() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  stats_.state = StreamState::kStopped;
  UpdateStreamStats(/*force=*/true);
  // Frame data is freed off this sequence, after any queued clip write.
  write_task_runner_->PostTask(
      FROM_HERE, base::BindOnce([](std::deque<scoped_refptr<ClipInfo::KeyframeGroup>>) {},
                                std::move(groups_)));
}

void ClipManager::OnEncodedVideo(scoped_refptr<const VideoEncoderOutput> output,
                                 scoped_refptr<FrameTracker> frame_tracker,
                                 IdType<Muxer> track) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  TRACE_EVENT0("event", "ClipManager::OnEncodedVideo");
  CHECK(output);
  CHECK(frame_tracker);
  if (track.value() != 0)
    return;
  if (!expected_source_encoder_id_)
    expected_source_encoder_id_ = output->source_encoder_id;
  CHECK_EQ(*expected_source_encoder_id_, output->source_encoder_id);
  if (groups_.empty() && !output->key_frame)
    return;
  if (!output->data)
    return;
  latest_video_timestamp_ = VideoTime(*output);
  if (output->key_frame) {
    NextKeyframe(latest_video_timestamp_);
    CullStaleFrames(latest_video_timestamp_ - buffer_length_);
  }
  video_bitrate_estimator_.Update(base::TimeTicks::Now(),
                                  static_cast<int64_t>(output->data->size()));
  frame_tracker->enqueued_for_muxing();
  groups_.back()->Insert(
      ClipInfo::KeyframeGroup::VideoItem{std::move(output), std::move(frame_tracker)});
  UpdateStreamStats(/*force=*/false);
}

void ClipManager::OnEncodedAudio(scoped_refptr<const EncodedAudioBuffer> buffer,
                                 IdType<Muxer> track) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  TRACE_EVENT0("event", "ClipManager::OnEncodedAudio");
  CHECK(buffer);
  if (track.value() != 0)
    return;
  if (!audio_params_)
    audio_params_ = buffer->params;
  if (groups_.empty() || !buffer->data)
    return;
  CHECK(buffer->extra_data) << "Every AAC buffer carries its configuration.";
  audio_bitrate_estimator_.Update(base::TimeTicks::Now(),
                                  static_cast<int64_t>(buffer->data->size()));
  groups_.back()->audio_extradata = buffer->extra_data;
  groups_.back()->Insert(std::move(buffer));
  UpdateStreamStats(/*force=*/false);
}

void ClipManager::NextKeyframe(base::TimeDelta timestamp) {
  if (!groups_.empty())
    closed_groups_bytes_ += groups_.back()->bytes;
  groups_.push_back(base::MakeRefCounted<ClipInfo::KeyframeGroup>(timestamp, frames_per_group_));
}

void ClipManager::CullStaleFrames(base::TimeDelta cut_off) {
  const auto first_kept = std::lower_bound(
      groups_.begin(), groups_.end(), cut_off,
      [](const scoped_refptr<ClipInfo::KeyframeGroup>& group, base::TimeDelta cut_off) {
        return group->timestamp < cut_off;
      });
  // The newest group always stays.
  const auto end = std::min(first_kept, groups_.end() - 1);
  if (end == groups_.begin())
    return;
  std::vector<scoped_refptr<ClipInfo::KeyframeGroup>> stale;
  for (auto it = groups_.begin(); it != end; ++it) {
    closed_groups_bytes_ -= (*it)->bytes;
    stale.push_back(std::move(*it));
  }
  groups_.erase(groups_.begin(), end);
  write_task_runner_->PostTask(
      FROM_HERE, base::BindOnce([](std::vector<scoped_refptr<ClipInfo::KeyframeGroup>>) {},
                                std::move(stale)));
}

int64_t ClipManager::BufferedBytes() const {
  return groups_.empty() ? 0 : closed_groups_bytes_ + groups_.back()->bytes;
}

void ClipManager::UpdateStreamStats(bool force) {
  const base::TimeTicks now = base::TimeTicks::Now();
  if (!force && now - stats_.last_update < min_stats_interval_)
    return;
  stats_.uptime = (now - creation_time_).InSecondsF();
  stats_.buffer_usage =
      groups_.empty() ? 0
                      : (latest_video_timestamp_ - groups_.front()->timestamp) / buffer_length_;
  stats_.bytes_buffered = BufferedBytes();
  stats_.buffer_size = BufferedBytes();
  stats_.audio_bitrate = audio_bitrate_estimator_.bitrate().value_or(0);
  stats_.video_bitrate = video_bitrate_estimator_.bitrate().value_or(0);
  stats_.last_update = now;
  if (stats_callback_)
    stats_callback_.Run(stats_);
}

void ClipManager::CreateClip(base::TimeDelta duration,
                             VideoFormat format,
                             std::vector<AudioTrackSettings> audio_tracks,
                             std::string path,
                             ResultCallback callback) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  TRACE_EVENT1("event", "ClipManager::CreateClip", "duration", duration.InSecondsF());
  const base::TimeTicks start = base::TimeTicks::Now();
  if (groups_.empty() || !expected_source_encoder_id_ || !audio_params_) {
    std::move(callback).Run(ResultCode::kNoFrames);
    return;
  }
  const base::TimeDelta threshold = latest_video_timestamp_ - (duration + key_frame_interval_);
  const auto first = std::lower_bound(
      groups_.begin(), groups_.end(), threshold,
      [](const scoped_refptr<ClipInfo::KeyframeGroup>& group, base::TimeDelta threshold) {
        return group->timestamp < threshold;
      });
  if (first == groups_.end()) {
    std::move(callback).Run(ResultCode::kNoFrames);
    return;
  }
  ClipInfo clip;
  clip.groups.assign(first, groups_.end());
  LOG(INFO) << "Clip Requested: " << duration.InSecondsF()
            << " Actual: " << (latest_video_timestamp_ - clip.groups.front()->timestamp).InSecondsF();
  // The newest group keeps growing here while the writer reads the copy.
  clip.groups.back() = clip.groups.back()->Copy();
  for (const auto& group : clip.groups) {
    stats_.bytes_sent = group->bytes > std::numeric_limits<int64_t>::max() - stats_.bytes_sent
                            ? std::numeric_limits<int64_t>::max()
                            : stats_.bytes_sent + group->bytes;
  }
  write_task_runner_->PostTask(
      FROM_HERE, base::BindOnce(&WriteClipTask, std::move(clip), format, std::move(audio_tracks),
                                std::move(path), std::move(callback)));
  base::UmaHistogramCustomMicrosecondsTimes("streamcore.ClipManager.GenerateClipMicros",
                                            base::TimeTicks::Now() - start,
                                            base::Microseconds(1), base::Seconds(1), 50);
}

}  // namespace streamcore
