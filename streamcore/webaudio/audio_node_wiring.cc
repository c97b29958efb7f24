// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_node_wiring.h"

#include "base/check.h"
#include "streamcore/webaudio/audio_handler.h"
#include "streamcore/webaudio/audio_node_input.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/audio_param_handler.h"

namespace blink {

void AudioNodeWiring::Connect(AudioNodeOutput& output, AudioNodeInput& input) {
  if (input.Outputs().contains(&output) || input.DisabledOutputs().contains(&output)) {
    return;
  }
  if (output.IsEnabled()) {
    input.Outputs().insert(&output);
  } else {
    input.DisabledOutputs().insert(&output);
  }
  output.Inputs().insert(&input);
  if (output.IsEnabled()) {
    input.ChangedOutputs();
  }
  input.Handler().MakeConnection();
}

void AudioNodeWiring::Disconnect(AudioNodeOutput& output, AudioNodeInput& input) {
  bool was_enabled = false;
  if (input.Outputs().erase(&output)) {
    was_enabled = true;
  } else if (!input.DisabledOutputs().erase(&output)) {
    CHECK(false) << "The output must be connected to the input.";
  }
  output.Inputs().erase(&input);
  if (was_enabled) {
    input.ChangedOutputs();
  }
  input.Handler().BreakConnectionWithLock();
}

void AudioNodeWiring::Disable(AudioNodeOutput& output, AudioNodeInput& input) {
  if (input.Outputs().erase(&output)) {
    input.DisabledOutputs().insert(&output);
  }
  input.ChangedOutputs();
  input.Handler().DisableOutputsIfNecessary();
}

void AudioNodeWiring::Enable(AudioNodeOutput& output, AudioNodeInput& input) {
  if (input.DisabledOutputs().erase(&output)) {
    input.Outputs().insert(&output);
  }
  input.ChangedOutputs();
  input.Handler().EnableOutputsIfNecessary();
}

bool AudioNodeWiring::IsConnected(AudioNodeOutput& output, AudioNodeInput& input) {
  return output.Inputs().contains(&input);
}

void AudioNodeWiring::Connect(AudioNodeOutput& output, AudioParamHandler& param) {
  if (param.Outputs().contains(&output)) {
    return;
  }
  param.Outputs().insert(&output);
  output.Params().insert(&param);
  param.ChangedOutputs();
}

void AudioNodeWiring::Disconnect(AudioNodeOutput& output, AudioParamHandler& param) {
  param.Outputs().erase(&output);
  output.Params().erase(&param);
  param.ChangedOutputs();
}

bool AudioNodeWiring::IsConnected(AudioNodeOutput& output, AudioParamHandler& param) {
  return output.Params().contains(&param);
}

void AudioNodeWiring::WillBeDestroyed(AudioParamHandler& param) {
  for (AudioNodeOutput* output : param.Outputs()) {
    output->Params().erase(&param);
  }
  param.Outputs().clear();
}

void AudioNodeWiring::WillBeDestroyed(AudioNodeInput& input) {
  for (AudioNodeOutput* output : input.Outputs()) {
    output->Inputs().erase(&input);
  }
  for (AudioNodeOutput* output : input.DisabledOutputs()) {
    output->Inputs().erase(&input);
  }
  input.Outputs().clear();
  input.DisabledOutputs().clear();
}

}  // namespace blink
