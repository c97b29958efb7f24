// Copyright Orvo Studio authors.
#include "Model/Audio/AudioTrack.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include <QtCore/QMetaObject>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include "Model/Audio/AudioContext.h"
#include "Model/Audio/AudioNodeInput.h"
#include "Model/Audio/AudioNodeOutput.h"
#include "Model/Audio/AudioSourcesObserver.h"
#include "Model/Audio/AudioStreamSourceNode.h"
#include "Model/Audio/GainNode.h"
#include "Model/Audio/LevelAnalyzerNode.h"
#include "Model/SceneObject.h"
#include "base/check.h"
#include "base/logging.h"
#include "base/no_destructor.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/audio_param.h"
#include "streamcore/webaudio/gain_node.h"

namespace Orvo {

namespace {

constexpr int kStoredVersion = 2;
// A stored track without "delay" predates the setting; those ran 5 ms late.
constexpr double kDefaultRestoredDelayMs = 5.0;

QPointer<QQmlEngine>& TransitionEngine()
{
    static base::NoDestructor<QPointer<QQmlEngine>> engine;
    return *engine;
}

AudioTrack::InputBackendFactory& BackendFactory()
{
    static base::NoDestructor<AudioTrack::InputBackendFactory> factory;
    return *factory;
}

// The head of the chain that feeds `input`: walks up through first inputs
// and their first connections.
AudioNodeInput* GetFirstConnection(AudioNodeInput* input)
{
    std::set<AudioNodeInput*> seen;
    while (seen.insert(input).second) {
        const QList<AudioNodeOutput*> connected = input->connectedPorts();
        if (connected.isEmpty())
            return input;
        AudioNode* node = connected.first()->node();
        if (!node || node->inputs().isEmpty())
            return input;
        input = node->inputs().first();
    }
    return input;
}

bool IsNodeConnectedTo(
    const AudioNode* node, const AudioNode* target, std::set<const AudioNode*>& visited)
{
    while (node) {
        if (node == target)
            return true;
        if (!visited.insert(node).second)
            return false;
        if (node->outputs().isEmpty() || node->outputs().first()->connectedPorts().isEmpty())
            return false;
        node = node->outputs().first()->connectedPorts().first()->node();
    }
    return false;
}

streamcore::Error MakeError(
    std::string name, std::string description, streamcore::Error::Category category)
{
    streamcore::Error error;
    error.name = std::move(name);
    error.description = std::move(description);
    error.category = category;
    error.severity = streamcore::Error::Severity::kError;
    return error;
}

bool IsTransitioning(AudioTrack::State state)
{
    return state != AudioTrack::State::Closed && state != AudioTrack::State::Started;
}

// The effect nodes feeding the analyzer, nearest the analyzer first, up to
// the source node.
QList<AudioNode*> ChainBehind(LevelAnalyzerNode* analyzer, const AudioNode* sourceNode)
{
    QList<AudioNode*> chain;
    std::set<const AudioNode*> seen { analyzer };
    AudioNode* node = analyzer;
    while (!node->inputs().isEmpty() && !node->inputs().first()->connectedPorts().isEmpty()) {
        node = node->inputs().first()->connectedPorts().first()->node();
        if (!node || node == sourceNode || !seen.insert(node).second)
            break;
        chain.append(node);
    }
    return chain;
}

} // namespace

std::string AudioTrack::TransitionValues::ToString() const
{
    std::ostringstream text;
    text << std::boolalpha << "startingGain: " << startingGain << "\ntoGain: " << toGain
         << "\nfinishedGain: " << finishedGain << "\nstartingUserGain: " << startingUserGain
         << "\ntoUserGain: " << toUserGain << "\nfinishedUserGain: " << finishedUserGain
         << "\nstartingMuted: " << startingMuted << "\nfinishedMuted: " << finishedMuted;
    return text.str();
}

SceneObject* AudioTrack::associatedSceneObject() const { return m_sceneObject.data(); }

AudioStreamSourceNode* AudioTrack::audioStreamSourceNode() const { return m_sourceNode.data(); }

// static
void AudioTrack::SetTransitionEngine(QQmlEngine* engine) { TransitionEngine() = engine; }

// static
void AudioTrack::SetInputBackendFactory(InputBackendFactory factory)
{
    BackendFactory() = std::move(factory);
}

AudioTrack::AudioTrack(base::RepeatingClosure dirty, RestoreContextProvider* provider,
    const AudioSourcesObserver* observer, SceneObject* sceneObject, AudioContext* context,
    base::UnguessableToken id, QObject* parent)
    : Object(SignalToRepeatingClosureMapper::Ptr(new SignalToRepeatingClosureMapper(dirty)),
        provider, id, parent)
    , m_sceneObject(sceneObject)
    , m_isAssociated(sceneObject != nullptr)
    , m_observer(observer)
    , m_context(context)
{
    CHECK(observer && context) << "a track needs its sources observer and audio context";
    m_levelAnalyzer = new LevelAnalyzerNode(dirty, provider, context->impl(), {}, this);
    m_muteNode = new GainNode(dirty, provider, context->impl(), {}, this);
    m_levelAnalyzer->makeNameBoundTo(this, QStringLiteral(" Level Analyzer"));
    m_muteNode->makeNameBoundTo(this, QStringLiteral(" Mute Node"));
    const bool connected = m_levelAnalyzer->output()->connectPort(m_muteNode->input());
    CHECK(connected) << "connected";

    m_notifiers.push_back(m_msDelay.addNotifier([this] {
        notifyStateWatcher();
        if (m_inputTrack && m_deviceOpen)
            m_inputTrack->SetDelay(base::Microseconds(int64_t(m_msDelay.value() * 1000)));
    }));
    for (auto signal : { &AudioTrack::currentSourceChanged, &AudioTrack::storedUserGainChanged,
             &AudioTrack::storedIsMutedChanged, &AudioTrack::monitoringChanged,
             &AudioTrack::excludedFromVODChanged, &AudioTrack::enabledChanged,
             &AudioTrack::globalChanged })
        connect(this, signal, this, &AudioTrack::notifyStateWatcher);
    connect(observer, &AudioSourcesObserver::inputDevicesChanged, this,
        &AudioTrack::onInputDevicesChanged, Qt::QueuedConnection);
    connect(observer, &AudioSourcesObserver::outputDevicesChanged, this,
        &AudioTrack::onOutputDevicesChanged, Qt::QueuedConnection);
}

AudioTrack::~AudioTrack()
{
    resetAudioStreamSourceNode();
    m_shouldClose = true;
    m_weakFactory.InvalidateWeakPtrs();
    if (m_inputTrack) {
        if (m_inputTrack->HasListener(this))
            m_inputTrack->RemoveListener(this);
        // A capture step may be waiting for its backend further up the stack.
        streamcore::AudioInputTrack::SafelyDelete(std::move(m_inputTrack));
    }
}

// --- Gain, mute and routing ---------------------------------------------

void AudioTrack::setStoredUserGain(double gain)
{
    gain = std::clamp(gain, 0.0, 1.0);
    if (gain == m_storedUserGain)
        return;
    m_storedUserGain = gain;
    emit storedUserGainChanged();
}

void AudioTrack::setStoredIsMuted(bool muted)
{
    if (muted == m_storedIsMuted)
        return;
    m_storedIsMuted = muted;
    emit storedIsMutedChanged();
}

void AudioTrack::setAnimatedUserGain(double gain)
{
    gain = std::clamp(gain, 0.0, 1.0);
    if (gain == m_animatedUserGain)
        return;
    m_animatedUserGain = gain;
    m_volume = gain == 0 ? -60.0 : std::max(-60.0, 20.0 * std::log10(gain));
    emit animatedUserGainChanged();
    emit volumeChanged();
}

void AudioTrack::setAnimatedActualGain(double gain)
{
    gain = std::max(gain, 0.0);
    if (gain == m_animatedActualGain)
        return;
    m_animatedActualGain = gain;
    emit animatedActualGainChanged();
}

double AudioTrack::actualGain() const
{
    return m_inputTrack && m_deviceOpen ? m_inputTrack->ActualVolume() : 0.0;
}

bool AudioTrack::actualIsMuted() const
{
    return static_cast<blink::GainNode*>(m_muteNode->impl())->gain()->value() == 0.0f;
}

double AudioTrack::engineTime() const
{
    blink::AudioContext* engine = m_context ? m_context->impl() : nullptr;
    if (!engine || !engine->destination())
        return 0.0;
    const float rate = engine->sampleRate();
    return rate > 0 ? double(engine->CurrentSampleFrame()) / rate : 0.0;
}

float AudioTrack::engineSampleRate() const
{
    blink::AudioContext* engine = m_context ? m_context->impl() : nullptr;
    return engine && engine->destination() ? engine->sampleRate() : 0.0f;
}

void AudioTrack::setGainAndSyncMuteState(double gain)
{
    const double now = engineTime();
    if (m_inputTrack && m_deviceOpen) {
        m_inputTrack->CancelScheduledVolumeValues(0);
        m_inputTrack->SetVolumeAtTime(gain, now);
    }
    blink::AudioParam* mute = static_cast<blink::GainNode*>(m_muteNode->impl())->gain();
    mute->cancelScheduledValues(0);
    mute->setValueAtTime(m_storedIsMuted ? 0.0f : 1.0f, now);
}

void AudioTrack::ensureTransitions()
{
    if (m_transitions || !TransitionEngine())
        return;
    QQmlComponent component(
        TransitionEngine(), QUrl(QStringLiteral("qrc:/Orvo/Backend/AudioTrackTransitions.qml")));
    m_transitions = component.createWithInitialProperties(
        { { QStringLiteral("audioTrack"), QVariant::fromValue<QObject*>(this) } });
    if (!m_transitions) {
        LOG(ERROR) << "Cannot make the transitions of an audio track: "
                   << component.errorString().toStdString();
        return;
    }
    m_transitions->setParent(this);
    QQmlEngine::setObjectOwnership(m_transitions, QQmlEngine::CppOwnership);
    m_userGainAnimation = m_transitions->property("transitionAnimationUserGain").value<QObject*>();
    m_actualGainAnimation
        = m_transitions->property("transitionAnimationActualGain").value<QObject*>();
    CHECK(m_userGainAnimation && m_actualGainAnimation) << "the transition animations exist";
    connect(m_actualGainAnimation, SIGNAL(started()), this, SLOT(handleAnimationStart()));
    connect(m_actualGainAnimation, SIGNAL(finished()), this, SLOT(handleAnimationFinished()));
}

namespace {

bool IsRunning(QObject* animation) { return animation && animation->property("running").toBool(); }

double EndValue(QObject* animation) { return animation->property("to").toDouble(); }

void StopAnimation(QObject* animation)
{
    if (animation)
        QMetaObject::invokeMethod(animation, "stop");
}

} // namespace

void AudioTrack::startAnimation(QObject* animation, double from, double to, double finished,
    int durationMs, QEasingCurve::Type easing)
{
    CHECK_GE(durationMs, 0);
    QEasingCurve curve = animation->property("easing").value<QEasingCurve>();
    curve.setType(easing);
    animation->setProperty("from", from);
    animation->setProperty("to", to);
    animation->setProperty("duration", durationMs);
    animation->setProperty("easing", QVariant::fromValue(curve));
    animation->setProperty("finishedValue", finished);
    if (animation == m_userGainAnimation)
        m_userGainAnimationStart = base::TimeTicks::Now();
    QMetaObject::invokeMethod(animation, "start");
}

void AudioTrack::handleAnimationStart()
{
    if (!m_actualGainAnimation)
        return;
    const QVariant finished = m_actualGainAnimation->property("finishedValue");
    CHECK(finished.isValid()) << "Finished Gain value must exist on animators.";
    if ((finished.toDouble() > 0 && m_storedIsMuted) || EndValue(m_actualGainAnimation) != 0)
        markTrackAudible();
}

void AudioTrack::handleAnimationFinished()
{
    if (!m_actualGainAnimation)
        return;
    const QVariant finished = m_actualGainAnimation->property("finishedValue");
    CHECK(finished.isValid()) << "Finished Gain value must exist on animators.";
    if (finished.toDouble() > 0 && m_storedIsMuted)
        return;
    if (EndValue(m_actualGainAnimation) == 0)
        markTrackInaudible();
}

void AudioTrack::transitionAudioGainTo(const TransitionValues& values, int durationMs,
    QEasingCurve::Type easing, TransitionReason reason)
{
    ensureTransitions();
    if (IsRunning(m_userGainAnimation) && IsRunning(m_actualGainAnimation)
        && EndValue(m_actualGainAnimation) == values.toGain
        && m_actualGainAnimation->property("finishedValue").toDouble() == values.finishedGain
        && EndValue(m_userGainAnimation) == values.toUserGain
        && m_userGainAnimation->property("finishedValue").toDouble() == values.finishedUserGain
        && values.finishedMuted == m_storedIsMuted && values.finishedUserGain == m_storedUserGain)
        return;

    setStoredIsMuted(values.finishedMuted);
    setStoredUserGain(values.finishedUserGain);
    const std::optional<TransitionReason> previous = m_lastTransitionReason;
    m_lastTransitionReason = reason;

    // Without animations (no QML engine) a timed change is applied at once.
    if (durationMs <= 0 || !m_actualGainAnimation) {
        StopAnimation(m_userGainAnimation);
        StopAnimation(m_actualGainAnimation);
        if (m_inputTrack && m_deviceOpen)
            setGainAndSyncMuteState(values.finishedGain);
        else
            setGainAndSyncMuteState(0);
        setAnimatedUserGain(values.finishedUserGain);
        setAnimatedActualGain(values.finishedGain);
        if (values.finishedGain > 0)
            markTrackAudible();
        else
            markTrackInaudible();
        return;
    }

    int d = durationMs;
    if (IsRunning(m_userGainAnimation)) {
        const int total = m_userGainAnimation->property("duration").toInt();
        const int t = static_cast<int>(
            (base::TimeTicks::Now() - m_userGainAnimationStart).InMilliseconds());
        StopAnimation(m_userGainAnimation);
        if (previous && *previous == reason && total > 0 && t > 0)
            d = static_cast<int>(
                std::round((1.0 - double(total - std::min(t, total)) / total) * d));
    }
    StopAnimation(m_actualGainAnimation);

    // One point per 128-frame render quantum.
    const int points = std::max(
        2, static_cast<int>(std::round(float(d) * (engineSampleRate() / 128.0f) / 1000.0f)));
    const QEasingCurve curve(easing);
    std::vector<float> gainCurve(points);
    for (int k = 0; k < points; ++k) {
        const double p = std::clamp(double(k) / (points - 1), 0.0, 1.0);
        const double e = float(curve.valueForProgress(p));
        gainCurve[k] = float(e * values.toGain + (1.0 - e) * values.startingGain);
    }
    gainCurve.front() = float(values.startingGain);
    gainCurve.back() = float(values.finishedGain);
    std::vector<float> muteCurve(points, values.startingMuted ? 0.0f : 1.0f);
    muteCurve.back() = values.finishedMuted ? 0.0f : 1.0f;

    const double now = engineTime();
    blink::AudioParam* mute = static_cast<blink::GainNode*>(m_muteNode->impl())->gain();
    if (m_inputTrack && m_deviceOpen) {
        m_inputTrack->CancelScheduledVolumeValues(0);
        m_inputTrack->setVolumeValueCurveAtTime(gainCurve, now, d / 1000.0);
    }
    mute->cancelScheduledValues(0);
    mute->setValueCurveAtTime(muteCurve, now, d / 1000.0);

    setAnimatedUserGain(values.startingUserGain);
    setAnimatedActualGain(values.startingGain);
    startAnimation(m_userGainAnimation, values.startingUserGain, values.toUserGain,
        values.finishedUserGain, d, easing);
    startAnimation(
        m_actualGainAnimation, values.startingGain, values.toGain, values.finishedGain, d, easing);
}

void AudioTrack::markTrackAudible()
{
    if (m_audible)
        return;
    VLOG(4) << "Marking AudioTrack \"" << name().toStdString() << "\" as audible.";
    m_audible = true;
    updateOutputRouting();
}

void AudioTrack::markTrackInaudible()
{
    if (!m_audible)
        return;
    VLOG(4) << "Marking AudioTrack \"" << name().toStdString() << "\" as inaudible.";
    m_audible = false;
    updateOutputRouting();
}

void AudioTrack::updateOutputRouting()
{
    if (!m_context)
        return;
    AudioNodeOutput* out = m_muteNode->output();
    for (int i = 0; i < 8; ++i) {
        LevelAnalyzerNode* analyzer
            = m_context->analyzerNode(static_cast<OutputAudioTrackSource::Source>(i));
        CHECK(analyzer) << "analyzerNode";
        const bool wanted
            = m_outputTracks.testFlag(static_cast<OutputTrack>(1 << i)) && enabled() && m_audible;
        const bool present = out->connectedPorts().contains(analyzer->input());
        if (wanted && !present)
            out->connectPort(analyzer->input());
        else if (!wanted && present)
            out->disconnectPort(analyzer->input());
    }
}

void AudioTrack::updateMonitorRouting()
{
    if (!m_context)
        return;
    AudioNodeInput* monitor = m_context->monitorInput();
    AudioNodeOutput* out = m_muteNode->output();
    const bool wanted = m_monitoring && enabled();
    const bool present = out->connectedPorts().contains(monitor);
    if (wanted && !present)
        out->connectPort(monitor);
    else if (!wanted && present)
        out->disconnectPort(monitor);
}

void AudioTrack::setMonitoring(bool monitoring)
{
    if (m_monitoring == monitoring)
        return;
    m_monitoring = monitoring;
    emit monitoringChanged();
    updateMonitorRouting();
}

void AudioTrack::setOutputTracks(OutputTracks tracks)
{
    if (m_outputTracks == tracks)
        return;
    const bool vodChanged = excludedFromVOD() != !tracks.testFlag(OutputTrack1);
    m_outputTracks = tracks;
    updateOutputRouting();
    emit outputTracksChanged();
    if (vodChanged)
        emit excludedFromVODChanged();
}

void AudioTrack::setExcludedFromVOD(bool excluded)
{
    if (excludedFromVOD() == excluded)
        return;
    OutputTracks tracks = m_outputTracks;
    tracks.setFlag(OutputTrack1, !excluded);
    setOutputTracks(tracks);
}

void AudioTrack::setGlobal(bool global)
{
    if (!m_isAssociated)
        return;
    emit globalAboutToChange(global);
    if (m_global == global)
        return;
    m_global = global;
    emit globalChanged();
}

void AudioTrack::setEnabled(bool enabled)
{
    if (!m_isAssociated)
        return;
    emit enabledAboutToChange(enabled);
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
    updateMonitorRouting();
}

void AudioTrack::setChannelRemap(const AudioChannelRemap& remap)
{
    if (m_channelRemap == remap)
        return;
    m_channelRemap = remap;
    notifyStateWatcher();
    if (!m_inputTrack || !m_deviceOpen) {
        LOG(WARNING) << "Skipping channel layout sync, device not open.";
        return;
    }
    m_inputTrack->SetConnectionMap(remap.connections(), remap.forceMono());
}

void AudioTrack::setSessionOwner(const QString& owner)
{
    if (m_sessionOwner == owner)
        return;
    m_sessionOwner = owner;
    emit isStingerTrackChanged();
}

AudioTrack::Type AudioTrack::type() const
{
    return std::holds_alternative<AudioDeviceDescription>(m_currentSource) ? Type::Device
                                                                           : Type::NoSource;
}

QString AudioTrack::typeStringForUma() const
{
    if (const auto* device = std::get_if<AudioDeviceDescription>(&m_currentSource))
        return device->isInputDevice() ? QStringLiteral("InputDevice")
                                       : QStringLiteral("OutputDevice");
    return QStringLiteral("NoSource");
}

// --- Effect chain --------------------------------------------------------

QList<AudioNode*> AudioTrack::effectNodes() const
{
    QList<AudioNode*> nodes;
    for (AudioNode* node : ChainBehind(m_levelAnalyzer, m_sourceNode))
        nodes.prepend(node);
    return nodes;
}

void AudioTrack::removeEffectNode(AudioNode* node)
{
    if (!node)
        return;
    std::set<const AudioNode*> visited;
    if (node == m_levelAnalyzer || !IsNodeConnectedTo(node, m_levelAnalyzer, visited)) {
        qWarning("Cannot remove node that is not associated with this AudioTrack.");
        return;
    }
    if (node->inputs().isEmpty() || node->outputs().isEmpty())
        return;
    AudioNodeInput* in = node->inputs().first();
    AudioNodeOutput* out = node->outputs().first();
    AudioNodeOutput* previous = in->connectedPorts().value(0);
    AudioNodeInput* next = out->connectedPorts().value(0);
    if (next)
        out->disconnectPort(next);
    if (previous)
        in->disconnectPort(previous);
    if (previous && next)
        previous->connectPort(next);
    node->destroySoon();
}

// --- Capture -------------------------------------------------------------

bool AudioTrack::stateTransitioning() const { return IsTransitioning(m_state); }

void AudioTrack::setState(State state)
{
    if (state == m_state)
        return;
    const bool wasTransitioning = IsTransitioning(m_state);
    m_previousState = m_state;
    m_state = state;
    emit stateChanged();
    if (wasTransitioning != IsTransitioning(state))
        emit stateTransitioningChanged();
}

void AudioTrack::stop()
{
    if (m_state == State::Closed)
        return;
    m_shouldClose = true;
    if (m_state == State::Started)
        stopCapture();
}

void AudioTrack::start(const QVariant& newSource)
{
    if (!newSource.isValid() || newSource.isNull()) {
        setCurrentSource(std::monostate());
        return;
    }
    if (newSource.canConvert<AudioDeviceDescription>())
        start(newSource.value<AudioDeviceDescription>());
}

void AudioTrack::start(const AudioDeviceDescription& device)
{
    if (stateTransitioning()) {
        LOG(WARNING) << "Cannot start audio track when in a transitioning state.";
        return;
    }
    stop();
    setCurrentSource(device);
    clearLastError();
    open(device);
}

void AudioTrack::restart()
{
    if (stateTransitioning()) {
        LOG(WARNING) << "Cannot restart audio track when in a transitioning state.";
        return;
    }
    clearLastError();
    stop();
    if (const auto* device = std::get_if<AudioDeviceDescription>(&m_currentSource))
        open(*device);
}

void AudioTrack::setCurrentSource(const Source& source)
{
    if (source == m_currentSource)
        return;
    if (stateTransitioning()) {
        LOG(WARNING) << "Cannot setCurrentSource when is in a transitioning state.";
        return;
    }
    stop();
    clearLastError();
    const bool typeChanges = source.index() != m_currentSource.index();
    m_currentSource = source;
    emit currentSourceChanged();
    if (typeChanges)
        emit typeChanged();
}

QVariant AudioTrack::qml_currentSource() const
{
    if (const auto* device = std::get_if<AudioDeviceDescription>(&m_currentSource))
        return QVariant::fromValue(*device);
    return QVariant::fromValue(nullptr);
}

void AudioTrack::open(const AudioDeviceDescription& device)
{
    setState(State::Opening);
    std::unique_ptr<streamcore::AudioInputTrack::Delegate> delegate;
    if (BackendFactory())
        delegate = BackendFactory().Run(device);
    if (!delegate) {
        LOG(ERROR) << "No audio input backend available for the requested source.";
        setState(State::Closed);
        onInputTrackOpenError(streamcore::AudioErrorType::kFailedToOpenDevice);
        return;
    }
    releaseInputTrack();
    m_inputTrack = std::make_unique<streamcore::AudioInputTrack>(
        std::move(delegate), m_context ? m_context->impl() : nullptr);
    m_inputTrack->AddListener(this);
    m_inputTrack->Open(base::BindOnce(&AudioTrack::afterOpen, m_weakFactory.GetWeakPtr()));
}

void AudioTrack::releaseInputTrack()
{
    if (!m_inputTrack)
        return;
    if (m_inputTrack->HasListener(this))
        m_inputTrack->RemoveListener(this);
    m_inputTrack.reset();
    m_deviceOpen = false;
}

void AudioTrack::afterOpen(std::optional<streamcore::AudioErrorType> error)
{
    if (error) {
        resetAudioStreamSourceNode();
        releaseInputTrack();
        setState(State::Closed);
        onInputTrackOpenError(*error);
        return;
    }
    m_deviceOpen = true;
    // Silent until the scene matrix drives the track, which it does as the
    // track reaches Started.
    setGainAndSyncMuteState(0);
    m_inputTrack->SetDelay(base::Microseconds(int64_t(m_msDelay.value() * 1000)));
    m_inputTrack->SetConnectionMap(m_channelRemap.connections(), m_channelRemap.forceMono());
    if (m_shouldClose) {
        closeCapture();
        return;
    }
    setState(State::Starting);
    m_inputTrack->Start(base::BindOnce(&AudioTrack::afterStart, m_weakFactory.GetWeakPtr()));
}

void AudioTrack::afterStart(base::expected<void, std::string> result)
{
    if (!result.has_value()) {
        LOG(WARNING) << result.error();
        // Leave the input track: a later open makes a new one and joins its
        // listeners afresh.
        releaseInputTrack();
        setState(State::Closed);
        return;
    }
    setState(State::Started);
    if (m_shouldClose)
        stopCapture();
}

void AudioTrack::stopCapture()
{
    if (m_state != State::Started) {
        LOG(WARNING) << "Cannot stop an AudioTrack that is not started.";
        return;
    }
    setState(State::Stopping);
    m_inputTrack->Stop(base::BindOnce(
        [](base::WeakPtr<AudioTrack> track, base::expected<void, std::string> result) {
            if (!result.has_value())
                LOG(WARNING) << result.error();
            if (track)
                track->closeCapture();
        },
        m_weakFactory.GetWeakPtr()));
}

void AudioTrack::closeCapture()
{
    setState(State::Closing);
    m_deviceOpen = false;
    m_inputTrack->Close(base::BindOnce(&AudioTrack::afterClose, m_weakFactory.GetWeakPtr()));
}

void AudioTrack::afterClose()
{
    releaseInputTrack();
    setState(State::Closed);
    m_shouldClose = false;
    if (m_afterClose)
        std::move(m_afterClose).Run();
}

void AudioTrack::OnWebAudioInputNodeCreated(blink::AudioInputSourceNode* node)
{
    resetAudioStreamSourceNode();
    auto* sourceNode = new AudioStreamSourceNode(
        SessionSaveCallback(), restoreContextProvider(), node, {}, this);
    m_sourceNode = sourceNode;
    const bool connected
        = sourceNode->output()->connectPort(GetFirstConnection(m_levelAnalyzer->input()));
    CHECK(connected) << "the source node feeds the chain";
    if (m_isAssociated && !m_enabled)
        markTrackInaudible();
    sourceNode->makeNameBoundTo(this, QStringLiteral(" Source"));
    audioStreamNodeSourceChanged();
}

void AudioTrack::OnWebAudioInputNodeAboutToBeDestroyed() { resetAudioStreamSourceNode(); }

void AudioTrack::resetAudioStreamSourceNode()
{
    if (!m_sourceNode)
        return;
    AudioStreamSourceNode* node = m_sourceNode;
    m_sourceNode = nullptr;
    audioStreamNodeSourceChanged();
    node->Invalidate();
    node->destroySoon();
}

void AudioTrack::audioStreamNodeSourceChanged() { }

void AudioTrack::OnAudioError(const std::string& message)
{
    logError(
        MakeError("Audio Capture error.", message, streamcore::Error::Category::kMissingResource));
    stop();
}

void AudioTrack::onInputTrackOpenError(streamcore::AudioErrorType type)
{
    QString sourceText = QStringLiteral("No source");
    if (const auto* device = std::get_if<AudioDeviceDescription>(&m_currentSource))
        sourceText = QStringLiteral("'%1' - id: %2").arg(device->deviceName(), device->uniqueId());
    const QString message
        = QStringLiteral(
            "Something went wrong when opening the audio track: '%1'\n%2\n Error: %3. %4")
              .arg(name(), sourceText, QString::fromLatin1(streamcore::ToString(type)),
                  QStringLiteral("Please check if the device is connected or select a new device "
                                 "from the Audio Track in the Audio Mixer!"));
    emit error(message);
    logError(MakeError("Failed to open Audio Track", message.toStdString(),
        streamcore::Error::Category::kMissingResource));
    restoreComplete();
}

void AudioTrack::onDevicesChanged(bool isInput)
{
    const auto* device = std::get_if<AudioDeviceDescription>(&m_currentSource);
    if (!device || device->isInputDevice() != isInput)
        return;
    const QList<AudioDeviceDescription>& devices
        = isInput ? m_observer->inputDevices() : m_observer->outputDevices();
    bool available = devices.contains(*device);
    if (!available) {
        for (const AudioDeviceDescription& candidate : devices) {
            if (!candidate.isEquivalentConfiguration(*device))
                continue;
            media::AudioDeviceDescription renamed = device->platformDescription();
            renamed.device_name = candidate.platformDescription().device_name;
            const AudioDeviceDescription current = *device;
            setCurrentSource(AudioDeviceDescription(renamed, current.isInputDevice()));
            available = true;
            break;
        }
    }
    device = std::get_if<AudioDeviceDescription>(&m_currentSource);
    if (available) {
        if (m_state == State::Closed)
            restart();
        else if (m_shouldClose)
            m_afterClose = base::BindOnce(&AudioTrack::restart, m_weakFactory.GetWeakPtr());
        return;
    }
    if (m_state == State::Opening || m_state == State::Starting || m_state == State::Started) {
        const AudioDeviceDescription missing = *device;
        stop();
        logError(MakeError("Audio Device is missing.",
            QStringLiteral("Please, connect Audio device: '%1' - id: %2\n. Or select a new device "
                           "from the Audio Track in the Audio Mixer!")
                .arg(missing.deviceName(), missing.uniqueId())
                .toStdString(),
            streamcore::Error::Category::kMissingResource));
    } else if (m_state == State::Closing || m_state == State::Stopping) {
        stop();
    }
}

// --- Stored form ---------------------------------------------------------

void AudioTrack::storeToImpl(base::Value::Dict& dict, bool withId) const
{
    Object::storeToImpl(dict, withId);
    storeVersion(dict, kStoredVersion);
    if (!m_sessionOwner.isEmpty())
        dict.Set("sessionOwner", m_sessionOwner.toStdString());
    // A kept stored type (a source this build does not capture) stays.
    if (type() != Type::NoSource || !dict.contains("type"))
        dict.Set("type", static_cast<int>(type()));
    if (const auto* device = std::get_if<AudioDeviceDescription>(&m_currentSource)) {
        // The platform name: the display name of a default entry is made
        // from it, and a device list compares it.
        dict.Set("deviceName", device->platformDescription().device_name);
        dict.Set("uniqueId", device->uniqueId().toStdString());
        dict.Set("isInputDevice", device->isInputDevice());
    }
    if (m_isAssociated) {
        dict.Set("global", m_global);
        dict.Set("enabled", m_enabled);
    }
    dict.Set("muted", m_storedIsMuted);
    dict.Set("monitoring", m_monitoring);
    dict.Set("outputTracks", static_cast<int>(m_outputTracks.toInt()));
    dict.Set("delay", m_msDelay.value());
    dict.Set("gain", m_storedUserGain);
    if (m_channelRemap != AudioChannelRemap())
        dict.Set("channelRemap", m_channelRemap.ToDict());
    base::Value::List nodes;
    for (AudioNode* node : ChainBehind(m_levelAnalyzer, m_sourceNode)) {
        if (node->nodeType() == AudioNode::NodeType::AudioInterceptorNode)
            continue;
        base::Value::Dict stored;
        node->storeTo(stored, withId);
        nodes.Insert(nodes.begin(), base::Value(std::move(stored)));
    }
    dict.Set("associatedAudioNodes", std::move(nodes));
}

void AudioTrack::restoreFromImpl(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    Qt::beginPropertyUpdateGroup();
    Object::restoreFromImpl(context, dict);
    const int version = restoreVersion(dict);
    for (const char* key :
        { "version", "sessionOwner", "global", "enabled", "muted", "monitoring", "outputTracks",
            "excludedFromVOD", "delay", "gain", "channelRemap", "associatedAudioNodes" })
        keptStoredKeys().Remove(key);
    if (const std::string* owner = dict.FindString("sessionOwner"))
        setSessionOwner(QString::fromStdString(*owner));

    if (context && context->CompareAndCommitCheckpoint(id())) {
        context->LogError(MakeError("Crash Recovery: Audio Track",
            QStringLiteral("Orvo Studio crashed while restoring the audio track \"%1\". Crash "
                           "Recovery has skipped restoring this audio track.")
                .arg(name())
                .toStdString(),
            streamcore::Error::Category::kCrashRecovery));
        LOG(WARNING) << "Skipping audio track due to crash monitor!";
        Qt::endPropertyUpdateGroup();
        return;
    }

    std::optional<int> storedType = dict.FindInt("type");
    if (!storedType) {
        streamcore::Error record = MakeError("Unknown AudioTrack type.",
            " Invalid AudioTrack type found when restoring, this track "
            "cannot be restored properly.",
            streamcore::Error::Category::kUnspecified);
        logError(record);
        Qt::endPropertyUpdateGroup();
        return;
    }
    int typeValue = *storedType;
    if (version <= 1) {
        const std::string* uniqueId = dict.FindString("uniqueId");
        typeValue = *storedType == 1 ? int(Type::NoSource)
            : *storedType == 0
            ? (uniqueId && !uniqueId->empty() ? int(Type::Device) : int(Type::NoSource))
            : -1;
    }

    for (AudioNode* node : ChainBehind(m_levelAnalyzer, m_sourceNode))
        removeEffectNode(node);
    if (const base::Value::List* nodes = dict.FindList("associatedAudioNodes")) {
        for (const base::Value& stored : *nodes) {
            const base::Value::Dict* nodeDict = stored.GetIfDict();
            if (!nodeDict)
                continue;
            if (AudioNode* node = AudioNode::RestoreFrom(context, *nodeDict,
                    restoreContextProvider(), m_context ? m_context->impl() : nullptr, this))
                node->spliceBefore(m_levelAnalyzer);
        }
    }

    if (std::optional<bool> excluded = dict.FindBool("excludedFromVOD")) {
        OutputTracks tracks = m_outputTracks;
        tracks.setFlag(OutputTrack1, !*excluded);
        setOutputTracks(tracks);
    } else if (std::optional<int> bits = dict.FindInt("outputTracks")) {
        setOutputTracks(OutputTracks::fromInt(*bits & 0xff));
    }
    setMonitoring(dict.FindBool("monitoring").value_or(false));
    m_msDelay = dict.FindDouble("delay").value_or(kDefaultRestoredDelayMs);
    const std::optional<bool> storedEnabled = dict.FindBool("enabled");
    setEnabled(storedEnabled.value_or(true));
    if (m_isAssociated)
        setGlobal(dict.FindBool("global").value_or(false));
    if (storedEnabled == false)
        markTrackInaudible();

    if (typeValue == int(Type::Device)) {
        for (const char* key : { "type", "deviceName", "uniqueId", "isInputDevice" })
            keptStoredKeys().Remove(key);
        if (const base::Value::Dict* remap = dict.FindDict("channelRemap"))
            m_channelRemap = AudioChannelRemap::FromDict(*remap);
        const std::string* deviceName = dict.FindString("deviceName");
        const std::string* uniqueId = dict.FindString("uniqueId");
        media::AudioDeviceDescription device(deviceName ? *deviceName : std::string(),
            uniqueId ? *uniqueId : std::string(), std::string());
        Qt::endPropertyUpdateGroup();
        start(AudioDeviceDescription(device, dict.FindBool("isInputDevice").value_or(true)));
        return;
    }
    if (typeValue == int(Type::NoSource))
        keptStoredKeys().Remove("type");
    Qt::endPropertyUpdateGroup();
}

} // namespace Orvo
