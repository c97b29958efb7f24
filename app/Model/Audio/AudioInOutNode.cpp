// Copyright Orvo Studio authors.
#include "Model/Audio/AudioInOutNode.h"

#include <utility>

#include "Model/Audio/AudioNodeInput.h"
#include "Model/Audio/AudioNodeOutput.h"
#include "streamcore/webaudio/audio_node.h"

namespace Orvo {

AudioInOutNode::AudioInOutNode(DirtyCallback dirty, RestoreContextProvider* provider,
    std::unique_ptr<blink::AudioNode> engineNode, NodeType type, base::UnguessableToken id,
    QObject* parent)
    : AudioNode(dirty, provider, std::move(engineNode), type, id, parent)
    , m_input(new AudioNodeInput(dirty, provider, &impl()->Handler().Input(0), {}, this))
    , m_output(new AudioNodeOutput(dirty, provider, &impl()->Handler().Output(0), {}, this))
{
}

AudioInOutNode::~AudioInOutNode() = default;

} // namespace Orvo
