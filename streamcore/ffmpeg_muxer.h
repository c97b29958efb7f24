// Copyright Orvo Studio authors.
#ifndef STREAMCORE_FFMPEG_MUXER_H_
#define STREAMCORE_FFMPEG_MUXER_H_

// Writes encoded video and AAC audio tracks through libavformat into one
// container (FLV, Matroska, MOV, MP4) at one destination: a file path or an
// RTMP/RTMPS URL. Container streams are made from each track's first packet
// (the codec configuration arrives with it); the start of all tracks is
// aligned on a common video key frame; packets are written in decode-time
// order with decode times made monotonic. Failures are states reported
// through the statistics callback, never exceptions.
//
// Guarantees:
// - Construction opens the destination (for RTMP: connects and publishes)
//   and reports kInitializing, then kOpened or kError.
// - Only rtmp, rtmps and file destinations are opened (protocol whitelist);
//   RTMPS verifies the server against the system CA file.
// - The stream key never reaches a log: it is masked in FFmpeg's log while
//   the muxer lives, and our own lines show the filtered address.
// - A blocked connect or write gives up as soon as the shutdown oracle
//   reports shutdown or Interrupt() is called.
// - MP4 and MOV are written fragmented at each key frame, so a recording cut
//   short (the process killed) stays readable up to its last fragment.
//
// Threading: constructed, fed and destroyed on one sequence that may block
// (network and file I/O); Interrupt() from any thread; the statistics
// callback runs synchronously on that sequence.
// Ownership: owns the format context and the queued packets (shared with
// the encoders' outputs, never copied).

#include <atomic>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/functional/callback.h"
#include "base/memory/ref_counted_memory.h"
#include "base/memory/scoped_refptr.h"
#include "base/sequence_checker.h"
#include "base/time/time.h"
#include "base/unguessable_token.h"
#include "media/base/video_codecs.h"
#include "streamcore/bitrate_estimator.h"
#include "streamcore/capture/shutdown_oracle.h"
#include "streamcore/ffmpeg_muxer_options.h"
#include "streamcore/ffmpeg_stats.h"
#include "streamcore/ffmpeg_timing_logger.h"
#include "streamcore/muxer.h"

struct AVDictionary;
struct AVFormatContext;
struct AVPacket;
struct AVStream;

namespace streamcore {

class FrameTracker;

namespace internal {
// Sets "rtmp_coalesce_writes" when `enabled` and `url` is an RTMP address.
void SetFFmpegRTMPWriteCoalescingOption(AVDictionary** dictionary,
                                        const std::string& url,
                                        bool enabled);
}  // namespace internal

class FFmpegMuxer : public Muxer {
 public:
  using StatsCallback = base::RepeatingCallback<void(const StreamStats&)>;
  static constexpr base::TimeDelta kDefaultMinStatsUpdateInterval = base::Milliseconds(250);

  FFmpegMuxer(VideoFormat format,
              std::vector<VideoTrackSettings> video_tracks,
              std::vector<AudioTrackSettings> audio_tracks,
              std::string url,
              StatsCallback stats_callback,
              ShutdownOracle shutdown_oracle,
              base::TimeDelta min_stats_update_interval = kDefaultMinStatsUpdateInterval,
              std::string name = "unspecified",
              FFmpegMuxerOptions options = {});
  FFmpegMuxer(const FFmpegMuxer&) = delete;
  FFmpegMuxer& operator=(const FFmpegMuxer&) = delete;
  ~FFmpegMuxer() override;

  void OnEncodedVideo(scoped_refptr<const VideoEncoderOutput> packet,
                      scoped_refptr<FrameTracker> frame_tracker,
                      IdType<Muxer> track) override;
  void OnEncodedAudio(scoped_refptr<const EncodedAudioBuffer> packet,
                      IdType<Muxer> track) override;
  // Writes everything that can be written and flushes libavformat's
  // interleaving queue; only while streaming. The track is ignored.
  void Flush(std::optional<IdType<Muxer>> track) override;

  // Any thread: abandons blocking network I/O from now on.
  void Interrupt();

