// Copyright Orvo Studio authors.
#include "Model/Audio/GainNode.h"

#include <utility>

#include "Model/Audio/AudioNodeInput.h"
#include "Model/Audio/AudioNodeOutput.h"
#include "Model/Audio/AudioNodeParameter.h"
#include "Model/SessionServices.h"
#include "streamcore/platform.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/gain_node.h"

namespace Orvo {

namespace {
constexpr AudioNodeParameterRange kRange { 1.0f, 0.0f, 10.0f };
} // namespace

GainNode::GainNode(DirtyCallback dirty, RestoreContextProvider* provider,
    blink::AudioContext* engineContext, base::UnguessableToken id, QObject* parent)
    : AudioInOutNode(dirty, provider, engineContext->createGain(), NodeType::GainNode, id, parent)
{
    // The engine parameter starts at the same default: nothing to write.
    connect(this, &GainNode::gainChanged, this, &GainNode::notifyStateWatcher);
}

GainNode::GainNode(QObject* parent)
    : GainNode(SessionSaveCallback(), SessionServices::CurrentRestoreContextProvider(),
        streamcore::Platform::Current()->GetAudioContext(), {}, parent)
{
}

GainNode::~GainNode() = default;

void GainNode::setGain(float value)
{
    if (ApplyParameter(m_gain, value, kRange, static_cast<blink::GainNode*>(impl())->gain()))
        emit gainChanged();
}

QJsonObject GainNode::schema() const
{
    static const QJsonObject schema { { "gain", kRange.schema() } };
    return schema;
}

void GainNode::storeToImpl(base::Value::Dict& dict, bool withId) const
{
    AudioNode::storeToImpl(dict, withId);
    dict.Set("gain", double(m_gain));
}

void GainNode::restoreFromImpl(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    AudioNode::restoreFromImpl(std::move(context), dict);
    keptStoredKeys().Remove("gain");
    if (std::optional<double> value = dict.FindDouble("gain"))
        setGain(static_cast<float>(*value));
}

} // namespace Orvo
