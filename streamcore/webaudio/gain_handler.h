// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_GAIN_HANDLER_H_
#define STREAMCORE_WEBAUDIO_GAIN_HANDLER_H_

// Scales its input by the gain parameter, sample by sample while the
// parameter is automated or driven by a connection, else by one value per
// quantum. Its output follows the input's channel count.
// Threading: built on the main thread; processed on the render thread.
// Ownership: shares the gain parameter's handler with its node.

#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/audio_handler.h"
#include "streamcore/webaudio/audio_param_handler.h"
#include "streamcore/webaudio/platform/audio/audio_array.h"

namespace blink {

class GainHandler final : public AudioHandler {
 public:
  static scoped_refptr<GainHandler> Create(AudioNode& node, AudioParamHandler& gain);

  void Process(uint32_t frames_to_process) override;
  void ProcessOnlyAudioParams(uint32_t frames_to_process) override;
  void CheckNumberOfChannelsForInput(AudioNodeInput* input) override;
  bool RequiresTailProcessing() const override { return false; }
  double TailTime() const override { return 0; }
  double LatencyTime() const override { return 0; }

 private:
  GainHandler(AudioNode& node, AudioParamHandler& gain);

  scoped_refptr<AudioParamHandler> gain_;
  AudioFloatArray sample_accurate_gain_values_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_GAIN_HANDLER_H_
