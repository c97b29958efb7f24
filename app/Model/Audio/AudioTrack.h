// Copyright Orvo Studio authors.
#pragma once

// One track of the audio mixer: the capture of one source (an input device,
// or the monitor of an output device) feeding a chain of nodes: the
// source node, the user's effects, a level analyzer and a mute node, whose
// output goes to the output audio track sources selected by
// `outputTracks` (while the track is marked audible) and to the monitor
// output (while `monitoring` is on). Gain and mute are driven from scene to
// scene by the scene matrix through transitionAudioGainTo().
//
// Guarantees: start, restart and source changes are refused while a
// capture step runs (each step runs a nested run loop until the capture
// answers); a track deleted during such a step goes once the step is over.
// A track is stored with its effect chain; stored keys of source kinds this
// build does not capture are kept and written back.
//
// Threading: main thread only.
// Ownership: owns its nodes (QObject children) and its capture; borrows the
// audio context and the sources observer, which outlive it.

#include <memory>
#include <optional>
#include <set>
#include <variant>

#include <QtCore/QEasingCurve>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

#include "Model/Audio/AudioChannelRemap.h"
#include "Model/Audio/AudioDeviceDescription.h"
#include "Model/Object.h"
#include "streamcore/capture/audio_input_track.h"

Q_MOC_INCLUDE("Model/Audio/LevelAnalyzerNode.h")
Q_MOC_INCLUDE("Model/SceneObject.h")

class QQmlEngine;

