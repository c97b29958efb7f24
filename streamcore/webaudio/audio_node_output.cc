// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_node_output.h"

#include <vector>

#include "streamcore/webaudio/audio_handler.h"
#include "streamcore/webaudio/audio_node_input.h"
#include "streamcore/webaudio/audio_node_wiring.h"
#include "streamcore/webaudio/deferred_task_handler.h"
#include "streamcore/webaudio/platform/audio/audio_bus.h"

namespace blink {

AudioNodeOutput::AudioNodeOutput(AudioHandler* handler, unsigned number_of_channels)
    : handler_(handler),
      number_of_channels_(number_of_channels),
      desired_number_of_channels_(number_of_channels),
      internal_bus_(AudioBus::Create(number_of_channels, DeferredTaskHandler::RenderQuantumFrames())) {}

AudioNodeOutput::~AudioNodeOutput() = default;

AudioBus* AudioNodeOutput::Pull(AudioBus* in_place_bus, unsigned frames_to_process) {
  is_in_place_ = in_place_bus && in_place_bus->NumberOfChannels() == NumberOfChannels() &&
                 rendering_fan_out_count_ + rendering_param_fan_out_count_ == 1;
  in_place_bus_ = is_in_place_ ? in_place_bus : nullptr;
  handler_->ProcessIfNecessary(frames_to_process);
  return Bus();
}

AudioBus* AudioNodeOutput::Bus() const {
  return is_in_place_ ? in_place_bus_ : internal_bus_.get();
}

void AudioNodeOutput::SetNumberOfChannels(unsigned number_of_channels) {
  desired_number_of_channels_ = number_of_channels;
  if (handler_->GetDeferredTaskHandler().IsAudioThread()) {
    UpdateNumberOfChannels();
  } else {
    handler_->GetDeferredTaskHandler().MarkAudioNodeOutputDirty(this);
  }
}

void AudioNodeOutput::UpdateNumberOfChannels() {
  if (number_of_channels_ == desired_number_of_channels_) {
    return;
  }
  number_of_channels_ = desired_number_of_channels_;
  if (internal_bus_->NumberOfChannels() != number_of_channels_) {
    internal_bus_ = AudioBus::Create(number_of_channels_, DeferredTaskHandler::RenderQuantumFrames());
  }
  if (number_of_channels_ > 0 && !inputs_.empty()) {
    // Travels downstream: each connected input re-checks its count.
    for (AudioNodeInput* input : inputs_) {
      input->Handler().CheckNumberOfChannelsForInput(input);
    }
  }
}

void AudioNodeOutput::UpdateRenderingState() {
  UpdateNumberOfChannels();
  rendering_fan_out_count_ = FanOutCount();
  rendering_param_fan_out_count_ = ParamFanOutCount();
}

void AudioNodeOutput::Enable() {
  if (is_enabled_) {
    return;
  }
  is_enabled_ = true;
  const std::vector<AudioNodeInput*> inputs(inputs_.begin(), inputs_.end());
  for (AudioNodeInput* input : inputs) {
    AudioNodeWiring::Enable(*this, *input);
  }
}

void AudioNodeOutput::Disable() {
  if (!is_enabled_) {
    return;
  }
  is_enabled_ = false;
  const std::vector<AudioNodeInput*> inputs(inputs_.begin(), inputs_.end());
  for (AudioNodeInput* input : inputs) {
    AudioNodeWiring::Disable(*this, *input);
  }
}

void AudioNodeOutput::Dispose() {
  did_call_dispose_ = true;
  handler_->GetDeferredTaskHandler().RemoveMarkedAudioNodeOutput(this);
  DisconnectAll();
}

void AudioNodeOutput::DisconnectAll() {
  DisconnectAllInputs();
  DisconnectAllParams();
}

void AudioNodeOutput::DisconnectAllInputs() {
  // Disconnecting changes the set: work on a copy.
  const std::vector<AudioNodeInput*> inputs(inputs_.begin(), inputs_.end());
  for (AudioNodeInput* input : inputs) {
    AudioNodeWiring::Disconnect(*this, *input);
  }
}

void AudioNodeOutput::DisconnectAllParams() {
  const std::vector<AudioParamHandler*> params(params_.begin(), params_.end());
  for (AudioParamHandler* param : params) {
    AudioNodeWiring::Disconnect(*this, *param);
  }
}

}  // namespace blink
