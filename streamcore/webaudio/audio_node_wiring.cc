// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_node_wiring.h"

#include "base/check.h"
#include "streamcore/webaudio/audio_handler.h"
#include "streamcore/webaudio/audio_node_input.h"
#include "streamcore/webaudio/audio_node_output.h"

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
