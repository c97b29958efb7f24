// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_BASIC_INSPECTOR_HANDLER_H_
#define STREAMCORE_WEBAUDIO_AUDIO_BASIC_INSPECTOR_HANDLER_H_

// An inspector node: one input mirrored on one output, pulled automatically
// by the graph while nothing consumes its output.

#include "streamcore/webaudio/audio_handler.h"

namespace blink {

class AudioBasicInspectorHandler : public AudioHandler {
 public:
  AudioBasicInspectorHandler(NodeType node_type, AudioNode& node);

  void CheckNumberOfChannelsForInput(AudioNodeInput* input) override;
  double TailTime() const override { return 0; }
  double LatencyTime() const override { return 0; }
  void UpdatePullStatusIfNeeded() override;
  void PullInputs(uint32_t frames_to_process) override;

 protected:
  // Graph lock held.
  void SetNeedAutomaticPull(bool need);

 private:
  bool need_automatic_pull_ = false;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_BASIC_INSPECTOR_HANDLER_H_
