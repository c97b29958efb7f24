// Copyright Orvo Studio authors.
#include "streamcore/capture/video/format_chain_setup_recording.h"

#include <utility>

namespace streamcore {

FormatChainSetupRecording::FormatChainSetupRecording(scoped_refptr<FormatChainRecorder> recorder)
    : recorder_(std::move(recorder)) {}

FormatChainSetupRecording::~FormatChainSetupRecording() {
  if (!committed_)
    recorder_->NoteAbandonedSetup();
}

void FormatChainSetupRecording::AddStep(FormatChainStep step) {
  steps_.push_back(std::move(step));
}

void FormatChainSetupRecording::Commit() {
  if (committed_)
    return;
  committed_ = true;
  recorder_->CommitSetup(std::move(steps_));
}

}  // namespace streamcore
