// Copyright Orvo Studio authors.
#ifndef STREAMCORE_VIDEO_ENCODER_FRAME_SINK_H_
#define STREAMCORE_VIDEO_ENCODER_FRAME_SINK_H_

// Connects the rendered program to one video encoder. Each running video
// encoder owns one sink, on that encoder's own thread. The sink receives
// frames of one canvas, directly from the capturable frame sink or, when
// several encoders must align their key frames, through a synchroniser;
// in the direct mode it keeps at most one pending frame and encodes it on
// a metronome of its own at the encoder's frame rate (repeating the last
// frame when rendering is slow, dropping frames when it is fast), stamped
// with the time since the first frame. The first encoded frame is a key
// frame. Packets go to one muxer under the sink's identifier; the sink
// checks their decode timestamps rise, limits the encodes in flight,
// notices an encoder that stopped completing work, maps failures to a few
// error kinds and reports the first error once. At the end it flushes the
// encoder and then the muxer.
//
// Guarantees: `on_error` runs at most once. A kind with no encoder here, a
// missing frame sink or a failed initialisation reports
// kInitializationFailed and nothing is ever asked of a missing encoder.
// Once the owner sets `shutdown_interrupt`, nothing more is encoded or
// forwarded, and a synchronised sink stops waiting for frames within one
// frame interval.
//
// Threading: created, used and destroyed on the encoder's sequence, except
// OnFrameReady(), which runs on the rendering thread under the capturable
// frame sink's lock and only posts. Every callback the sink hands out holds
// a weak pointer. In the synchronised mode the sink's thread blocks inside
// the synchroniser between frames, one wait per task.
// Ownership: owned by its encoder model; borrows `muxer`, which outlives it;
// holds the capturable frame sink and the synchroniser.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "base/functional/callback.h"
#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/memory/weak_ptr.h"
#include "base/sequence_checker.h"
#include "base/synchronization/atomic_flag.h"
#include "base/task/sequenced_task_runner.h"
#include "base/time/time.h"
#include "base/timer/metronome_timer.h"
#include "streamcore/capturable_frame_sink.h"
#include "streamcore/frame_source_id.h"
#include "streamcore/muxer.h"
#include "streamcore/video_encoder.h"
#include "streamcore/video_encoder_synchronizer.h"

namespace streamcore {

class VideoEncoderFrameSink : public CapturableFrameSink::Client {
 public:
  enum class EncoderError : int32_t {
    kTooManyFailedEncodes = 0,
    kEncodeTimedOut = 1,
    kInitializationFailed = 2,
    kSynchronizerShutDown = 3,
    kHardwareDriverError = 4,
    kBadState = 5,
    kUnsupportedCodec = 6,
    kSyntheticError = 7,
  };

  struct Options {
    Options();
    Options(Options&&);
    Options& operator=(Options&&);
    ~Options();

    scoped_refptr<CapturableFrameSink> frame_sink;
    FrameSourceID frame_source_id;
    scoped_refptr<VideoEncoderSynchronizer> synchronizer;  // May be null.
    VideoEncoder::Options video_encoder_options;
    media::VideoCodec video_codec = media::VideoCodec::kH264;
    VideoEncoder::EncoderType encoder_type = VideoEncoder::EncoderType::kX264;
    uint64_t max_encodes_in_progress = 11;
    base::TimeDelta excess_frames_timeout = base::Seconds(10);
    uint64_t max_consecutive_encode_failures = 120;
    Muxer* muxer = nullptr;  // Not owned; outlives the sink.
    IdType<Muxer> muxer_id;
    base::OnceClosure on_initialized;
    base::OnceCallback<void(EncoderError)> on_error;
    scoped_refptr<base::RefCountedData<base::AtomicFlag>> shutdown_interrupt;

    void dump() const;
  };

