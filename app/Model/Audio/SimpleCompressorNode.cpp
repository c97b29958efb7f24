// Copyright Orvo Studio authors.
#include "Model/Audio/SimpleCompressorNode.h"

#include <set>
#include <utility>
#include <vector>

#include "Model/Audio/AudioNodeInput.h"
#include "Model/Audio/AudioNodeOutput.h"
#include "Model/Audio/AudioNodeParameter.h"
#include "Model/Audio/AudioTrack.h"
#include "Model/Audio/AudioTrackModel.h"
#include "Model/Audio/GainNode.h"
#include "Model/SessionServices.h"
#include "base/check.h"
#include "base/json/values_util.h"
#include "base/logging.h"
#include "streamcore/platform.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/simple_compressor_node.h"

namespace Orvo {

namespace {

constexpr AudioNodeParameterRange kThreshold { -24.0f, -100.0f, 0.0f };
constexpr AudioNodeParameterRange kKnee { 0.0f, 0.0f, 40.0f };
constexpr AudioNodeParameterRange kRatio { 12.0f, 1.0f, 32.0f };
constexpr AudioNodeParameterRange kAttack { 0.003f, 0.0f, 0.5f };
constexpr AudioNodeParameterRange kRelease { 0.25f, 0.0f, 1.0f };
constexpr AudioNodeParameterRange kOutputGain { 0.0f, -32.0f, 32.0f };

} // namespace

SimpleCompressorNode::SimpleCompressorNode(DirtyCallback dirty, RestoreContextProvider* provider,
    blink::AudioContext* engineContext, base::UnguessableToken id, QObject* parent)
    : AudioNode(dirty, provider, engineContext->createSimpleCompressor(),
        NodeType::SimpleCompressorNode, id, parent)
    , m_input(new AudioNodeInput(dirty, provider, &impl()->Handler().Input(0), {}, this))
    , m_sidechainInput(new AudioNodeInput(dirty, provider, &impl()->Handler().Input(1), {}, this))
    , m_output(new AudioNodeOutput(dirty, provider, &impl()->Handler().Output(0), {}, this))
{
    // A change of the sidechain choice asks for a save through the
    // identifier check in setSidechainTrack instead.
    for (auto signal :
        { &SimpleCompressorNode::thresholdChanged, &SimpleCompressorNode::kneeChanged,
            &SimpleCompressorNode::ratioChanged, &SimpleCompressorNode::attackChanged,
            &SimpleCompressorNode::releaseChanged, &SimpleCompressorNode::outputGainChanged })
        connect(this, signal, this, &SimpleCompressorNode::notifyStateWatcher);
}

SimpleCompressorNode::SimpleCompressorNode(QObject* parent)
    : SimpleCompressorNode(SessionSaveCallback(), SessionServices::CurrentRestoreContextProvider(),
        streamcore::Platform::Current()->GetAudioContext(), {}, parent)
{
}

SimpleCompressorNode::~SimpleCompressorNode()
{
    disconnect(m_trackDestroyedConnection);
    stopPendingSidechainResolve();
}

#define ORVO_COMPRESSOR_SETTER(Setter, member, range, param, signal)                               \
    void SimpleCompressorNode::Setter(float value)                                                 \
    {                                                                                              \
        if (ApplyParameter(                                                                        \
                member, value, range, static_cast<blink::SimpleCompressorNode*>(impl())->param())) \
            emit signal();                                                                         \
    }
ORVO_COMPRESSOR_SETTER(setThreshold, m_threshold, kThreshold, threshold, thresholdChanged)
ORVO_COMPRESSOR_SETTER(setKnee, m_knee, kKnee, knee, kneeChanged)
ORVO_COMPRESSOR_SETTER(setRatio, m_ratio, kRatio, ratio, ratioChanged)
ORVO_COMPRESSOR_SETTER(setAttack, m_attack, kAttack, attack, attackChanged)
ORVO_COMPRESSOR_SETTER(setRelease, m_release, kRelease, release, releaseChanged)
ORVO_COMPRESSOR_SETTER(setOutputGain, m_outputGain, kOutputGain, outputGain, outputGainChanged)
#undef ORVO_COMPRESSOR_SETTER

QJsonObject SimpleCompressorNode::schema() const
{
    static const QJsonObject schema {
        { "threshold", kThreshold.schema() },
        { "knee", kKnee.schema() },
        { "ratio", kRatio.schema() },
        { "attack", kAttack.schema() },
        { "release", kRelease.schema() },
        { "outputGain", kOutputGain.schema() },
    };
    return schema;
}

AudioTrack* SimpleCompressorNode::sidechainTrack() const { return m_sidechainTrack.data(); }

AudioTrack* SimpleCompressorNode::ownTrack() const { return qobject_cast<AudioTrack*>(parent()); }

bool SimpleCompressorNode::feeds(AudioTrack* track) const
{
    // Walk downstream from this node; reaching the track's mute node means
    // its signal already contains ours.
    std::vector<const AudioNode*> pending { this };
    std::set<const AudioNode*> seen;
    while (!pending.empty()) {
        const AudioNode* node = pending.back();
        pending.pop_back();
        if (!seen.insert(node).second)
            continue;
        if (node == track->muteNode())
            return true;
        for (AudioNodeOutput* output : node->outputs()) {
            for (AudioNodeInput* input : output->connectedPorts())
                pending.push_back(input->node());
        }
    }
    return false;
}

void SimpleCompressorNode::setSidechainTrack(AudioTrack* track)
{
    if (track && track == ownTrack())
        return;
    if (track && feeds(track)) {
        LOG(WARNING) << "Refusing sidechain source \"" << track->name().toStdString()
                     << "\": it is fed by this compressor.";
        return;
    }
    if (track == m_sidechainTrack.data()) {
        stopPendingSidechainResolve();
        tryReconnectSidechain();
        return;
    }
    const std::optional<base::UnguessableToken> previousId = m_sidechainTrackId;
    if (track) {
        m_sidechainTrackId = track->id();
    } else {
        m_sidechainTrackId.reset();
        m_relinkPending = false;
    }
    stopPendingSidechainResolve();
    if (m_sidechainTrackId != previousId)
        notifyChanged();
    disconnect(m_trackDestroyedConnection);
    m_sidechainInput->disconnectPorts();
    m_sidechainTrack = track;
    if (track) {
        m_trackDestroyedConnection
            = connect(track, &QObject::destroyed, this, &SimpleCompressorNode::clearSidechainTrack);
        tryReconnectSidechain();
    }
    emit sidechainTrackChanged();
}

void SimpleCompressorNode::tryReconnectSidechain()
{
    if (!m_sidechainTrack)
        return;
    AudioNodeOutput* source = m_sidechainTrack->muteNode()->output();
    CHECK(source) << "a track's mute node has an output";
    const QList<AudioNodeOutput*> connected = m_sidechainInput->connectedPorts();
    if (!m_relinkPending) {
        if (connected.contains(source))
            return;
        m_sidechainInput->connectPort(source);
    } else if (connected != QList<AudioNodeOutput*> { source }) {
        m_sidechainInput->disconnectPorts();
        m_sidechainInput->connectPort(source);
    }
    static_cast<blink::SimpleCompressorNode*>(impl())->RequestReset();
    m_relinkPending = false;
}

void SimpleCompressorNode::clearSidechainTrack()
{
    disconnect(m_trackDestroyedConnection);
    // The track is going: its mute node's ports may already be gone, so the
    // connection list is dropped on this side only when the peer is gone.
    m_sidechainInput->disconnectPorts();
    m_sidechainTrack = nullptr;
    m_relinkPending = true;
    AudioTrackModel* tracks = AudioTrackModel::Current();
    if (tracks && tracks->isRestoring() && m_sidechainTrackId)
        startPendingSidechainResolve();
    else
        stopPendingSidechainResolve();
    emit sidechainTrackChanged();
}

void SimpleCompressorNode::startPendingSidechainResolve()
{
    if (!m_sidechainTrackId)
        return;
    AudioTrackModel* tracks = AudioTrackModel::Current();
    if (!tracks)
        return;
    if (!m_rowsInsertedConnection)
        m_rowsInsertedConnection = connect(tracks, &QAbstractItemModel::rowsInserted, this,
            &SimpleCompressorNode::resolvePendingSidechainTrack);
    if (!m_modelResetConnection)
        m_modelResetConnection = connect(tracks, &QAbstractItemModel::modelReset, this,
            &SimpleCompressorNode::resolvePendingSidechainTrack);
    resolvePendingSidechainTrack();
}

void SimpleCompressorNode::resolvePendingSidechainTrack()
{
    if (!m_sidechainTrackId)
        return;
    AudioTrackModel* tracks = AudioTrackModel::Current();
    AudioTrack* found = tracks ? tracks->getTrackById(*m_sidechainTrackId).data() : nullptr;
    if (!found)
        return;
    if (found == m_sidechainTrack.data()) {
        stopPendingSidechainResolve();
        tryReconnectSidechain();
    } else if (found == ownTrack() || feeds(found)) {
        clearSidechainTrackId();
    } else {
        setSidechainTrack(found);
    }
}

void SimpleCompressorNode::stopPendingSidechainResolve()
{
    disconnect(m_rowsInsertedConnection);
    disconnect(m_modelResetConnection);
    m_rowsInsertedConnection = {};
    m_modelResetConnection = {};
}

void SimpleCompressorNode::clearSidechainTrackId()
{
    const bool hadId = m_sidechainTrackId.has_value();
    m_sidechainTrackId.reset();
    m_relinkPending = false;
    stopPendingSidechainResolve();
    if (hadId)
        notifyChanged();
}

void SimpleCompressorNode::storeToImpl(base::Value::Dict& dict, bool withId) const
{
    AudioNode::storeToImpl(dict, withId);
    dict.Set("threshold", double(m_threshold));
    dict.Set("knee", double(m_knee));
    dict.Set("ratio", double(m_ratio));
    dict.Set("attack", double(m_attack));
    dict.Set("release", double(m_release));
    dict.Set("outputGain", double(m_outputGain));
    if (m_sidechainTrackId)
        dict.Set("sidechainTrackId", base::UnguessableTokenToValue(*m_sidechainTrackId));
}

void SimpleCompressorNode::restoreFromImpl(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    AudioNode::restoreFromImpl(std::move(context), dict);
    const std::pair<const char*, void (SimpleCompressorNode::*)(float)> parameters[] = {
        { "threshold", &SimpleCompressorNode::setThreshold },
        { "knee", &SimpleCompressorNode::setKnee },
        { "ratio", &SimpleCompressorNode::setRatio },
        { "attack", &SimpleCompressorNode::setAttack },
        { "release", &SimpleCompressorNode::setRelease },
        { "outputGain", &SimpleCompressorNode::setOutputGain },
    };
    for (const auto& [key, setter] : parameters) {
        keptStoredKeys().Remove(key);
        if (std::optional<double> value = dict.FindDouble(key))
            (this->*setter)(static_cast<float>(*value));
    }
    keptStoredKeys().Remove("sidechainTrackId");
    if (const base::Value* stored = dict.Find("sidechainTrackId")) {
        std::optional<base::UnguessableToken> id = base::ValueToUnguessableToken(*stored);
        if (id && !id->is_empty()) {
            m_sidechainTrackId = *id;
            m_relinkPending = true;
            startPendingSidechainResolve();
        }
    }
}

} // namespace Orvo
