// Copyright Orvo Studio authors.
#include "streamcore/capture/video/format_chain_recorder.h"

#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "streamcore/capture/video/format_chain_frame_recording.h"
#include "streamcore/capture/video/format_chain_setup_recording.h"

namespace streamcore {

FormatChainRecorder::FormatChainRecorder(scoped_refptr<base::SequencedTaskRunner> task_runner,
                                         SnapshotCallback on_snapshot)
    : task_runner_(std::move(task_runner)), on_snapshot_(std::move(on_snapshot)) {}

FormatChainRecorder::~FormatChainRecorder() = default;

std::unique_ptr<FormatChainFrameRecording> FormatChainRecorder::BeginFrame() {
  uint64_t generation;
  {
    base::AutoLock hold(lock_);
    generation = setup_generation_;
  }
  return std::make_unique<FormatChainFrameRecording>(base::WrapRefCounted(this), generation);
}

std::unique_ptr<FormatChainSetupRecording> FormatChainRecorder::BeginSetupChain() {
  return std::make_unique<FormatChainSetupRecording>(base::WrapRefCounted(this));
}

void FormatChainRecorder::Deactivate() {
  base::AutoLock hold(lock_);
  active_ = false;
}

void FormatChainRecorder::CommitSetup(FormatChainSteps steps) {
  std::optional<FormatChainSnapshot> snapshot;
  {
    base::AutoLock hold(lock_);
    if (!active_)
      return;
    setup_steps_ = std::move(steps);
    ++setup_generation_;
    current_steps_ = setup_steps_;
    snapshot = EvaluatePublishLocked();
  }
  Publish(std::move(snapshot));
}

void FormatChainRecorder::FinalizeFrame(uint64_t setup_generation, FormatChainSteps steps) {
  std::optional<FormatChainSnapshot> snapshot;
  {
    base::AutoLock hold(lock_);
    // A frame begun before the latest set-up describes a path that no
    // longer exists.
    if (!active_ || setup_generation != setup_generation_)
      return;
    current_steps_ = setup_steps_;
    current_steps_.insert(current_steps_.end(), std::make_move_iterator(steps.begin()),
                          std::make_move_iterator(steps.end()));
    snapshot = EvaluatePublishLocked();
  }
  Publish(std::move(snapshot));
}

void FormatChainRecorder::NoteAbandonedSetup() {
  base::AutoLock hold(lock_);
  if (active_)
    LOG(WARNING) << "Format chain setup recording destroyed without Commit().";
}

void FormatChainRecorder::NoteAbandonedFrame() {
  base::AutoLock hold(lock_);
  if (active_) {
    LOG(WARNING) << "Format chain frame recording abandoned without finalization: a drop path "
                    "is missing its FinalizeDropped call.";
  }
}

std::optional<FormatChainSnapshot> FormatChainRecorder::EvaluatePublishLocked() {
  const base::TimeTicks now = base::TimeTicks::Now();
  if (last_publish_time_.is_null() || now - last_publish_time_ >= kPublishInterval)
    return TakePublishLocked(now);
  if (!publish_pending_) {
    publish_pending_ = true;
    task_runner_->PostDelayedTask(
        FROM_HERE,
        base::BindOnce(&FormatChainRecorder::OnThrottleFired, base::WrapRefCounted(this)),
        last_publish_time_ + kPublishInterval - now);
  }
  return std::nullopt;
}

std::optional<FormatChainSnapshot> FormatChainRecorder::TakePublishLocked(base::TimeTicks now) {
  if (has_published_ && current_steps_ == published_steps_)
    return std::nullopt;
  if (current_steps_.empty() && !has_published_)
    return std::nullopt;
  published_steps_ = current_steps_;
  has_published_ = true;
  ++publish_generation_;
  last_publish_time_ = now;
  return FormatChainSnapshot{publish_generation_, current_steps_};
}

void FormatChainRecorder::OnThrottleFired() {
  std::optional<FormatChainSnapshot> snapshot;
  {
    base::AutoLock hold(lock_);
    publish_pending_ = false;
    if (!active_ || (has_published_ && current_steps_ == published_steps_))
      return;
    snapshot = EvaluatePublishLocked();
  }
  Publish(std::move(snapshot));
}

void FormatChainRecorder::Publish(std::optional<FormatChainSnapshot> snapshot) {
  if (!snapshot)
    return;
  CHECK(on_snapshot_) << "a format chain recorder needs an observer";
  on_snapshot_.Run(std::move(*snapshot));
}

}  // namespace streamcore
