// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_node_input.h"

#include <algorithm>

#include "streamcore/webaudio/audio_handler.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/audio_node_wiring.h"
#include "streamcore/webaudio/deferred_task_handler.h"
#include "streamcore/webaudio/platform/audio/audio_bus.h"

namespace blink {

AudioNodeInput::AudioNodeInput(AudioHandler& handler)
    : AudioSummingJunction(handler.GetDeferredTaskHandlerRef()),
      handler_(handler),
      internal_summing_bus_(AudioBus::Create(1, DeferredTaskHandler::RenderQuantumFrames())) {}

AudioNodeInput::~AudioNodeInput() {
  AudioNodeWiring::WillBeDestroyed(*this);
}

unsigned AudioNodeInput::NumberOfChannels() const {
  const ChannelCountMode mode = handler_.InternalChannelCountMode();
  if (mode == ChannelCountMode::kExplicit) {
    return handler_.ChannelCount();
  }
  unsigned max_channels = 1;
  for (AudioNodeOutput* output : outputs_) {
    max_channels = std::max(max_channels, output->NumberOfChannels());
  }
  if (mode == ChannelCountMode::kClampedMax) {
    max_channels = std::min(max_channels, handler_.ChannelCount());
  }
  return max_channels;
}

void AudioNodeInput::UpdateInternalBus() {
  const unsigned channels = NumberOfChannels();
  if (channels == internal_summing_bus_->NumberOfChannels()) {
    return;
  }
  internal_summing_bus_ = AudioBus::Create(channels, DeferredTaskHandler::RenderQuantumFrames());
}

void AudioNodeInput::DidUpdate() {
  handler_.CheckNumberOfChannelsForInput(this);
}

AudioBus* AudioNodeInput::Bus() {
  if (NumberOfRenderingConnections() == 1 && handler_.InternalChannelCountMode() == ChannelCountMode::kMax) {
    return RenderingOutput(0)->Bus();
  }
  return internal_summing_bus_.get();
}

AudioBus* AudioNodeInput::Pull(AudioBus* in_place_bus, unsigned frames_to_process) {
  if (NumberOfRenderingConnections() == 1 && handler_.InternalChannelCountMode() == ChannelCountMode::kMax) {
    return RenderingOutput(0)->Pull(in_place_bus, frames_to_process);
  }
  if (!NumberOfRenderingConnections()) {
    internal_summing_bus_->Zero();
    return internal_summing_bus_.get();
  }
  SumAllConnections(internal_summing_bus_.get(), frames_to_process);
  return internal_summing_bus_.get();
}

void AudioNodeInput::SumAllConnections(AudioBus* summing_bus, unsigned frames_to_process) {
  summing_bus->Zero();
  const AudioBus::ChannelInterpretation interpretation = handler_.InternalChannelInterpretation();
  for (unsigned i = 0; i < NumberOfRenderingConnections(); ++i) {
    AudioBus* connection_bus = RenderingOutput(i)->Pull(nullptr, frames_to_process);
    summing_bus->SumFrom(*connection_bus, interpretation);
  }
}

}  // namespace blink
