// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_SCHEDULED_SOURCE_HANDLER_H_
#define STREAMCORE_WEBAUDIO_AUDIO_SCHEDULED_SOURCE_HANDLER_H_

// The scheduling base of sources started and stopped at context times, to
// the frame: a start or stop time inside a quantum silences the frames
// before the start or from the stop on. A source starts at most once and
// never leaves the finished state.
// Threading: Start and Stop on the main thread, under the process lock;
// the render thread reads the schedule with that lock held (derived
// handlers only try it and render silence when it is busy).

#include <atomic>
#include <cstddef>
#include <mutex>

#include "base/memory/scoped_refptr.h"
#include "base/task/sequenced_task_runner.h"
#include "streamcore/webaudio/audio_handler.h"

namespace blink {

class AudioScheduledSourceHandler : public AudioHandler {
 public:
  enum PlaybackState { UNSCHEDULED_STATE = 0, SCHEDULED_STATE = 1, PLAYING_STATE = 2, FINISHED_STATE = 3 };

  struct SchedulingInfo {
    size_t quantum_frame_offset = 0;
    size_t non_silent_frames = 0;
    double start_frame_offset = 0;
  };

  void Start(double when);
  void Stop(double when);

  PlaybackState GetPlaybackState() const { return playback_state_.load(std::memory_order_acquire); }
  bool IsPlayingOrScheduled() const;
  bool ended_notification_pending() const { return ended_notification_pending_.load(); }

  bool RequiresTailProcessing() const override { return false; }
  double TailTime() const override { return 0; }
  double LatencyTime() const override { return 0; }

  // Render thread, process lock held.
  virtual void HandleStoppableSourceNode() = 0;
  virtual void FinishWithoutOnEnded();
  virtual void Finish();

 protected:
  AudioScheduledSourceHandler(NodeType node_type, AudioNode& node);

  // Render thread, once per quantum, process lock held.
  SchedulingInfo UpdateSchedulingInfo(size_t quantum_frame_size, AudioBus* output_bus);

  std::mutex& process_lock() { return process_lock_; }
  double start_time() const { return start_time_; }
  double end_time() const { return end_time_; }
  void set_start_time(double time) { start_time_ = time; }
  void set_end_time(double time) { end_time_ = time; }
  void set_playback_state(PlaybackState state) { playback_state_.store(state, std::memory_order_release); }
  // Main thread: the checks and bookkeeping every start form shares.
  void BeginStart(double when);

 private:
  std::mutex process_lock_;
  double start_time_ = 0;
  double end_time_ = -1;  // No stop scheduled.
  std::atomic<PlaybackState> playback_state_{UNSCHEDULED_STATE};
  scoped_refptr<base::SequencedTaskRunner> task_runner_;
  std::atomic<bool> ended_notification_pending_{false};
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_SCHEDULED_SOURCE_HANDLER_H_