namespace Orvo {

class AudioContext;
class AudioNode;
class AudioNodeInput;
class AudioSourcesObserver;
class AudioStreamSourceNode;
class GainNode;
class LevelAnalyzerNode;
class SceneObject;

class AudioTrack : public Object, private streamcore::AudioInputTrack::ChangeListener
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(double animatedUserGain READ animatedUserGain WRITE setAnimatedUserGain NOTIFY
            animatedUserGainChanged)
    Q_PROPERTY(double animatedActualGain READ animatedActualGain WRITE setAnimatedActualGain NOTIFY
            animatedActualGainChanged)
    Q_PROPERTY(OutputTracks outputTracks READ outputTracks WRITE setOutputTracks NOTIFY
            outputTracksChanged)
    Q_PROPERTY(double msDelay READ msDelay WRITE setMsDelay BINDABLE bindableMsDelay)
    Q_PROPERTY(bool monitoring READ isMonitoring WRITE setMonitoring NOTIFY monitoringChanged)
    Q_PROPERTY(bool excludedFromVOD READ excludedFromVOD WRITE setExcludedFromVOD NOTIFY
            excludedFromVODChanged)
    Q_PROPERTY(bool global READ global WRITE setGlobal NOTIFY globalChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(Orvo::LevelAnalyzerNode* levelAnalyzerNode READ levelAnalyzerNode CONSTANT)
    Q_PROPERTY(bool isAssociated READ isAssociated CONSTANT)
    Q_PROPERTY(bool isStingerTrack READ isStingerTrack NOTIFY isStingerTrackChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(bool muted READ storedIsMuted NOTIFY storedIsMutedChanged)
    Q_PROPERTY(Type type READ type NOTIFY typeChanged)
    Q_PROPERTY(QString typeStringForUma READ typeStringForUma NOTIFY typeChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool stateTransitioning READ stateTransitioning NOTIFY stateTransitioningChanged)
    Q_PROPERTY(Orvo::SceneObject* associatedSceneObject READ associatedSceneObject CONSTANT)
    Q_PROPERTY(Orvo::AudioChannelRemap channelRemap READ channelRemap WRITE setChannelRemap)
    Q_PROPERTY(QVariant currentSource READ qml_currentSource NOTIFY currentSourceChanged)

public:
    enum class Type {
        NoSource = 0,
        Device = 1,
        ProcessSource = 2,
        CefBrowserSource = 3,
        DesktopCaptureSource = 4
    };
    Q_ENUM(Type)
    enum class State {
        Closed = 0,
        Closing = 1,
        Opening = 2,
        Stopping = 3,
        Starting = 4,
        Started = 5
    };
    Q_ENUM(State)
    enum OutputTrack {
        OutputTrack0 = 1,
        OutputTrack1 = 2,
        OutputTrack2 = 4,
        OutputTrack3 = 8,
        OutputTrack4 = 16,
        OutputTrack5 = 32,
        OutputTrack6 = 64,
        OutputTrack7 = 128,
    };
    Q_DECLARE_FLAGS(OutputTracks, OutputTrack)
    Q_FLAG(OutputTracks)
    enum class TransitionReason {
        SceneChange = 0,
        UserGain = 1,
        UserMute = 2,
        GlobalChange = 3,
        StateChange = 4,
        EnabledChange = 5,
        LinkChange = 6
    };
    Q_ENUM(TransitionReason)

    // What a track captures. Applications, capture layers and browser
    // sources start their tracks themselves; this build captures devices.
    using Source = std::variant<std::monostate, AudioDeviceDescription>;

    struct TransitionValues
    {
        double startingGain = 0;
        double startingUserGain = 0;
        bool startingMuted = false;
        double toGain = 0;
        double toUserGain = 0;
        double finishedGain = 0;
        double finishedUserGain = 0;
        bool finishedMuted = false;
        std::string ToString() const;
    };

    // Makes an input backend for a source; null when none can capture it.
    using InputBackendFactory
        = base::RepeatingCallback<std::unique_ptr<streamcore::AudioInputTrack::Delegate>(
            const AudioDeviceDescription&)>;

    AudioTrack(base::RepeatingClosure dirty, RestoreContextProvider* provider,
        const AudioSourcesObserver* observer, SceneObject* sceneObject, AudioContext* context,
        base::UnguessableToken id, QObject* parent);
    ~AudioTrack() override;

    // The engine used for the tracks' transition animations (the
    // application's); without one, timed transitions jump to their end.
    static void SetTransitionEngine(QQmlEngine* engine);
    // How tracks capture devices (the platform's backend); replaced in tests
    // by a scripted one. Without one, opening fails.
    static void SetInputBackendFactory(InputBackendFactory factory);

    QString defaultBaseName() const override { return QStringLiteral("Track"); }

    // Gain and mute.
    double storedUserGain() const { return m_storedUserGain; }
    bool storedIsMuted() const { return m_storedIsMuted; }
    void setStoredUserGain(double gain);
    void setStoredIsMuted(bool muted);
    double animatedUserGain() const { return m_animatedUserGain; }
    double animatedActualGain() const { return m_animatedActualGain; }
    void setAnimatedUserGain(double gain);
    void setAnimatedActualGain(double gain);
    double volume() const { return m_volume; }
    double actualGain() const;
    bool actualIsMuted() const;
    void transitionAudioGainTo(const TransitionValues& values, int durationMs,
        QEasingCurve::Type easing, TransitionReason reason);
    void markTrackAudible();
    void markTrackInaudible();
    bool isMarkedAudible() const { return m_audible; }

    // Routing.
    bool isMonitoring() const { return m_monitoring; }
    void setMonitoring(bool monitoring);
    OutputTracks outputTracks() const { return m_outputTracks; }
    void setOutputTracks(OutputTracks tracks);
    bool excludedFromVOD() const { return !m_outputTracks.testFlag(OutputTrack1); }
    void setExcludedFromVOD(bool excluded);
    bool isAssociated() const { return m_isAssociated; }
    bool global() const { return !m_isAssociated || m_global; }
    void setGlobal(bool global);
    bool enabled() const { return !m_isAssociated || m_enabled; }
    void setEnabled(bool enabled);
    double msDelay() const { return m_msDelay; }
    void setMsDelay(double delay) { m_msDelay = delay; }
    QBindable<double> bindableMsDelay() { return &m_msDelay; }
    AudioChannelRemap channelRemap() const { return m_channelRemap; }
    void setChannelRemap(const AudioChannelRemap& remap);

    QString sessionOwner() const { return m_sessionOwner; }
    void setSessionOwner(const QString& owner);
    bool isStingerTrack() const { return m_sessionOwner.startsWith(QStringLiteral("stinger.")); }

    Type type() const;
    QString typeStringForUma() const;
    SceneObject* associatedSceneObject() const;
    LevelAnalyzerNode* levelAnalyzerNode() const { return m_levelAnalyzer; }
    GainNode* muteNode() const { return m_muteNode; }
    AudioStreamSourceNode* audioStreamSourceNode() const;

    // Capture.
    State state() const { return m_state; }
    State previousState() const { return m_previousState; }
    bool stateTransitioning() const;
    Q_INVOKABLE void start(const QVariant& newSource);
    void start(const AudioDeviceDescription& device);
    void stop();
    void restart();
    void setCurrentSource(const Source& source);
    const Source& currentSource() const { return m_currentSource; }
    QVariant qml_currentSource() const;
    void onInputTrackOpenError(streamcore::AudioErrorType type);
    void resetAudioStreamSourceNode();
    streamcore::AudioInputTrack* inputTrack() const { return m_inputTrack.get(); }

    // Removes a node of this track's effect chain and closes the gap.
    Q_INVOKABLE void removeEffectNode(Orvo::AudioNode* audioNode);
    // The effect nodes, nearest the source first.
    QList<AudioNode*> effectNodes() const;

signals:
    void isStingerTrackChanged();
    void animatedUserGainChanged();
    void animatedActualGainChanged();
    void storedUserGainChanged();
    void storedIsMutedChanged();
    void volumeChanged();
    void typeChanged();
    void currentSourceChanged();
    void error(QString error);
    void monitoringChanged();
    void outputTracksChanged();
    void excludedFromVODChanged();
    void enabledAboutToChange(bool newEnabled);
    void enabledChanged();
    void globalAboutToChange(bool newGlobal);
    void globalChanged();
    void stateChanged();
    void stateTransitioningChanged();

protected:
    void audioStreamNodeSourceChanged();
    void storeToImpl(base::Value::Dict& dict, bool withId) const override;
    void restoreFromImpl(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict) override;

protected slots:
    void onInputDevicesChanged() { onDevicesChanged(true); }
    void onOutputDevicesChanged() { onDevicesChanged(false); }

private slots:
    // The actual-gain animation's start and finish.
    void handleAnimationStart();
    void handleAnimationFinished();

private:
    // streamcore::AudioInputTrack::ChangeListener:
    void OnWebAudioInputNodeCreated(blink::AudioInputSourceNode* node) override;
    void OnWebAudioInputNodeAboutToBeDestroyed() override;
    void OnAudioError(const std::string& message) override;

    void setState(State state);
    void open(const AudioDeviceDescription& device);
    void stopCapture();
    void closeCapture();
    void afterOpen(std::optional<streamcore::AudioErrorType> error);
    void afterStart(base::expected<void, std::string> result);
    void afterClose();
    void releaseInputTrack();
    void onDevicesChanged(bool isInput);
    void updateOutputRouting();
    void updateMonitorRouting();
    void setGainAndSyncMuteState(double gain);
    double engineTime() const;
    float engineSampleRate() const;
    void ensureTransitions();
    void startAnimation(QObject* animation, double from, double to, double finished, int durationMs,
        QEasingCurve::Type easing);

    QPointer<SceneObject> m_sceneObject;
    const bool m_isAssociated;
    const AudioSourcesObserver* const m_observer;
    Source m_currentSource;
    bool m_monitoring = false;
    OutputTracks m_outputTracks = OutputTracks(OutputTrack0 | OutputTrack1);
    bool m_global = false;
    bool m_enabled = true;
    bool m_audible = false;
    QString m_sessionOwner;
    State m_state = State::Closed;
    State m_previousState = State::Closed;
    double m_animatedUserGain = 0;
    double m_animatedActualGain = 0;
    bool m_storedIsMuted = false;
    double m_storedUserGain = 1.0;
    double m_volume = 0;
    QProperty<double> m_msDelay { 0 };
    AudioChannelRemap m_channelRemap;
    QPointer<AudioContext> m_context;
    QPointer<AudioStreamSourceNode> m_sourceNode;
    LevelAnalyzerNode* m_levelAnalyzer;
    GainNode* m_muteNode;

    // The capture.
    std::unique_ptr<streamcore::AudioInputTrack> m_inputTrack;
    bool m_deviceOpen = false;
    bool m_shouldClose = false;
    base::OnceClosure m_afterClose;
    std::vector<QPropertyNotifier> m_notifiers;

    // Transitions.
    QObject* m_transitions = nullptr;
    // The QML animations of the transition object, driven through their
    // properties ("from", "to", "duration", "easing", "running",
    // "finishedValue") and their start() and stop().
    QPointer<QObject> m_userGainAnimation;
    QPointer<QObject> m_actualGainAnimation;
    base::TimeTicks m_userGainAnimationStart;
    std::optional<TransitionReason> m_lastTransitionReason;

    base::WeakPtrFactory<AudioTrack> m_weakFactory { this };
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AudioTrack::OutputTracks)

} // namespace Orvo
