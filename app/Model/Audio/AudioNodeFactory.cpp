// Copyright Orvo Studio authors.
#include "Model/Audio/AudioNodeFactory.h"

#include <utility>

#include "Model/Audio/AudioNodePlaceholder.h"
#include "Model/Audio/ConvolverNode.h"
#include "Model/Audio/GainNode.h"
#include "Model/Audio/LevelAnalyzerNode.h"
#include "Model/Audio/NoiseSuppressionNode.h"
#include "Model/Audio/PassthroughNode.h"
#include "Model/Audio/SimpleCompressorNode.h"
#include "Model/Audio/StereoPannerNode.h"
#include "Model/Audio/VstPluginNode.h"
#include "base/logging.h"

namespace Orvo {

AudioNode* CreateRestorableNode(AudioNode::NodeType type, AudioNode::DirtyCallback dirty,
    RestoreContextProvider* provider, blink::AudioContext* engineContext, base::UnguessableToken id,
    const base::Value::Dict& dict, QObject* parent)
{
    using Type = AudioNode::NodeType;
    switch (type) {
    case Type::ConvolverNode:
        return new ConvolverNode(std::move(dirty), provider, engineContext, id, parent);
    case Type::SimpleCompressorNode:
        return new SimpleCompressorNode(std::move(dirty), provider, engineContext, id, parent);
    case Type::GainNode:
        return new GainNode(std::move(dirty), provider, engineContext, id, parent);
    case Type::LevelAnalyzerNode:
        return new LevelAnalyzerNode(std::move(dirty), provider, engineContext, id, parent);
    case Type::PassthroughNode:
        return new PassthroughNode(std::move(dirty), provider, engineContext, id, parent);
    case Type::StereoPannerNode:
        return new StereoPannerNode(std::move(dirty), provider, engineContext, id, parent);
    case Type::NoiseSuppressionNode:
        return new NoiseSuppressionNode(std::move(dirty), provider, engineContext, id, parent);
    case Type::VstPluginNode:
        if (AudioNode* node = VstPluginNode::CreateFromStoredState(id, dict)) {
            node->setParent(parent);
            return node;
        }
        // Dropping the effect would lose it at the next save.
        LOG(ERROR) << "Keeping an audio plug-in effect that cannot be loaded as a pass-through";
        return new AudioNodePlaceholder(
            std::move(dirty), provider, engineContext, type, id, parent);
    case Type::AudioBufferSourceNode:
    case Type::AudioInterceptorNode:
    case Type::AudioStreamSourceNode:
    case Type::RealtimeAudioDestinationNode:
        return nullptr;
    }
    return nullptr;
}

} // namespace Orvo
