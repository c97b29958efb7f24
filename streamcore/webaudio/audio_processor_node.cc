// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_processor_node.h"

#include "streamcore/webaudio/audio_processor_handler.h"

namespace blink {

AudioProcessorNode::AudioProcessorNode(BaseAudioContext& context) : AudioNode(context) {
  SetHandler(AudioProcessorHandler::Create(*this));
}

// static
std::unique_ptr<AudioProcessorNode> AudioProcessorNode::Create(BaseAudioContext& context) {
  return std::unique_ptr<AudioProcessorNode>(new AudioProcessorNode(context));
}

AudioProcessorHandler& AudioProcessorNode::GetHandler() const {
  return static_cast<AudioProcessorHandler&>(Handler());
}

}  // namespace blink
