// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_FORMAT_CHAIN_SETUP_RECORDING_H_
#define STREAMCORE_CAPTURE_VIDEO_FORMAT_CHAIN_SETUP_RECORDING_H_

// The steps of one capture (re)configuration, handed to the recorder by
// Commit(). Committing starts a new epoch: frames begun before it no longer
// count. Destroyed uncommitted, it logs a warning while its recorder is
// active.
// Threading: one holder at a time, any thread. Ownership: owned by its
// holder; keeps its recorder alive.

#include "base/memory/scoped_refptr.h"
#include "streamcore/capture/video/format_chain_recorder.h"

namespace streamcore {

class FormatChainSetupRecording {
 public:
  explicit FormatChainSetupRecording(scoped_refptr<FormatChainRecorder> recorder);
  FormatChainSetupRecording(const FormatChainSetupRecording&) = delete;
  FormatChainSetupRecording& operator=(const FormatChainSetupRecording&) = delete;
  ~FormatChainSetupRecording();

  void AddStep(FormatChainStep step);
  // Only the first call counts.
  void Commit();

 private:
  const scoped_refptr<FormatChainRecorder> recorder_;
  FormatChainSteps steps_;
  bool committed_ = false;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_FORMAT_CHAIN_SETUP_RECORDING_H_
