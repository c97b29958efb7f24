// Copyright Orvo Studio authors.
#include "Model/Audio/AudioNodePlaceholder.h"

#include <utility>

#include "Model/Audio/AudioNodeInput.h"
#include "Model/Audio/AudioNodeOutput.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/passthrough_node.h"

namespace Orvo {

AudioNodePlaceholder::AudioNodePlaceholder(DirtyCallback dirty, RestoreContextProvider* provider,
    blink::AudioContext* engineContext, NodeType storedType, base::UnguessableToken id,
    QObject* parent)
    : AudioInOutNode(dirty, provider, engineContext->createPassthrough(), storedType, id, parent)
{
}

AudioNodePlaceholder::~AudioNodePlaceholder() = default;

void AudioNodePlaceholder::restoreFromImpl(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    // The kind's own keys stay among the kept keys and are written back.
    AudioNode::restoreFromImpl(std::move(context), dict);
    logError(QStringLiteral("Audio effect unavailable"),
        QStringLiteral("The effect \"%1\" cannot be loaded; its settings are kept.").arg(name()),
        streamcore::Error::Category::kMissingResource);
}

} // namespace Orvo
