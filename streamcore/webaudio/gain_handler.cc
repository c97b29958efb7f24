// Copyright Orvo Studio authors.
#include "streamcore/webaudio/gain_handler.h"

#include <algorithm>

#include "base/check.h"
#include "streamcore/webaudio/audio_node_input.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/deferred_task_handler.h"

namespace blink {
namespace {
constexpr unsigned kQuantumFrames = 128;
}  // namespace

GainHandler::GainHandler(AudioNode& node, AudioParamHandler& gain)
    : AudioHandler(kNodeTypeGain, node), gain_(&gain), sample_accurate_gain_values_(kQuantumFrames) {
  AddInput();
  AddOutput(1);
  Initialize();
}

// static
scoped_refptr<GainHandler> GainHandler::Create(AudioNode& node, AudioParamHandler& gain) {
  return base::WrapRefCounted(new GainHandler(node, gain));
}

void GainHandler::Process(uint32_t frames_to_process) {
  AudioBus* output = Output(0).Bus();
  if (!IsInitialized() || Input(0).NumberOfRenderingConnections() == 0) {
    output->Zero();
    return;
  }
  if (bypass()) {
    PassInputThrough();
    return;
  }
  AudioBus* input = Input(0).Bus();
  const bool sample_accurate = gain_->HasSampleAccurateValues();
  if (sample_accurate && gain_->GetAutomationRate() == AutomationRate::kAudio) {
    float* values = sample_accurate_gain_values_.Data();
    gain_->CalculateSampleAccurateValues(values, frames_to_process);
    output->CopyWithSampleAccurateGainValuesFrom(*input, values, frames_to_process);
    return;
  }
  const float gain = sample_accurate ? gain_->FinalValue() : gain_->Value();
  if (gain == 0) {
    output->Zero();
  } else {
    output->CopyWithGainFrom(*input, gain);
  }
}

void GainHandler::ProcessOnlyAudioParams(uint32_t frames_to_process) {
  float scratch[kQuantumFrames];
  gain_->CalculateSampleAccurateValues(scratch, std::min<uint32_t>(frames_to_process, kQuantumFrames));
}

void GainHandler::CheckNumberOfChannelsForInput(AudioNodeInput* input) {
  DCHECK(GetDeferredTaskHandler().IsGraphOwner());
  const unsigned channels = input->NumberOfChannels();
  if (IsInitialized() && channels != Output(0).NumberOfChannels()) {
    Uninitialize();
  }
  if (!IsInitialized()) {
    Output(0).SetNumberOfChannels(channels);
    Initialize();
  }
  AudioHandler::CheckNumberOfChannelsForInput(input);
}

}  // namespace blink