  StreamState state() const { return state_; }
  size_t AudioQueueDepth() const;
  size_t VideoQueueDepth() const;
  int64_t AVIOBufferBytes() const;

 private:
  struct EncodedFrame {
    scoped_refptr<FrameTracker> frame_tracker;  // Video only.
    scoped_refptr<base::RefCountedBytes> data;
    base::TimeTicks pre_encode_timestamp;
    base::TimeDelta encoder_produced_pts;
    base::TimeDelta encoder_produced_dts;
    bool is_keyframe = false;
  };
  struct StartTimestamps {
    base::TimeDelta first_presentation_time;
    base::TimeTicks first_pre_encode_time;
  };
  struct TrackStream {
    bool is_video = false;
    int track = 0;
    AVStream* stream = nullptr;
    std::deque<EncodedFrame> frames;
    int32_t source_encoder_id = 0;
    std::optional<StartTimestamps> start;
    std::optional<int64_t> prev_dts;  // Written, in the stream's time base.
    base::TimeDelta prev_encoder_dts;
    int invalid_dts_count = 0;
  };

  void Open();
  bool InitFormatContext();
  int WriteFrame(AVPacket* packet);
  // An event of this muxer with its queue depths; nothing when unregistered.
  void RecordTimingEvent(FFmpegTimingEvent event) const;
  void SetStateAndNotify(StreamState state,
                         std::optional<StreamStats::ErrorType> error = std::nullopt);
  bool TryFetchStats(StreamStats* stats);
  static int InterruptCallback(void* opaque);

  void AddVideoTrack(const VideoEncoderOutput& packet, int track);
  void AddAudioTrack(const EncodedAudioBuffer& packet, int track);
  bool InitializeVideoStreamTimeStamps();
  void UpdateAllInitialized();
  bool PartiallyFlushQueues();
  bool FlushNextFrame();
  int64_t EnsurePacketDTSIsMonotonic(TrackStream& track, int64_t dts, const EncodedFrame& frame);
  void FlushQueues();
  bool AllTracksStarted() const;
  bool HasAVFramesToFlush() const;

  const std::string url_;
  const VideoFormat format_;
  const std::vector<VideoTrackSettings> video_track_settings_;
  const std::vector<AudioTrackSettings> audio_track_settings_;
  const StatsCallback stats_callback_;
  const ShutdownOracle shutdown_oracle_;
  const base::TimeDelta min_stats_update_interval_;
  const std::string name_;
  const bool rtmp_write_coalescing_;
  // The address for our own log lines: the key filtered for RTMP.
  std::string log_url_;
  std::string stream_key_;

  AVFormatContext* format_context_ = nullptr;
  std::vector<AVStream*> uninitialized_av_streams_;
  bool header_written_ = false;
  bool avio_opened_ = false;
  StreamState state_ = StreamState::kUninitialized;
  StreamStats stats_;
  std::unique_ptr<StreamStatsSource> stats_source_;
  RTMPConnectionInfo rtmp_connection_;
  std::optional<base::UnguessableToken> redacted_key_token_;
  std::atomic<bool> interrupt_flag_{false};
  // Non-zero while the timing log runs, for RTMP destinations.
  uint32_t timing_muxer_id_ = 0;

  std::vector<std::optional<TrackStream>> video_streams_;
  std::vector<std::optional<TrackStream>> audio_streams_;
  bool all_audio_streams_created_ = false;
  bool all_video_streams_created_ = false;
  bool all_video_streams_initialized_ = false;
  bool all_av_streams_created_ = false;
  bool all_av_streams_initialized_ = false;
  base::TimeDelta audio_frame_duration_;
  base::TimeDelta video_frame_duration_;
  BitrateEstimator audio_bitrate_estimator_;
  BitrateEstimator video_bitrate_estimator_;
  int64_t video_frames_dropped_on_shutdown_ = 0;
  int64_t audio_frames_dropped_on_shutdown_ = 0;

  SEQUENCE_CHECKER(sequence_checker_);
};

}  // namespace streamcore

#endif  // STREAMCORE_FFMPEG_MUXER_H_
