// Copyright Orvo Studio authors.
#include "Model/Audio/AudioStreamSourceNode.h"

#include "Model/Audio/AudioNodeOutput.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/audio_input_source_node.h"
#include "streamcore/webaudio/audio_stream_source_node.h"

namespace Orvo {

AudioStreamSourceNode::AudioStreamSourceNode(DirtyCallback dirty, RestoreContextProvider* provider,
    blink::AudioInputSourceNode* engineSource, base::UnguessableToken id, QObject* parent)
    : AudioNode(
        dirty, provider, &engineSource->GraphNode(), NodeType::AudioStreamSourceNode, id, parent)
    , m_output(new AudioNodeOutput(dirty, provider, &impl()->Handler().Output(0), {}, this))
{
}

AudioStreamSourceNode::AudioStreamSourceNode(DirtyCallback dirty, RestoreContextProvider* provider,
    blink::AudioContext* engineContext, const media::AudioParameters& params,
    const media::ChannelLayoutConfig& layout, base::UnguessableToken id, QObject* parent)
    : AudioNode(dirty, provider, engineContext->createAudioStreamSource(params, layout),
        NodeType::AudioStreamSourceNode, id, parent)
    , m_output(new AudioNodeOutput(dirty, provider, &impl()->Handler().Output(0), {}, this))
{
}

AudioStreamSourceNode::~AudioStreamSourceNode() = default;

} // namespace Orvo
