// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_FORMAT_CHAIN_RECORDER_H_
#define STREAMCORE_CAPTURE_VIDEO_FORMAT_CHAIN_RECORDER_H_

// Joins the set-up chain of one capture device with the path of its latest
// frame and publishes the result to one observer whenever it changes, at
// most once every 500 ms: the first chain at once, a later change at once
// when the last publish is 500 ms old, otherwise once at the end of the
// window with whatever is current then. Identical chains are never
// republished, so a steady stream of frames costs nothing.
//
// Threading: any thread. Recordings are begun and finalised on the capture
// thread, Deactivate() comes from the owner's sequence and the throttled
// publish runs on `task_runner`; one lock guards the state and
// `on_snapshot` runs outside it, on whichever thread decided to publish.
// Ownership: reference-counted; the owner, every open recording and a
// pending throttle task each hold a reference.

#include <memory>
#include <optional>

#include "base/functional/callback.h"
#include "base/memory/ref_counted.h"
#include "base/synchronization/lock.h"
#include "base/task/sequenced_task_runner.h"
#include "base/time/time.h"
#include "streamcore/capture/video/format_chain_step.h"

namespace streamcore {

class FormatChainFrameRecording;
class FormatChainSetupRecording;

class FormatChainRecorder : public base::RefCountedThreadSafe<FormatChainRecorder> {
 public:
  using SnapshotCallback = base::RepeatingCallback<void(FormatChainSnapshot)>;

  // The shortest time between two publishes.
  static constexpr base::TimeDelta kPublishInterval = base::Milliseconds(500);

  FormatChainRecorder(scoped_refptr<base::SequencedTaskRunner> task_runner,
                      SnapshotCallback on_snapshot);
  FormatChainRecorder(const FormatChainRecorder&) = delete;
  FormatChainRecorder& operator=(const FormatChainRecorder&) = delete;

  // A recording for the next frame, in the current set-up's epoch.
  std::unique_ptr<FormatChainFrameRecording> BeginFrame();
  std::unique_ptr<FormatChainSetupRecording> BeginSetupChain();

  // From now on nothing is recorded, published or logged; open recordings
  // stay safe to use.
  void Deactivate();

  // Only the recordings call these.
  void CommitSetup(FormatChainSteps steps);
  void FinalizeFrame(uint64_t setup_generation, FormatChainSteps steps);
  void NoteAbandonedSetup();
  void NoteAbandonedFrame();

 private:
  friend class base::RefCountedThreadSafe<FormatChainRecorder>;
  ~FormatChainRecorder();

  std::optional<FormatChainSnapshot> EvaluatePublishLocked();
  // Both under `lock_`.
  std::optional<FormatChainSnapshot> TakePublishLocked(base::TimeTicks now);
  ;
  void OnThrottleFired();
  void Publish(std::optional<FormatChainSnapshot> snapshot);

  const scoped_refptr<base::SequencedTaskRunner> task_runner_;
  const SnapshotCallback on_snapshot_;

  // Guards every member below.
  base::Lock lock_;
  bool active_ = true;
  uint64_t setup_generation_ = 0;
  FormatChainSteps setup_steps_;
  FormatChainSteps current_steps_;
  FormatChainSteps published_steps_;
  bool has_published_ = false;
  uint64_t publish_generation_ = 0;
  base::TimeTicks last_publish_time_;
  bool publish_pending_ = false;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_FORMAT_CHAIN_RECORDER_H_