  static constexpr size_t kFrameQueueSize = 1;
  // Registration attempts while an older registration of the id is active.
  static constexpr uint64_t kMaxRegistrationRetries = 50;
  static constexpr base::TimeDelta kRegistrationRetryDelay = base::Milliseconds(100);

  explicit VideoEncoderFrameSink(Options options);
  VideoEncoderFrameSink(const VideoEncoderFrameSink&) = delete;
  VideoEncoderFrameSink& operator=(const VideoEncoderFrameSink&) = delete;
  ~VideoEncoderFrameSink() override;

  void Initialize(scoped_refptr<base::SequencedTaskRunner> task_runner);
  void OnFrameReady(scoped_refptr<TrackedVideoFrame> frame) override;
  void FlushAndFinalize(base::OnceClosure done);
  void ChangeVideoOptions(const VideoEncoder::Options& options);
  void TriggerSyntheticError();
  void StopSynchronizedEncoding();
  VideoEncoder* Encoder() const { return video_encoder_.get(); }

  uint64_t skipped_frames() const { return skipped_frames_; }
  uint64_t received_frames() const { return received_frames_; }

 private:
  void EncodeVideo(scoped_refptr<TrackedVideoFrame> frame);
  bool ReadyToEncode();
  void StartFrameDriver();
  void AddLatestFrame(scoped_refptr<TrackedVideoFrame> frame);
  scoped_refptr<TrackedVideoFrame> GetNextFrameForEncoding();
  void EncodeNextVideoFrame();
  void EncodeVideoImpl(scoped_refptr<TrackedVideoFrame> frame, bool force_keyframe);
  void OnEncoderStatus(media::EncoderStatus status);
  void HandleEncoderError(const media::EncoderStatus& status);
  void OnInitializeStatus(media::EncoderStatus status);
  void OnVideoEncoderOutput(VideoEncoderOutputStatus status,
                            scoped_refptr<const VideoEncoderOutput> output,
                            scoped_refptr<FrameTracker> frame_tracker);
  void ValidateStrictMonotonicFrameDts(const VideoEncoderOutput& output);
  void OnVideoEncoderFlushed(base::OnceClosure done, media::EncoderStatus status);
  void StartSynchronizedEncoding();
  void RetryStartSynchronizedEncoding();
  void WaitForNextSynchronizedFrame();
  bool WaitForNextSynchronizedFrameImpl();
  void ReportError(EncoderError error);
  bool IsShuttingDown() const;

  // Taken out of the options first: they are used up once, while the options
  // stay as given.
  base::OnceClosure on_initialized_;
  base::OnceCallback<void(EncoderError)> on_error_;
  const Options encoder_options_;
  std::unique_ptr<VideoEncoder> video_encoder_;
  base::RepeatingCallback<void(scoped_refptr<TrackedVideoFrame>)> encode_video_callback_;
  std::deque<scoped_refptr<TrackedVideoFrame>> pending_video_frames_;
  uint64_t pending_frame_reuses_ = 0;
  uint64_t skipped_frames_ = 0;
  uint64_t received_frames_ = 0;
  uint64_t excess_frames_ticks_ = 0;
  base::TimeTicks first_frame_time_;
  base::TimeTicks last_encode_time_;
  uint64_t encodes_in_progress_ = 0;
  uint64_t consecutive_encode_failures_ = 0;
  std::optional<base::TimeTicks> excess_frames_since_;
  std::optional<base::TimeDelta> last_actual_dts_;
  std::optional<base::TimeDelta> last_effective_dts_;
  bool next_frame_is_keyframe_ = true;
  bool initialization_failed_ = false;
  base::MetronomeTimer frame_driver_;
  bool synchronizer_registered_ = false;
  uint64_t registration_retries_ = 0;
  SEQUENCE_CHECKER(sequence_checker_);
  base::WeakPtrFactory<VideoEncoderFrameSink> weak_factory_{this};
};

}  // namespace streamcore

#endif  // STREAMCORE_VIDEO_ENCODER_FRAME_SINK_H_
