// Copyright Orvo Studio authors.
#pragma once

// The session's audio hub as QML sees it: brings the audio engine up in a
// fixed order (the device lists, then the output device's parameters, then
// the engine) and starts it, holds the device lists and the output device,
// owns the session's audio tracks and stores them with the session.
//
// Guarantees: without PulseAudio the device lists are empty and the engine
// still starts, on a silent output. A track removed while a capture step of
// it runs is deleted once that step is over, never under its own stack.
//
// Threading: main thread only; device answers and posted steps come back on
// it and are dropped once the model is gone.
// Ownership: one per session, a QObject child of the session; owns the
// track list, the per-source lists and the sources observer. Borrows the
// session's audio context, which outlives it.

#include <array>
#include <optional>
#include <vector>

#include <QtCore/QAbstractItemModel>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include "Backend/OutputAudioTrack.h"
#include "Backend/QmlSingletonEngineGuard.h"
#include "ErrorHandler.h"
#include "Model/Audio/AudioDeviceDescription.h"
#include "base/memory/weak_ptr.h"
#include "media/audio/audio_device_description.h"
#include "media/base/audio_parameters.h"

Q_MOC_INCLUDE("Model/Audio/AudioTrack.h")
Q_MOC_INCLUDE("Model/Audio/AudioTrackModel.h")

class QQmlEngine;
class QJSEngine;

namespace media {
class AudioSystem;
}

namespace Orvo {

class AudioContext;
class AudioSourcesObserver;
class AudioTrack;
class AudioTrackModel;
class AudioTracksForOutputTrackModel;

class AudioContextModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(Orvo::AudioTrackModel* audioTracks READ trackModel CONSTANT)
    Q_PROPERTY(QList<Orvo::AudioDeviceDescription> outputDevices READ outputDevices NOTIFY
            outputDevicesChanged)
    Q_PROPERTY(QList<Orvo::AudioDeviceDescription> inputDevices READ inputDevices NOTIFY
            inputDevicesChanged)
    Q_PROPERTY(Orvo::AudioDeviceDescription currentOutputDevice READ currentOutputDevice WRITE
            setCurrentOutputDevice NOTIFY currentOutputDeviceChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY playStateChanged)
    Q_PROPERTY(bool isReady READ isReady NOTIFY isReadyChanged)

public:
    enum class State {
        Shutdown = 0,
        Initial = 1,
        WaitingOnDevices = 2,
        WaitingOnOutputDeviceParams = 3,
        AudioEngineReadyToInitialize = 4,
        AudioEngineInitialized = 5,
        ReadyToStart = 6,
        Playing = 7,
        Paused = 8,
    };
    Q_ENUM(State)

    // Makes the session's instance, a QObject child of `owner` (the
    // session), over the session's audio context.
    static AudioContextModel* Create(QObject* owner, AudioContext* context);
    // The session's instance; a session must exist.
    static AudioContextModel* Get();
    // QML singleton factory: the session's instance, natively owned.
    static AudioContextModel* create(QQmlEngine* engine, QJSEngine*);

    ~AudioContextModel() override;

    State state() const { return m_state; }
    bool isReady() const;
    bool isPlaying() const { return m_state == State::Playing; }
    bool initialized() const { return m_state >= State::AudioEngineInitialized; }

    // Where device questions go: the platform's audio system; tests pass
    // their own. Set before initialize().
    void setAudioSystem(media::AudioSystem* audioSystem) { m_audioSystem = audioSystem; }
    // Whether a session without a stored one gets its microphone track.
    void setIsNewSession(bool isNew) { m_isNewSession = isNew; }

    // Leads the engine to initialisation playing to `outputDevice`.
    void initialize(const AudioDeviceDescription& outputDevice);
    // Asks for both device lists again.
    Q_INVOKABLE void refreshDevices();
    // Starts the engine once it is initialised.
    Q_INVOKABLE void start();
    // True when the engine is initialised; starts it when it is not playing.
    bool ensureAudioReadyForEncoding();

    QList<AudioDeviceDescription> inputDevices() const
    {
        return m_inputDevices.value_or(QList<AudioDeviceDescription>());
    }
    QList<AudioDeviceDescription> outputDevices() const
    {
        return m_outputDevices.value_or(QList<AudioDeviceDescription>());
    }
    AudioDeviceDescription currentOutputDevice() const;
    void setCurrentOutputDevice(const AudioDeviceDescription& device);
    const media::AudioParameters& outputDeviceParams() const { return m_outputParams; }
    const AudioSourcesObserver* audioSourcesObserver() const { return m_observer; }

    // Adds a track named from "Track", unique among the session's tracks;
    // records "audioTrackAdded" with a non-empty `umaSource`. Before the
    // engine is initialised it logs a warning and returns null.
    Q_INVOKABLE Orvo::AudioTrack* addTrack(const QString& umaSource);
    AudioTrack* addTrackWithId(const base::UnguessableToken& id);
    // Removes a track (a layer's track is disabled instead).
    Q_INVOKABLE void removeTrack(Orvo::AudioTrack* track, const QString& umaSource);
    Q_INVOKABLE QAbstractItemModel* audioTracksForAudioSource(
        OutputAudioTrackSource::Source source) const;

    // The session's audio tracks.
    AudioTrackModel* trackModel() const { return m_trackModel; }
    AudioContext* audioContext() const;

    void storeTo(base::Value::Dict& dict) const;
    void restoreFrom(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict);

    // Stops every track and the engine; nothing changes state afterwards.
    void shutdown();
    bool isShutdown() const { return m_state == State::Shutdown; }
    // The device given to initialize(), if it ran.
    const std::optional<AudioDeviceDescription>& outputDevice() const
    {
        return m_initialOutputDevice;
    }

signals:
    void playStateChanged();
    void currentOutputDeviceChanged();
    void outputDeviceParamsChanged();
    void isReadyChanged();
    void outputDevicesChanged();
    void inputDevicesChanged();

private:
    AudioContextModel(QObject* parent, AudioContext* context);

    void setState(State state);
    void onInputDevices(std::vector<media::AudioDeviceDescription> devices);
    void onOutputDevices(std::vector<media::AudioDeviceDescription> devices);
    void requestOutputParams();
    void onOutputParams(const std::optional<media::AudioParameters>& params);
    void setOutputParams(const media::AudioParameters& params);
    void validateCurrentOutputDevice();
    void initializeEngine();
    void reportWarning(const char* name, std::string description);

    QmlSingletonEngineGuard m_engineGuard;
    QPointer<AudioContext> m_audioContext;
    AudioTrackModel* const m_trackModel;
    AudioSourcesObserver* const m_observer;
    std::array<AudioTracksForOutputTrackModel*, 8> m_perSource {};
    media::AudioDeviceDescription m_currentOutputDevice;
    media::AudioParameters m_outputParams;
    std::optional<QList<AudioDeviceDescription>> m_outputDevices;
    std::optional<QList<AudioDeviceDescription>> m_inputDevices;
    std::optional<AudioDeviceDescription> m_initialOutputDevice;
    ErrorHandler m_errorHandler;
    media::AudioSystem* m_audioSystem = nullptr;
    bool m_isNewSession = false;
    State m_state = State::Initial;
    base::WeakPtrFactory<AudioContextModel> m_weakFactory { this };
};

} // namespace Orvo
