// Copyright Orvo Studio authors.
#include "Model/Audio/StereoPannerNode.h"

#include <utility>

#include "Model/Audio/AudioNodeInput.h"
#include "Model/Audio/AudioNodeOutput.h"
#include "Model/Audio/AudioNodeParameter.h"
#include "Model/SessionServices.h"
#include "streamcore/platform.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/stereo_panner_node.h"

namespace Orvo {

namespace {
constexpr AudioNodeParameterRange kRange { 0.0f, -1.0f, 1.0f };
} // namespace

StereoPannerNode::StereoPannerNode(DirtyCallback dirty, RestoreContextProvider* provider,
    blink::AudioContext* engineContext, base::UnguessableToken id, QObject* parent)
    : AudioInOutNode(dirty, provider, engineContext->createStereoPanner(),
        NodeType::StereoPannerNode, id, parent)
{
    // The engine parameter starts at the same default: nothing to write.
    connect(this, &StereoPannerNode::panChanged, this, &StereoPannerNode::notifyStateWatcher);
}

StereoPannerNode::StereoPannerNode(QObject* parent)
    : StereoPannerNode(SessionSaveCallback(), SessionServices::CurrentRestoreContextProvider(),
        streamcore::Platform::Current()->GetAudioContext(), {}, parent)
{
}

StereoPannerNode::~StereoPannerNode() = default;

void StereoPannerNode::setPan(float value)
{
    if (ApplyParameter(m_pan, value, kRange, static_cast<blink::StereoPannerNode*>(impl())->pan()))
        emit panChanged();
}

QJsonObject StereoPannerNode::schema() const
{
    static const QJsonObject schema { { "pan", kRange.schema() } };
    return schema;
}

void StereoPannerNode::storeToImpl(base::Value::Dict& dict, bool withId) const
{
    AudioNode::storeToImpl(dict, withId);
    dict.Set("pan", double(m_pan));
}

void StereoPannerNode::restoreFromImpl(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    AudioNode::restoreFromImpl(std::move(context), dict);
    keptStoredKeys().Remove("pan");
    if (std::optional<double> value = dict.FindDouble("pan"))
        setPan(static_cast<float>(*value));
}

} // namespace Orvo
