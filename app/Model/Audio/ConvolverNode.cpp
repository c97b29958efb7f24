// Copyright Orvo Studio authors.
#include "Model/Audio/ConvolverNode.h"

#include <utility>

#include "Model/Audio/AudioNodeInput.h"
#include "Model/Audio/AudioNodeOutput.h"
#include "Model/SessionServices.h"
#include "streamcore/platform.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/convolver_node.h"

namespace Orvo {

ConvolverNode::ConvolverNode(DirtyCallback dirty, RestoreContextProvider* provider,
    blink::AudioContext* engineContext, base::UnguessableToken id, QObject* parent)
    : AudioInOutNode(
        dirty, provider, engineContext->createConvolver(), NodeType::ConvolverNode, id, parent)
{
    connect(this, &ConvolverNode::normalizeChanged, this, &ConvolverNode::notifyStateWatcher);
}

ConvolverNode::ConvolverNode(QObject* parent)
    : ConvolverNode(SessionSaveCallback(), SessionServices::CurrentRestoreContextProvider(),
        streamcore::Platform::Current()->GetAudioContext(), {}, parent)
{
}

ConvolverNode::~ConvolverNode() = default;

void ConvolverNode::setNormalize(bool normalize)
{
    if (m_normalize == normalize)
        return;
    m_normalize = normalize;
    static_cast<blink::ConvolverNode*>(impl())->setNormalize(normalize);
    emit normalizeChanged();
}

QJsonObject ConvolverNode::schema() const
{
    static const QJsonObject schema { { "normalize", QJsonObject { { "default", true } } } };
    return schema;
}

void ConvolverNode::storeToImpl(base::Value::Dict& dict, bool withId) const
{
    AudioNode::storeToImpl(dict, withId);
    dict.Set("normalize", m_normalize);
}

void ConvolverNode::restoreFromImpl(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    AudioNode::restoreFromImpl(std::move(context), dict);
    keptStoredKeys().Remove("normalize");
    if (std::optional<bool> normalize = dict.FindBool("normalize"))
        setNormalize(*normalize);
}

} // namespace Orvo
