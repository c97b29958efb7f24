// Copyright Orvo Studio authors.
#include "streamcore/webaudio/convolver_handler.h"

#include "streamcore/webaudio/audio_node_input.h"
#include "streamcore/webaudio/audio_node_output.h"

namespace blink {

ConvolverHandler::ConvolverHandler(AudioNode& node) : AudioHandler(kNodeTypeConvolver, node) {
  AddClampedStereoInputAndOutput();
  Initialize();
}

// static
scoped_refptr<ConvolverHandler> ConvolverHandler::Create(AudioNode& node) {
  return base::WrapRefCounted(new ConvolverHandler(node));
}

void ConvolverHandler::Process(uint32_t) {
  if (IsInitialized()) {
    PassInputThrough();
  } else {
    Output(0).Bus()->Zero();
  }
}

}  // namespace blink
