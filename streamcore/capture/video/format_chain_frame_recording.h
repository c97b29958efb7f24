// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_FORMAT_CHAIN_FRAME_RECORDING_H_
#define STREAMCORE_CAPTURE_VIDEO_FORMAT_CHAIN_FRAME_RECORDING_H_

// The path of one frame through the capture stages. It travels with the
// frame and is finalised exactly once, as delivered or as dropped; later
// finalisations are ignored. Destroyed unfinalised, it logs a warning while
// its recorder is active (some drop path forgot to report).
// Threading: one holder at a time, moved between threads with its frame.
// Ownership: owned by its holder; keeps its recorder alive.

#include <cstdint>

#include "base/memory/scoped_refptr.h"
#include "streamcore/capture/video/format_chain_recorder.h"

namespace streamcore {

class FormatChainFrameRecording {
 public:
  FormatChainFrameRecording(scoped_refptr<FormatChainRecorder> recorder, uint64_t setup_generation);
  FormatChainFrameRecording(const FormatChainFrameRecording&) = delete;
  FormatChainFrameRecording& operator=(const FormatChainFrameRecording&) = delete;
  ~FormatChainFrameRecording();

  void AddStep(FormatChainStep step);
  // Appends `final_steps` and hands the path to the recorder.
  void FinalizeDelivered(FormatChainSteps final_steps);
  // Appends a "dropped" step carrying `reason`.
  void FinalizeDropped(VideoCaptureFrameDropReason reason);

  bool finalized() const { return finalized_; }
  const FormatChainSteps& steps() const { return steps_; }

 private:
  void Finalize();

  const scoped_refptr<FormatChainRecorder> recorder_;
  const uint64_t setup_generation_;
  FormatChainSteps steps_;
  bool finalized_ = false;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_FORMAT_CHAIN_FRAME_RECORDING_H_
