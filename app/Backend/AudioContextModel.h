// Copyright Orvo Studio authors.
#pragma once

// The session's audio context as QML sees it: the audio graph, its tracks and whether audio is ready.
//
// The QML singleton and its place in the session, an empty track list, the
// output device it was initialised with and the shutdown flag. Its audio
// engine does not start yet, so every request to add a track is refused as
// before the engine's start (the warning in the log, no track, nothing
// recorded); there is no audio graph and readiness is never reached.
//
// Threading: main thread only.
// Ownership: one per session, a QObject child of the session, so it goes
// with the session; QML gets it natively owned from create().

#include <optional>

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include "Backend/QmlSingletonEngineGuard.h"
#include "Model/Audio/AudioDeviceDescription.h"

class QQmlEngine;
class QJSEngine;

namespace Orvo {

class AudioTrackModel;

class AudioContextModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(bool isReady READ isReady NOTIFY isReadyChanged)

public:
    // Makes the session's instance, a QObject child of `owner` (the
    // session); called by the session's constructor.
    static AudioContextModel* Create(QObject* owner);
    // The session's instance, made on first use under BackendServiceOwner;
    // a session must exist.
    static AudioContextModel* Get();
    // QML singleton factory: the session's instance, natively owned.
    // The first engine that asks is remembered; another engine, or one on
    // another thread, stops the process.
    static AudioContextModel* create(QQmlEngine* engine, QJSEngine*);

    ~AudioContextModel() override;

    bool isReady() const { return false; }

    // Adds a track named from "Track", unique among the session's tracks, and
    // returns it; when `umaSource` is not empty records the interaction
    // "audioTrackAdded" with it. Before the audio engine has started it logs a
    // warning and returns null, recording nothing.
    Q_INVOKABLE QObject* addTrack(const QString& umaSource);

    // Leads the audio engine to initialisation, playing to `outputDevice`;
    // the session posts it once while it starts audio. Until the engine
    // exists the device is only remembered and the model stays not ready.
    void initialize(const AudioDeviceDescription& outputDevice);
    // The device given to initialize(), if it ran.
    const std::optional<AudioDeviceDescription>& outputDevice() const { return m_outputDevice; }

    // The session's audio tracks.
    AudioTrackModel* trackModel() const { return m_trackModel; }
    // Stops the audio engine; called by the session's shutdown.
    void shutdown();
    bool isShutdown() const { return m_isShutdown; }

signals:
    void isReadyChanged();

private:
    explicit AudioContextModel(QObject* parent);

    QmlSingletonEngineGuard m_engineGuard;
    AudioTrackModel* const m_trackModel;
    bool m_isShutdown = false;
    std::optional<AudioDeviceDescription> m_outputDevice;
};

} // namespace Orvo
