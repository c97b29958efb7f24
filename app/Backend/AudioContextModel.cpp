// Copyright Orvo Studio authors.
#include "Backend/AudioContextModel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonObject>
#include <QtCore/QMetaEnum>
#include <QtQml/QQmlEngine>

#include "Backend/AudioTracksForOutputTrackModel.h"
#include "Backend/BackendServiceOwner.h"
#include "Model/Audio/AudioContext.h"
#include "Model/Audio/AudioSourcesObserver.h"
#include "Model/Audio/AudioTrack.h"
#include "Model/Audio/AudioTrackModel.h"
#include "Model/SessionServices.h"
#include "UserActions.h"
#include "Utils/Native/NameUtils.h"
#include "base/check.h"
#include "base/functional/bind.h"
#include "base/json/values_util.h"
#include "base/logging.h"
#include "base/task/single_thread_task_runner.h"
#include "media/audio/audio_system.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/realtime_audio_destination_node.h"
#include "streamcore/webaudio/web_audio_sink_descriptor.h"

namespace Orvo {

namespace {

const char* StateName(AudioContextModel::State state)
{
    const char* key = QMetaEnum::fromType<AudioContextModel::State>().valueToKey(int(state));
    return key ? key : "(null)";
}

QList<AudioDeviceDescription> Wrap(
    const std::vector<media::AudioDeviceDescription>& devices, bool isInput)
{
    QList<AudioDeviceDescription> wrapped;
    for (const media::AudioDeviceDescription& device : devices)
        wrapped.append(AudioDeviceDescription(device, isInput));
    return wrapped;
}

} // namespace

// static
AudioContextModel* AudioContextModel::Create(QObject* owner, AudioContext* context)
{
    CHECK(!owner->findChild<AudioContextModel*>(QString(), Qt::FindDirectChildrenOnly));
    return new AudioContextModel(owner, context);
}

// static
AudioContextModel* AudioContextModel::Get()
{
    QObject& owner = BackendServiceOwner::Get();
    auto* instance = owner.findChild<AudioContextModel*>(QString(), Qt::FindDirectChildrenOnly);
    return instance ? instance : new AudioContextModel(&owner, nullptr);
}

// static
AudioContextModel* AudioContextModel::create(QQmlEngine* engine, QJSEngine*)
{
    AudioContextModel* instance = Get();
    instance->m_engineGuard.Check(instance, engine);
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

AudioContextModel::AudioContextModel(QObject* parent, AudioContext* context)
    : QObject(parent)
    , m_audioContext(context)
    , m_trackModel(new AudioTrackModel(this))
    , m_observer(new AudioSourcesObserver(this))
{
    AudioTrackModel::SetCurrent(m_trackModel);
    for (int i = 0; i < 8; ++i) {
        m_perSource[i] = new AudioTracksForOutputTrackModel(m_trackModel, 1 << i, this);
        QQmlEngine::setObjectOwnership(m_perSource[i], QQmlEngine::CppOwnership);
    }
    m_errorHandler.setErrorCallback(base::BindRepeating([](streamcore::Error error) {
        if (SessionServices* services = SessionServices::Get())
            services->logError(error);
    }));
}

AudioContextModel::~AudioContextModel()
{
    if (AudioTrackModel::Current() == m_trackModel)
        AudioTrackModel::SetCurrent(nullptr);
    // Tracks go before the observer and the context they refer to.
    delete m_trackModel;
}

AudioContext* AudioContextModel::audioContext() const { return m_audioContext.data(); }

bool AudioContextModel::isReady() const
{
    return m_state >= State::AudioEngineInitialized && m_state <= State::Playing;
}

void AudioContextModel::setState(State state)
{
    if (state == m_state || m_state == State::Shutdown)
        return;
    LOG(INFO) << "State changed " << StateName(m_state) << " -> " << StateName(state);
    m_state = state;
    auto runner = base::SingleThreadTaskRunner::GetCurrentDefault();
    if (state == State::AudioEngineReadyToInitialize) {
        runner->PostTask(FROM_HERE,
            base::BindOnce(&AudioContextModel::initializeEngine, m_weakFactory.GetWeakPtr()));
    } else if (state == State::AudioEngineInitialized) {
        runner->PostTask(
            FROM_HERE, base::BindOnce(&AudioContextModel::start, m_weakFactory.GetWeakPtr()));
        emit isReadyChanged();
    }
}

void AudioContextModel::initialize(const AudioDeviceDescription& outputDevice)
{
    m_initialOutputDevice = outputDevice;
    m_currentOutputDevice = outputDevice.platformDescription();
    setState(State::WaitingOnDevices);
    refreshDevices();
}

void AudioContextModel::refreshDevices()
{
    if (!m_audioSystem) {
        // No audio platform: both lists are empty answers.
        onInputDevices({});
        onOutputDevices({});
        return;
    }
    m_audioSystem->GetDeviceDescriptions(
        true, base::BindOnce(&AudioContextModel::onInputDevices, m_weakFactory.GetWeakPtr()));
    m_audioSystem->GetDeviceDescriptions(
        false, base::BindOnce(&AudioContextModel::onOutputDevices, m_weakFactory.GetWeakPtr()));
}

void AudioContextModel::onInputDevices(std::vector<media::AudioDeviceDescription> devices)
{
    m_inputDevices = Wrap(devices, true);
    m_observer->setInputDevices(*m_inputDevices);
    if (m_state <= State::AudioEngineReadyToInitialize && m_outputDevices)
        requestOutputParams();
    emit inputDevicesChanged();
}

void AudioContextModel::onOutputDevices(std::vector<media::AudioDeviceDescription> devices)
{
    m_outputDevices = Wrap(devices, false);
    m_observer->setOutputDevices(*m_outputDevices);
    validateCurrentOutputDevice();
    if (m_state <= State::AudioEngineReadyToInitialize && m_inputDevices)
        requestOutputParams();
    emit outputDevicesChanged();
}

void AudioContextModel::requestOutputParams()
{
    if (m_state == State::WaitingOnDevices)
        setState(State::WaitingOnOutputDeviceParams);
    if (!m_audioSystem) {
        onOutputParams(std::nullopt);
        return;
    }
    m_audioSystem->GetOutputStreamParameters(m_currentOutputDevice.unique_id,
        base::BindOnce(&AudioContextModel::onOutputParams, m_weakFactory.GetWeakPtr()));
}

void AudioContextModel::onOutputParams(const std::optional<media::AudioParameters>& params)
{
    if (params && params->IsValid()) {
        setOutputParams(*params);
        return;
    }
    LOG(WARNING) << "Received empty device output parameters. Falling back to silent output so "
                    "the audio engine can still initialize.";
    reportWarning("No Audio Output Device",
        "We couldn't get stream parameters for your audio output device, so audio "
        "output is disabled. Your audio tracks are unaffected. Check your system sound "
        "settings, then select an output device in Preferences.");
    setOutputParams(media::AudioParameters::UnavailableDeviceParams());
}

void AudioContextModel::setOutputParams(const media::AudioParameters& params)
{
    LOG(INFO) << "Got audio output device params " << params.AsHumanReadableString();
    m_outputParams = params;
    if (m_state == State::WaitingOnOutputDeviceParams)
        setState(State::AudioEngineReadyToInitialize);
    emit outputDeviceParamsChanged();
}

void AudioContextModel::reportWarning(const char* name, std::string description)
{
    streamcore::Error error;
    error.name = name;
    error.description = std::move(description);
    error.category = streamcore::Error::Category::kMissingResource;
    error.severity = streamcore::Error::Severity::kWarning;
    m_errorHandler.logError(std::move(error));
}

void AudioContextModel::validateCurrentOutputDevice()
{
    if (!m_outputDevices)
        return;
    for (const AudioDeviceDescription& device : *m_outputDevices) {
        if (device.platformDescription().unique_id == m_currentOutputDevice.unique_id)
            return;
    }
    if (!m_currentOutputDevice.unique_id.empty()) {
        const QString name = QString::fromStdString(m_currentOutputDevice.device_name);
        const std::string description
            = QStringLiteral("The previously selected output audio device \"%1\" is no longer "
                             "available! We're using your System Default now. You can change it "
                             "in the Audio Output device settings in Preferences.")
                  .arg(name)
                  .toStdString();
        reportWarning("Missing Audio Output Device", description);
    }
    m_currentOutputDevice.device_name.clear();
    m_currentOutputDevice.unique_id = media::AudioDeviceDescription::kDefaultDeviceId;
}

void AudioContextModel::initializeEngine()
{
    // A step that arrives after a shutdown or a second time changes nothing.
    if (m_state != State::AudioEngineReadyToInitialize)
        return;
    if (m_audioContext && m_audioContext->impl()) {
        m_audioContext->impl()->GetRealtimeAudioDestinationNode()->SetSinkDescriptor(
            blink::WebAudioSinkDescriptor::Audible(m_currentOutputDevice.unique_id),
            m_outputParams);
    }
    setState(State::AudioEngineInitialized);
    if (!m_isNewSession || !m_inputDevices)
        return;
    for (const AudioDeviceDescription& device : *m_inputDevices) {
        if (device.platformDescription().unique_id
            != media::AudioDeviceDescription::kDefaultDeviceId)
            continue;
        if (AudioTrack* track = addTrackWithId({}))
            track->start(device);
        return;
    }
}

void AudioContextModel::start()
{
    if (m_state != State::AudioEngineInitialized)
        return;
    if (m_audioContext && m_audioContext->impl())
        m_audioContext->impl()->Initialize();
    setState(State::Playing);
    m_errorHandler.endRestore();
    emit playStateChanged();
}

bool AudioContextModel::ensureAudioReadyForEncoding()
{
    if (!initialized())
        return false;
    if (m_state != State::Playing)
        start();
    return true;
}

AudioDeviceDescription AudioContextModel::currentOutputDevice() const
{
    return AudioDeviceDescription(m_currentOutputDevice, false);
}

void AudioContextModel::setCurrentOutputDevice(const AudioDeviceDescription& device)
{
    if (device.platformDescription().unique_id == m_currentOutputDevice.unique_id)
        return;
    m_currentOutputDevice = device.platformDescription();
    LOG(INFO) << "Setting new output audio device: " << m_currentOutputDevice.unique_id;
    if (initialized()) {
        validateCurrentOutputDevice();
        if (m_audioSystem)
            m_audioSystem->GetOutputStreamParameters(m_currentOutputDevice.unique_id,
                base::BindOnce(&AudioContextModel::onOutputParams, m_weakFactory.GetWeakPtr()));
    }
    emit currentOutputDeviceChanged();
}

AudioTrack* AudioContextModel::addTrackWithId(const base::UnguessableToken& id)
{
    if (m_state <= State::AudioEngineReadyToInitialize || !m_audioContext) {
        LOG(WARNING) << "Must call start before adding a track";
        return nullptr;
    }
    auto track = std::make_unique<AudioTrack>(SessionSaveCallback(),
        SessionServices::CurrentRestoreContextProvider(), m_observer, nullptr, m_audioContext, id,
        nullptr);
    QStringList names;
    for (AudioTrack* existing : m_trackModel->items())
        names.append(existing->name());
    track->setName(NameUtils::GetUniqueName(track->defaultBaseName(), names));
    return m_trackModel->Append(std::move(track));
}

AudioTrack* AudioContextModel::addTrack(const QString& umaSource)
{
    AudioTrack* track = addTrackWithId({});
    if (track && !umaSource.isEmpty())
        RecordInteraction(u"audioTrackAdded", QJsonObject { { "umaSource", umaSource } });
    return track;
}

void AudioContextModel::removeTrack(AudioTrack* track, const QString& umaSource)
{
    if (!track)
        return;
    if (track->isAssociated()) {
        track->setEnabled(false);
        if (!umaSource.isEmpty())
            RecordInteraction(u"audioTrackDisabled",
                QJsonObject { { "umaSource", umaSource }, { "type", track->typeStringForUma() } });
        return;
    }
    const int row = m_trackModel->indexOf(track);
    if (row < 0) {
        LOG(WARNING) << "Track not found in AudioContextModel";
        return;
    }
    std::unique_ptr<AudioTrack> taken = m_trackModel->TakeItemAt(row);
    if (!taken) {
        LOG(WARNING) << "Failed to take track from AudioContextModel";
        return;
    }
    CHECK(taken.get() == track) << "took another track than the one asked for";
    if (!umaSource.isEmpty())
        RecordInteraction(u"audioTrackRemoved",
            QJsonObject { { "umaSource", umaSource }, { "type", track->typeStringForUma() } });
    if (!track->stateTransitioning()) {
        taken.reset();
        return;
    }
    // A capture step of this track is running a nested loop further up the
    // stack: deleting the track now would free it under that step. It goes
    // once the step is over.
    track->stop();
    AudioTrack* pending = taken.release();
    pending->setParent(this);
    connect(pending, &AudioTrack::stateTransitioningChanged, this, [pending] {
        if (!pending->stateTransitioning())
            pending->destroySoon();
    });
}

QAbstractItemModel* AudioContextModel::audioTracksForAudioSource(
    OutputAudioTrackSource::Source source) const
{
    const int i = static_cast<int>(source);
    return i >= 0 && i < 8 ? m_perSource[i] : nullptr;
}

void AudioContextModel::storeTo(base::Value::Dict& dict) const
{
    base::Value::List tracks;
    for (AudioTrack* track : m_trackModel->items()) {
        if (track->isAssociated())
            continue;
        base::Value::Dict stored;
        track->storeTo(stored, /*withId=*/true);
        tracks.Append(std::move(stored));
    }
    dict.Set("audioTracks", std::move(tracks));
}

void AudioContextModel::restoreFrom(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    if (m_state <= State::AudioEngineReadyToInitialize) {
        m_errorHandler.endRestore();
        m_errorHandler.beginRestore(context, "AudioContextModel");
    }
    const base::Value::List* tracks = dict.FindList("audioTracks");
    if (!tracks || !m_audioContext)
        return;
    m_trackModel->setRestoring(true);
    for (const base::Value& stored : *tracks) {
        const base::Value::Dict* entry = stored.GetIfDict();
        if (!entry || entry->empty())
            continue;
        // An entry without a usable id gets a fresh one: its settings are
        // worth more than its identity.
        const std::optional<base::UnguessableToken> id
            = base::ValueToUnguessableToken(entry->Find("id"));
        if (id && m_trackModel->indexOf(*id) >= 0) {
            LOG(WARNING) << "Skipping an audio track whose identifier is already restored";
            continue;
        }
        AudioTrack* track = m_trackModel->Append(std::make_unique<AudioTrack>(SessionSaveCallback(),
            SessionServices::CurrentRestoreContextProvider(), m_observer, nullptr, m_audioContext,
            id.value_or(base::UnguessableToken()), nullptr));
        track->restoreFrom(context, *entry);
    }
    m_trackModel->setRestoring(false);
}

void AudioContextModel::shutdown()
{
    setState(State::Shutdown);
    for (AudioTrack* track : m_trackModel->items()) {
        track->stop();
        track->destroySoon();
    }
    // The tracks must be gone before this returns: the session deletes what
    // they refer to next.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace Orvo
