// Copyright Orvo Studio authors.
#include "Model/Audio/PassthroughNode.h"

#include <utility>

#include "Model/Audio/AudioNodeInput.h"
#include "Model/Audio/AudioNodeOutput.h"
#include "Model/SessionServices.h"
#include "streamcore/platform.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/passthrough_node.h"

namespace Orvo {

PassthroughNode::PassthroughNode(DirtyCallback dirty, RestoreContextProvider* provider,
    blink::AudioContext* engineContext, base::UnguessableToken id, QObject* parent)
    : AudioInOutNode(
        dirty, provider, engineContext->createPassthrough(), NodeType::PassthroughNode, id, parent)
{
}

PassthroughNode::PassthroughNode(QObject* parent)
    : PassthroughNode(SessionSaveCallback(), SessionServices::CurrentRestoreContextProvider(),
        streamcore::Platform::Current()->GetAudioContext(), {}, parent)
{
}

PassthroughNode::~PassthroughNode() = default;
} // namespace Orvo
