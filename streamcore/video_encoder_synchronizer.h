// Copyright Orvo Studio authors.
#ifndef STREAMCORE_VIDEO_ENCODER_SYNCHRONIZER_H_
#define STREAMCORE_VIDEO_ENCODER_SYNCHRONIZER_H_

// Makes several video encoders of one canvas (the renditions of one
// destination) encode frames of the same instants and start their groups
// of pictures at the same frame. Each encoder frame sink registers as an
// encoder client; on its first wait the synchroniser attaches a frame-sink
// client of its own for it to the capturable frame sink, queues what it
// receives and releases frames in blocks:
// - a block is, for each client, its oldest queued frame, all with one
//   timestamp; it is released when some client receives a newer frame;
// - a block is a key-frame block when every client has its frame in it and
//   the key-frame interval has passed since the last one, or a client has
//   joined since; every encoder then makes that frame a key frame;
// - a client discards ordinary blocks until its first key-frame block.
// The encoder threads block until their next frame; the rendering thread,
// after releasing a block, waits until every client of it took its frame.
//
// Guarantees beyond the blocks: Shutdown() wakes every waiting thread at
// once. A rendering-thread wait ends after kMaxWaitForFramesConsumed even
// if an encoder is stuck: the clients that did not take their frame fall
// out of the blocks (their queued frames are dropped as skipped) and rejoin,
// with a key-frame block for everyone, when they next wait. An encoder
// thread's wait ends after the time it asks for, so its sequence can run
// other tasks (its own stop) between frames.
//
// Threading: the rendering thread runs the frame-sink clients' OnFrameReady
// and OnFrameAvailable, holding the capturable frame sink's lock; each
// encoder thread registers, waits and unregisters its own client; the owner
// creates, shuts down and drops references. Lock order: the capturable
// frame sink's lock, then `lock_`, then a client's own lock; the
// synchroniser never calls the capturable frame sink while holding `lock_`.
// Ownership: reference counted (its creator, the tracks that share it, the
// options of every sink that uses it). Sinks unregister before they drop
// their reference.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>

#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/synchronization/lock.h"
#include "base/synchronization/waitable_event.h"
#include "base/time/time.h"
#include "base/unguessable_token.h"
#include "streamcore/capturable_frame_sink.h"
#include "streamcore/frame_source_id.h"
#include "streamcore/frame_tracker.h"
#include "ui/gfx/geometry/size.h"

namespace streamcore {

class VideoEncoderSynchronizer : public base::RefCountedThreadSafe<VideoEncoderSynchronizer> {
 public:
  // How long the rendering thread waits for a released block to be taken.
  static constexpr base::TimeDelta kMaxWaitForFramesConsumed = base::Seconds(2);

  class StateGuard {
   public:
    enum class State { kWaitingForFirstRegistration = 0, kActive = 1, kShutdown = 2 };
    State Get() const { return state_; }
    bool Is(State state) const { return state_ == state; }
    void CheckIs(State state) const;
    void Set(State state) { state_ = state; }
    const char* GetAsString() const { return ToString(state_); }
    static const char* ToString(State state);

   private:
    State state_ = State::kWaitingForFirstRegistration;
  };

  class SynchronizedFrameSinkClient : public CapturableFrameSink::Client {
   public:
    SynchronizedFrameSinkClient(int encoder_client_id, VideoEncoderSynchronizer* synchronizer);
    ~SynchronizedFrameSinkClient() override;

    void OnFrameReady(scoped_refptr<TrackedVideoFrame> frame) override;
    scoped_refptr<TrackedVideoFrame> DequeFrame();
    // The timestamp of the oldest queued frame, if any.
    std::optional<base::TimeDelta> OldestTimestamp();
    // Drops every queued frame as skipped.
    void DropFrames();

   private:
    const int encoder_client_id_;
    VideoEncoderSynchronizer* const synchronizer_;  // Owns this.
    base::Lock lock_;
    std::deque<scoped_refptr<TrackedVideoFrame>> frames_;  // Guarded by `lock_`.
  };

  struct NextFrame {
    scoped_refptr<TrackedVideoFrame> frame;
    bool key_frame = false;
  };

  static scoped_refptr<VideoEncoderSynchronizer> Create(base::TimeDelta keyframe_interval,
                                                        bool shutdown_on_destruction);

  const base::UnguessableToken& Id() const { return id_; }
  void Shutdown();

  bool RegisterEncoderClient(int encoder_client_id, scoped_refptr<CapturableFrameSink> frame_sink,
                             FrameSourceID source, CapturableFrameSink::MemoryPreference preference,
                             gfx::Size size, std::optional<base::TimeDelta> frame_interval);
  bool HasRegisteredEncoderClient(int encoder_client_id) const;
  void UnregisterEncoderClient(int encoder_client_id);

  // Blocks until the client's next frame, shutdown (`shutdown` true), or
  // `max_wait` has passed (no frame, `shutdown` false).
  NextFrame WaitForNextFrame(int encoder_client_id, bool& shutdown,
                             std::optional<base::TimeDelta> max_wait = std::nullopt);

  // Called by the synchroniser's own frame-sink clients only.
  bool OnFrameAvailable(int encoder_client_id, base::TimeDelta timestamp);

 private:
  friend class base::RefCountedThreadSafe<VideoEncoderSynchronizer>;

  struct EncoderClientState {
    int encoder_client_id;
    FrameSourceID frame_source_id;
    CapturableFrameSink::MemoryPreference memory_preference;
    gfx::Size frame_size;
    std::optional<base::TimeDelta> min_frame_interval;
    scoped_refptr<CapturableFrameSink> frame_sink;
    std::unique_ptr<SynchronizedFrameSinkClient> frame_sink_client;
    bool attached = false;
    bool unregistered = false;
    bool gop_started = false;
    bool frame_pending = false;
    bool next_frame_is_keyframe = false;
    // Fell out of the blocks after keeping the renderer waiting too long.
    bool lagging = false;
    std::unique_ptr<base::WaitableEvent> frame_ready_event;
  };

  VideoEncoderSynchronizer(base::TimeDelta keyframe_interval, bool shutdown_on_destruction);
  ~VideoEncoderSynchronizer();

  // Lock held.
  EncoderClientState& CheckedClient(int encoder_client_id);
  void ShutdownLocked();
  void ReleasePendingClaim(EncoderClientState& client);
  // Called on the rendering thread after releasing a block.
  void WaitForFramesConsumed(base::TimeDelta timestamp);

  const base::UnguessableToken id_;
  const base::TimeDelta keyframe_interval_;
  const bool shutdown_on_destruction_;

  mutable base::Lock lock_;
  // Everything below is guarded by `lock_`.
  StateGuard state_guard_;
  std::map<int, EncoderClientState> registered_encoder_clients_;
  bool force_keyframe_next_block_ = false;
  std::optional<base::TimeDelta> last_key_frame_block_timestamp_;
  uint64_t pending_frames_count_ = 0;
  base::WaitableEvent frames_consumed_event_{base::WaitableEvent::ResetPolicy::MANUAL,
                                             base::WaitableEvent::InitialState::SIGNALED};
};

}  // namespace streamcore

#endif  // STREAMCORE_VIDEO_ENCODER_SYNCHRONIZER_H_
