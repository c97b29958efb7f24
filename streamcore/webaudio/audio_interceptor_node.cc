// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_interceptor_node.h"

#include "streamcore/stt_audio_pipe.h"

namespace blink {

// static
std::unique_ptr<AudioInterceptorNode> AudioInterceptorNode::Create(BaseAudioContext& context,
                                                                   scoped_refptr<streamcore::SttAudioPipe> pipe,
                                                                   scoped_refptr<streamcore::SttCaptureGate> gate) {
  std::unique_ptr<AudioInterceptorNode> node(new AudioInterceptorNode(context));
  node->SetHandler(AudioInterceptorHandler::Create(*node, std::move(pipe), std::move(gate)));
  return node;
}

}  // namespace blink
