// Copyright Orvo Studio authors.
#include "Model/Audio/AudioInterceptorNode.h"

#include <utility>

#include "Model/Audio/AudioNodeInput.h"
#include "Model/Audio/AudioNodeOutput.h"
#include "streamcore/stt_audio_pipe.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/audio_interceptor_node.h"

namespace Orvo {

AudioInterceptorNode::AudioInterceptorNode(DirtyCallback dirty, RestoreContextProvider* provider,
    blink::AudioContext* engineContext, base::UnguessableToken id, QObject* parent,
    scoped_refptr<streamcore::SttAudioPipe> pipe, scoped_refptr<streamcore::SttCaptureGate> gate)
    : AudioInOutNode(dirty, provider,
        engineContext->createAudioInterceptorNode(std::move(pipe), std::move(gate)),
        NodeType::AudioInterceptorNode, id, parent)
{
}

AudioInterceptorNode::~AudioInterceptorNode() = default;

blink::AudioInterceptorNode* AudioInterceptorNode::engineNode() const
{
    return static_cast<blink::AudioInterceptorNode*>(impl());
}

} // namespace Orvo
