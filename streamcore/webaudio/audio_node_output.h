// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_NODE_OUTPUT_H_
#define STREAMCORE_WEBAUDIO_AUDIO_NODE_OUTPUT_H_

// One output of a node handler: its bus, its fan-out and in-place
// processing. An output that feeds exactly one input may render straight into
// that input's bus; with more, it renders into its own bus and later pulls
// in the same quantum return it without processing again.
// Threading: edges on the main thread under the graph lock; Pull and the
// rendering state on the render thread. Owned by its handler.

#include <set>

#include "base/memory/scoped_refptr.h"

namespace blink {

class AudioBus;
class AudioHandler;
class AudioNodeInput;
class AudioParamHandler;

class AudioNodeOutput {
 public:
  AudioNodeOutput(AudioHandler* handler, unsigned number_of_channels);
  AudioNodeOutput(const AudioNodeOutput&) = delete;
  AudioNodeOutput& operator=(const AudioNodeOutput&) = delete;
  ~AudioNodeOutput();

  AudioBus* Pull(AudioBus* in_place_bus, unsigned frames_to_process);
  AudioBus* Bus() const;

  AudioHandler& Handler() const { return *handler_; }
  unsigned NumberOfChannels() const { return number_of_channels_; }
  void SetNumberOfChannels(unsigned number_of_channels);
  void UpdateNumberOfChannels();
  void UpdateRenderingState();

  unsigned FanOutCount() const { return static_cast<unsigned>(inputs_.size()); }
  unsigned RenderingFanOutCount() const { return rendering_fan_out_count_; }
  unsigned ParamFanOutCount() const { return static_cast<unsigned>(params_.size()); }
  unsigned RenderingParamFanOutCount() const { return rendering_param_fan_out_count_; }
  bool IsConnected() const { return !inputs_.empty() || !params_.empty(); }
  bool IsEnabled() const { return is_enabled_; }
  void Enable();
  void Disable();
  void Dispose();
  void DisconnectAll();
  void DisconnectAllInputs();
  void DisconnectAllParams();

  std::set<AudioNodeInput*>& Inputs() { return inputs_; }
  std::set<AudioParamHandler*>& Params() { return params_; }

 private:
  AudioHandler* const handler_;
  unsigned number_of_channels_;
  unsigned desired_number_of_channels_;
  scoped_refptr<AudioBus> internal_bus_;
  AudioBus* in_place_bus_ = nullptr;
  bool is_in_place_ = false;
  std::set<AudioNodeInput*> inputs_;
  bool is_enabled_ = true;
  bool did_call_dispose_ = false;
  unsigned rendering_fan_out_count_ = 0;
  unsigned rendering_param_fan_out_count_ = 0;
  std::set<AudioParamHandler*> params_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_NODE_OUTPUT_H_
