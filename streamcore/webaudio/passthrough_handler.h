// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PASSTHROUGH_HANDLER_H_
#define STREAMCORE_WEBAUDIO_PASSTHROUGH_HANDLER_H_

// Copies its input to its stereo output. It offers its output bus to the
// upstream node, so a single source renders straight into it with no copy.
// Threading: built on the main thread; processed on the render thread.

#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/audio_handler.h"

namespace blink {

class PassthroughHandler final : public AudioHandler {
 public:
  static scoped_refptr<PassthroughHandler> Create(AudioNode& node);

  void PullInputs(uint32_t frames_to_process) override;
  void Process(uint32_t frames_to_process) override;
  bool RequiresTailProcessing() const override { return false; }
  double TailTime() const override { return 0; }
  double LatencyTime() const override { return 0; }

 private:
  explicit PassthroughHandler(AudioNode& node);
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PASSTHROUGH_HANDLER_H_
