// Copyright Orvo Studio authors.
#include "streamcore/webaudio/passthrough_handler.h"

#include "streamcore/webaudio/audio_node_input.h"
#include "streamcore/webaudio/audio_node_output.h"

namespace blink {

PassthroughHandler::PassthroughHandler(AudioNode& node) : AudioHandler(kNodeTypePassthrough, node) {
  AddInput();
  AddOutput(2);
  Initialize();
}

// static
scoped_refptr<PassthroughHandler> PassthroughHandler::Create(AudioNode& node) {
  return base::WrapRefCounted(new PassthroughHandler(node));
}

void PassthroughHandler::PullInputs(uint32_t frames_to_process) {
  Input(0).Pull(Output(0).Bus(), frames_to_process);
}

void PassthroughHandler::Process(uint32_t) {
  if (!IsInitialized()) {
    Output(0).Bus()->Zero();
    return;
  }
  PassInputThrough();
}

}  // namespace blink
