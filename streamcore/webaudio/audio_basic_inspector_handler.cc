// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_basic_inspector_handler.h"

#include "streamcore/webaudio/audio_node_input.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/deferred_task_handler.h"

namespace blink {

AudioBasicInspectorHandler::AudioBasicInspectorHandler(NodeType node_type, AudioNode& node)
    : AudioHandler(node_type, node) {
  AddInput();
}

void AudioBasicInspectorHandler::CheckNumberOfChannelsForInput(AudioNodeInput* input) {
  const unsigned channels = input->NumberOfChannels();
  if (channels != Output(0).NumberOfChannels()) {
    Output(0).SetNumberOfChannels(channels);
  }
  AudioHandler::CheckNumberOfChannelsForInput(input);
  UpdatePullStatusIfNeeded();
}

void AudioBasicInspectorHandler::SetNeedAutomaticPull(bool need) {
  if (need == need_automatic_pull_) {
    return;
  }
  need_automatic_pull_ = need;
  if (need) {
    GetDeferredTaskHandler().AddAutomaticPullNode(scoped_refptr<AudioHandler>(this));
  } else {
    GetDeferredTaskHandler().RemoveAutomaticPullNode(this);
  }
}

void AudioBasicInspectorHandler::UpdatePullStatusIfNeeded() {
  if (Output(0).IsConnected()) {
    SetNeedAutomaticPull(false);
  } else {
    SetNeedAutomaticPull(Input(0).NumberOfRenderingConnections() > 0);
  }
}

void AudioBasicInspectorHandler::PullInputs(uint32_t frames_to_process) {
  Input(0).Pull(Output(0).Bus(), frames_to_process);
}

}  // namespace blink
