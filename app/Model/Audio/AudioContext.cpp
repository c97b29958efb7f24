// Copyright Orvo Studio authors.
#include "Model/Audio/AudioContext.h"

#include <algorithm>
#include <utility>

#include "Model/Audio/AudioEffectModel.h"
#include "Model/Audio/AudioInterceptorNode.h"
#include "Model/Audio/AudioNodeInput.h"
#include "Model/Audio/AudioNodeOutput.h"
#include "Model/Audio/ConvolverNode.h"
#include "Model/Audio/GainNode.h"
#include "Model/Audio/LevelAnalyzerNode.h"
#include "Model/Audio/NoiseSuppressionNode.h"
#include "Model/Audio/PassthroughNode.h"
#include "Model/Audio/RealtimeAudioDestinationNode.h"
#include "Model/Audio/SimpleCompressorNode.h"
#include "Model/Audio/StereoPannerNode.h"
#include "Model/Audio/VstPluginNode.h"
#include "Model/SessionServices.h"
#include "base/check.h"
#include "base/functional/callback_helpers.h"
#include "base/logging.h"
#include "oqk/qt/qobject_tree_model.h"
#include "oqk/qt/tree_to_table_model.h"
#include "streamcore/stt_audio_pipe.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/audio_interceptor_handler.h"
#include "streamcore/webaudio/audio_interceptor_node.h"
#include "streamcore/webaudio/audio_param.h"
#include "streamcore/webaudio/gain_node.h"

