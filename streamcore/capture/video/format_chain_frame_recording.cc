// Copyright Orvo Studio authors.
#include "streamcore/capture/video/format_chain_frame_recording.h"

#include <utility>

namespace streamcore {

FormatChainFrameRecording::FormatChainFrameRecording(scoped_refptr<FormatChainRecorder> recorder,
                                                     uint64_t setup_generation)
    : recorder_(std::move(recorder)), setup_generation_(setup_generation) {}

FormatChainFrameRecording::~FormatChainFrameRecording() {
  if (!finalized_)
    recorder_->NoteAbandonedFrame();
}

void FormatChainFrameRecording::AddStep(FormatChainStep step) {
  steps_.push_back(std::move(step));
}

void FormatChainFrameRecording::FinalizeDelivered(FormatChainSteps final_steps) {
  if (finalized_)
    return;
  steps_.insert(steps_.end(), std::make_move_iterator(final_steps.begin()),
                std::make_move_iterator(final_steps.end()));
  Finalize();
}

void FormatChainFrameRecording::FinalizeDropped(VideoCaptureFrameDropReason reason) {
  if (finalized_)
    return;
  FormatChainStep drop;
  drop.kind = FormatChainStepKind::kDropped;
  drop.component = FormatChainComponent::kReceiver;
  drop.provenance = FormatChainProvenance::kObserved;
  drop.drop_reason = reason;
  steps_.push_back(std::move(drop));
  Finalize();
}

void FormatChainFrameRecording::Finalize() {
  finalized_ = true;
  recorder_->FinalizeFrame(setup_generation_, std::move(steps_));
  steps_.clear();
}

}  // namespace streamcore
