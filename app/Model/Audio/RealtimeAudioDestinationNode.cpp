// Copyright Orvo Studio authors.
#include "Model/Audio/RealtimeAudioDestinationNode.h"

#include "Model/Audio/AudioNodeInput.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/audio_destination_node.h"

namespace Orvo {

RealtimeAudioDestinationNode::RealtimeAudioDestinationNode(DirtyCallback dirty,
    RestoreContextProvider* provider, blink::AudioContext* engineContext, base::UnguessableToken id,
    QObject* parent)
    : AudioNode(dirty, provider, static_cast<blink::AudioNode*>(engineContext->destination()),
        NodeType::RealtimeAudioDestinationNode, id, parent)
    , m_input(new AudioNodeInput(dirty, provider, &impl()->Handler().Input(0), {}, this))
{
}

RealtimeAudioDestinationNode::~RealtimeAudioDestinationNode() = default;

} // namespace Orvo