namespace Orvo {

namespace {
constexpr int kObjectRole = 256;
} // namespace

// Answers the outputs, on any thread, for as long as they hold it; once the
// context is gone it answers empty settings.
class AudioContext::ProviderImpl : public OutputAudioTrackSourceProvider
{
public:
    explicit ProviderImpl(const AudioContext* context)
        : m_context(context)
    {
    }
    AudioSourceSettings GetSettingsForAudioSource(
        OutputAudioTrackSource::Source source) const override
    {
        base::AutoLock hold(m_lock);
        return m_context ? m_context->GetSettingsForAudioSource(source) : AudioSourceSettings();
    }
    void Detach()
    {
        base::AutoLock hold(m_lock);
        m_context = nullptr;
    }

private:
    mutable base::Lock m_lock;
    const AudioContext* m_context;
};

AudioContext::AudioContext(blink::AudioContext* audioContext, base::RepeatingClosure saveClosure,
    RestoreContextProvider* restoreContextProvider, QObject* parent)
    : oqk::MetaTypeFilterProxyModel(QMetaType::fromType<AudioNode*>(), parent)
    , m_saveClosure(std::move(saveClosure))
    , m_restoreContextProvider(restoreContextProvider)
    , m_provider(base::MakeRefCounted<ProviderImpl>(this))
{
    // Not a child: the node list shows this context's children.
    m_effectModel = new AudioEffectModel(nullptr);
    using Type = AudioNode::NodeType;
    m_effectModel->addEffects(
        { { QStringLiteral("Compressor"), Type::SimpleCompressorNode, {}, {} },
            { QStringLiteral("Gain"), Type::GainNode, {}, {} },
            { QStringLiteral("Voice Clarity"), Type::NoiseSuppressionNode, {}, {} },
            { QStringLiteral("Stereo Panner"), Type::StereoPannerNode, {}, {} } });
    m_treeModel = new oqk::QObjectTreeModel(this, nullptr);
    m_treeModel->setObjectName(QStringLiteral("effectTreeModel"));
    m_tableModel = new oqk::TreeToTableModel(nullptr);
    m_tableModel->setObjectName(QStringLiteral("effectTableModel"));
    m_tableModel->setModel(m_treeModel);
    setObjectName(QStringLiteral("objects"));
    setFilterRole(kObjectRole);
    setSourceModel(m_tableModel);
    if (audioContext)
        setEngineContext(audioContext);
}

void AudioContext::setEngineContext(blink::AudioContext* audioContext)
{
    CHECK(!m_engineContext && audioContext) << "the audio graph is built once";
    m_engineContext = audioContext;
    RestoreContextProvider* provider = m_restoreContextProvider;
    m_destination
        = new RealtimeAudioDestinationNode(m_saveClosure, provider, m_engineContext, {}, this);
    // Monitor gain changes are no edit of the session.
    m_monitorGain = new GainNode(base::DoNothing(), provider, m_engineContext, {}, this);
    for (int i = 0; i < kSourceCount; ++i) {
        auto* interceptor = new AudioInterceptorNode(
            m_saveClosure, provider, m_engineContext, {}, this, nullptr, nullptr);
        auto* analyzer
            = new LevelAnalyzerNode(base::DoNothing(), provider, m_engineContext, {}, this);
        m_sourceNodes.push_back(SourceNodes { interceptor, analyzer });
        interceptor->setName(QStringLiteral("Track%1InterceptorNode").arg(i));
        analyzer->setName(QStringLiteral("Track%1AnalyzerNode").arg(i));
        const bool connected = interceptor->input()->connectPort(analyzer->output());
        CHECK(connected) << "connected";
    }
    m_destination->setName(QStringLiteral("RealtimeAudioDestinationNode"));
    m_monitorGain->setName(QStringLiteral("MonitorOutputGainNode"));
    const bool monitorConnected = m_monitorGain->output()->connectPort(m_destination->input());
    CHECK(monitorConnected) << "monitor_connected";
}

AudioContext::~AudioContext()
{
    m_provider->Detach();
    setSourceModel(nullptr);
    delete m_tableModel;
    delete m_treeModel;
    delete m_effectModel;
}

void AudioContext::Initialize(UserPrefs* userPrefs) { m_userPrefs = userPrefs; }

AudioNode* AudioContext::get(int index) const
{
    if (index < 0 || index >= rowCount()) {
        qWarning("Index (%d) is out of bounds [0, %d]", index, rowCount());
        return nullptr;
    }
    return qobject_cast<AudioNode*>(data(this->index(index, 0), kObjectRole).value<QObject*>());
}

QList<AudioNode*> AudioContext::items() const
{
    QList<AudioNode*> nodes;
    for (int row = 0; row < rowCount(); ++row) {
        if (auto* node
            = qobject_cast<AudioNode*>(data(index(row, 0), kObjectRole).value<QObject*>()))
            nodes.append(node);
    }
    return nodes;
}

AudioNode* AudioContext::addAudioNode(
    AudioNode::NodeType nodeType, const QString& effectId, QObject* parent)
{
    if (!parent) {
        LOG(WARNING) << "Cannot create an AudioNode without parent.";
        return nullptr;
    }
    if (!m_engineContext)
        return nullptr;
    using Type = AudioNode::NodeType;
    const AudioNode::DirtyCallback dirty = SessionSaveCallback();
    RestoreContextProvider* provider = SessionServices::CurrentRestoreContextProvider();
    AudioNode* node = nullptr;
    switch (nodeType) {
    case Type::AudioBufferSourceNode:
    case Type::ConvolverNode:
        node = new ConvolverNode(dirty, provider, m_engineContext, {}, parent);
        break;
    case Type::GainNode:
        node = new GainNode(dirty, provider, m_engineContext, {}, parent);
        break;
    case Type::LevelAnalyzerNode:
        node = new LevelAnalyzerNode(dirty, provider, m_engineContext, {}, parent);
        break;
    case Type::PassthroughNode:
        node = new PassthroughNode(dirty, provider, m_engineContext, {}, parent);
        break;
    case Type::StereoPannerNode:
        node = new StereoPannerNode(dirty, provider, m_engineContext, {}, parent);
        break;
    case Type::SimpleCompressorNode:
        node = new SimpleCompressorNode(dirty, provider, m_engineContext, {}, parent);
        break;
    case Type::NoiseSuppressionNode:
        node = new NoiseSuppressionNode(dirty, provider, m_engineContext, {}, parent);
        break;
    case Type::VstPluginNode:
        node = VstPluginNode::CreateWithPluginId(effectId);
        if (!node)
            return nullptr;
        node->setParent(parent);
        break;
    case Type::AudioInterceptorNode:
    case Type::AudioStreamSourceNode:
    case Type::RealtimeAudioDestinationNode:
        return nullptr;
    }
    if (!node)
        return nullptr;
    node->setName(node->defaultBaseName());
    return node;
}

LevelAnalyzerNode* AudioContext::analyzerNode(OutputAudioTrackSource::Source source) const
{
    const int i = static_cast<int>(source);
    if (i < 0 || i >= static_cast<int>(m_sourceNodes.size()))
        return nullptr;
    return m_sourceNodes[i].analyzer;
}

AudioInterceptorNode* AudioContext::interceptorNode(OutputAudioTrackSource::Source source) const
{
    const int i = static_cast<int>(source);
    CHECK(i >= 0 && i < static_cast<int>(m_sourceNodes.size())) << "no such output track source";
    return m_sourceNodes[i].interceptor;
}

AudioNodeInput* AudioContext::monitorInput() const
{
    return m_monitorGain ? m_monitorGain->input() : nullptr;
}

double AudioContext::engineTime() const
{
    if (!m_engineContext || !m_engineContext->destination())
        return 0.0;
    return double(m_engineContext->CurrentSampleFrame()) / m_engineContext->sampleRate();
}

void AudioContext::fadeMonitorOutputTo(float level, int milliseconds)
{
    const float target = std::clamp(level, 0.0f, 1.0f);
    m_lastFadeMilliseconds = milliseconds;
    VLOG(1) << "Monitor output fades to " << target << " over " << milliseconds << " ms";
    if (!m_monitorGain) {
        m_monitorLevel = m_monitorFadeTarget = target;
        return;
    }
    blink::AudioParam* gain = static_cast<blink::GainNode*>(m_monitorGain->impl())->gain();
    const double now = engineTime();
    if (m_monitorFadeEnd && now >= *m_monitorFadeEnd) {
        m_monitorLevel = m_monitorFadeTarget;
        m_monitorFadeEnd.reset();
    }
    if (m_monitorFadeEnd) {
        gain->cancelAndHoldAtTime(now);
    } else {
        gain->cancelScheduledValues(now);
        gain->setValueAtTime(m_monitorLevel, now);
    }
    if (milliseconds > 0) {
        const double end = now + milliseconds / 1000.0;
        gain->linearRampToValueAtTime(target, end);
        m_monitorFadeTarget = target;
        m_monitorFadeEnd = end;
    } else {
        gain->setValueAtTime(target, now);
        m_monitorLevel = m_monitorFadeTarget = target;
        m_monitorFadeEnd.reset();
    }
}

scoped_refptr<OutputAudioTrackSourceProvider> AudioContext::outputAudioTrackSourceProvider() const
{
    return m_provider;
}

AudioSourceSettings AudioContext::GetSettingsForAudioSource(
    OutputAudioTrackSource::Source source) const
{
    const int i = static_cast<int>(source);
    if (i < 0 || i >= static_cast<int>(m_sourceNodes.size()))
        return {};
    AudioSourceSettings settings;
    settings.audioSink
        = m_sourceNodes[i].interceptor->engineNode()->GetAudioInterceptorHandler().GetAudioSink();
    settings.name = DefaultTrackName(source).toStdString();
    settings.parameters = media::AudioParameters(media::AudioParameters::AUDIO_PCM_LOW_LATENCY,
        media::ChannelLayoutConfig::Stereo(), 48000, 128);
    return settings;
}

// static
QString AudioContext::DefaultTrackName(OutputAudioTrackSource::Source source)
{
    static const char* const kNames[] = { "Master Track", "VOD Track", "Mic/Voice", "Game Audio",
        "Music", "Voice Chat", "Alerts", "Custom" };
    const int i = static_cast<int>(source);
    return i >= 0 && i < 8 ? QString::fromLatin1(kNames[i]) : QString();
}

} // namespace Orvo
