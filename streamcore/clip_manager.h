// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CLIP_MANAGER_H_
#define STREAMCORE_CLIP_MANAGER_H_

// The replay buffer of a clipper output: keeps the most recent stretch of
// encoded video and audio as key-frame groups (each opened by a key frame
// and holding everything that arrived until the next), and on request cuts
// the last N seconds, starting at a key frame, into a file written by a
// fresh FFmpegMuxer on a sequence of its own.
//
// Guarantees: the buffer always starts at a key frame and keeps every group
// that starts no earlier than one buffer length before the newest key frame
// (the newest group is never dropped). A clip starts at the earliest key
// frame inside the last duration + one key-frame interval. Each request's
// callback runs exactly once. Clip writes run one at a time in request
// order and finish even after the manager is gone.
//
// Threading: lives on one sequence (the output's muxer sequence); clips are
// written and old groups released on a private worker sequence.
// Ownership: groups are shared by reference between the two sequences;
// only the newest group changes, and a clip takes a copy of it.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/functional/callback.h"
#include "base/memory/ref_counted.h"
#include "base/memory/ref_counted_memory.h"
#include "base/memory/scoped_refptr.h"
#include "base/sequence_checker.h"
#include "base/task/sequenced_task_runner.h"
#include "base/time/time.h"
#include "media/base/audio_encoder.h"
#include "media/base/audio_parameters.h"
#include "streamcore/bitrate_estimator.h"
#include "streamcore/ffmpeg_muxer_options.h"
#include "streamcore/ffmpeg_stats.h"
#include "streamcore/muxer.h"

namespace streamcore {

class FrameTracker;

struct ClipInfo {
  class KeyframeGroup : public base::RefCountedThreadSafe<KeyframeGroup> {
   public:
    struct VideoItem {
      scoped_refptr<const VideoEncoderOutput> output;
      scoped_refptr<FrameTracker> tracker;
    };
    using Item = std::variant<VideoItem, scoped_refptr<const EncodedAudioBuffer>>;

    KeyframeGroup(base::TimeDelta timestamp, size_t reserve);
    // The copy shares the items, not the audio configuration.
    scoped_refptr<KeyframeGroup> Copy() const;
    void Insert(Item item);

    base::TimeDelta timestamp;
    scoped_refptr<base::RefCountedBytes> audio_extradata;
    std::vector<Item> items;
    int64_t bytes = 0;

   private:
    friend class base::RefCountedThreadSafe<KeyframeGroup>;
    ~KeyframeGroup();
  };

  std::vector<scoped_refptr<KeyframeGroup>> groups;  // Oldest first.
};

class ClipManager : public Muxer {
 public:
  enum class ResultCode : int {
    kSuccess = 0,
    kClipInvalidProtocol = 1,
    kClipFinalFlushFailed = 2,
    kClipStoredIOError = 3,
    kClipConnectionClosed = 4,
    kClipWriteFailed = 5,
    kClipOpenFailed = 6,
    kClipWriteHeaderFailed = 7,
    kNoFrames = 8,
  };
  using ResultCallback = base::OnceCallback<void(ResultCode)>;
  using StatsCallback = base::RepeatingCallback<void(const StreamStats&)>;

  // A key-frame interval or buffer length of zero or less counts as one
  // frame interval (nothing is divided by zero).
  ClipManager(base::TimeDelta buffer_length,
              base::TimeDelta frame_interval,
              base::TimeDelta key_frame_interval,
              base::TimeDelta min_stats_interval,
              StatsCallback stats_callback);
  ClipManager(const ClipManager&) = delete;
  ClipManager& operator=(const ClipManager&) = delete;
  ~ClipManager() override;

  void OnEncodedVideo(scoped_refptr<const VideoEncoderOutput> output,
                      scoped_refptr<FrameTracker> frame_tracker,
                      IdType<Muxer> track) override;
  void OnEncodedAudio(scoped_refptr<const EncodedAudioBuffer> buffer,
                      IdType<Muxer> track) override;
  // The buffer is never flushed.
  void Flush(std::optional<IdType<Muxer>>) override {}

  void CreateClip(base::TimeDelta duration,
                  VideoFormat format,
                  std::vector<AudioTrackSettings> audio_tracks,
                  std::string path,
                  ResultCallback callback);

 private:
  void NextKeyframe(base::TimeDelta timestamp);
  void CullStaleFrames(base::TimeDelta cut_off);
  void UpdateStreamStats(bool force);
  int64_t BufferedBytes() const;

  const base::TimeDelta buffer_length_;
  const base::TimeDelta frame_interval_;
  const base::TimeDelta key_frame_interval_;
  const uint16_t frames_per_group_;
  const base::TimeTicks creation_time_;
  const base::TimeDelta min_stats_interval_;
  StreamStats stats_;
  BitrateEstimator audio_bitrate_estimator_;
  BitrateEstimator video_bitrate_estimator_;
  const StatsCallback stats_callback_;
  std::deque<scoped_refptr<ClipInfo::KeyframeGroup>> groups_;
  int64_t closed_groups_bytes_ = 0;
  base::TimeDelta latest_video_timestamp_;
  std::optional<media::AudioParameters> audio_params_;
  std::optional<int32_t> expected_source_encoder_id_;
  const scoped_refptr<base::SequencedTaskRunner> write_task_runner_;
  SEQUENCE_CHECKER(sequence_checker_);
};

}  // namespace streamcore

#endif  // STREAMCORE_CLIP_MANAGER_H_
