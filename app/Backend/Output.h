// Copyright Orvo Studio authors.
#pragma once

// One output of the session: a stream, a recording, the clipper or a preset,
// with the description the outputs controller and the root window's checks
// read (enabled, auto-start, destination, key, the canvases it takes and the
// platform account).
//
// Built over its stored description, an output has audio and video tracks
// that share encoders with the other outputs' tracks while it runs. No
// muxer, statistics or reconnection yet: starting activates the tracks'
// encoders only. Tests describe an output without a description through
// setForTesting().
//
// Threading: main thread only.
// Ownership: owned by the outputs controller (its QObject parent); QML sees
// it natively owned.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "base/memory/scoped_refptr.h"

namespace streamcore {
class Muxer;
}

namespace Orvo {

class OutputAudioTrack;
class OutputAudioTrackSourceProvider;
class OutputDescription;
class OutputVideoTrack;
class OutputVideoTrackSourceProvider;
struct AudioEncoderOptions;
struct VideoEncoderOptions;
template <typename Options>
class EncoderProvider;

// What an output is built with: the shared sources, encoders and muxer.
struct OutputServices {
    scoped_refptr<OutputAudioTrackSourceProvider> audioSources;
    scoped_refptr<OutputVideoTrackSourceProvider> videoSources;
    EncoderProvider<AudioEncoderOptions>* audioEncoders = nullptr;
    EncoderProvider<VideoEncoderOptions>* videoEncoders = nullptr;
    streamcore::Muxer* muxer = nullptr; // The stream router; outlives outputs.
};

class Output : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(Orvo::Output::OutputType outputType READ outputType CONSTANT)
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(bool autoStart READ autoStart NOTIFY autoStartChanged)
    Q_PROPERTY(QString uri READ uri NOTIFY uriChanged)
    Q_PROPERTY(QString streamKey READ streamKey NOTIFY streamKeyChanged)
    Q_PROPERTY(bool hasVerticalTracks READ hasVerticalTracks NOTIFY tracksChanged)
    Q_PROPERTY(bool hasHorizontalTracks READ hasHorizontalTracks NOTIFY tracksChanged)
    Q_PROPERTY(QObject* integration READ integration NOTIFY integrationChanged)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(Orvo::Output::State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)

public:
    enum class OutputType {
        Preset = 0,
        Stream = 1,
        Recording = 2,
        Clipper = 3,
    };
    Q_ENUM(OutputType)

    // The container an output writes. Stored by key name: never rename.
    enum class VideoFormat {
        FLV = 0,
        Matroska = 1,
        MOV = 2,
        MP4 = 3,
    };
    Q_ENUM(VideoFormat)

    // The folder recordings go to by default, as a file URL: the user's
    // movies folder (~/Videos), created when missing.
    static QString GetDefaultRecordingDirUrl();

    enum class State {
        Stopped = 0,
        Starting = 1,
        Started = 2,
        Stopping = 3,
        Error = 4,
    };
    Q_ENUM(State)

    Output(const QString& id, OutputType type, QObject* parent);
    // An output over a stored description, with one track per track
    // description, each registered with the encoder provider of its kind.
    Output(scoped_refptr<OutputDescription> description, const OutputServices& services,
        QObject* parent);
    ~Output() override;

    QString name() const { return m_name; }
    State state() const { return m_state; }
    State previousState() const { return m_previousState; }
    QString errorMessage() const { return m_errorMessage; }
    OutputDescription* description() const { return m_description.get(); }
    const QList<OutputAudioTrack*>& audioTracks() const { return m_audioTracks; }
    const QList<OutputVideoTrack*>& videoTracks() const { return m_videoTracks; }

    // Starts the tracks' encoders. No muxer is opened yet: the output counts
    // as started as soon as its tracks are active, and its packets reach the
    // stream router, which sends them nowhere until outputs take them.
    bool Start();
    // Stops the output; its tracks let go of their encoders.
    void Stop();
    // An encoder of one of its tracks failed: the output ends in Error.
    void StopWithEncoderError(const QString& message);

    QString id() const { return m_id; }
    OutputType outputType() const { return m_outputType; }
    bool isEnabled() const { return m_isEnabled; }
    bool autoStart() const { return m_autoStart; }
    QString uri() const { return m_uri; }
    QString streamKey() const { return m_streamKey; }
    bool hasVerticalTracks() const { return m_hasVerticalTracks; }
    bool hasHorizontalTracks() const { return m_hasHorizontalTracks; }
    // The platform account (with `platform`), or null for a custom server.
    QObject* integration() const { return m_integration; }

    // Sets the named description fields ("isEnabled", "autoStart", "uri",
    // "streamKey", "hasVerticalTracks", "hasHorizontalTracks",
    // "integration"); any other key is reported and ignored. A test seam:
    // QML in the application cannot reach it.
    void setForTesting(const QVariantMap& fields);

signals:
    void isEnabledChanged();
    void autoStartChanged();
    void uriChanged();
    void streamKeyChanged();
    void tracksChanged();
    void integrationChanged();
    void stateChanged();

private:
    void SetState(State state);

    scoped_refptr<OutputDescription> m_description;
    QList<OutputAudioTrack*> m_audioTracks;
    QList<OutputVideoTrack*> m_videoTracks;
    QString m_name;
    State m_state = State::Stopped;
    State m_previousState = State::Stopped;
    QString m_errorMessage;
    const QString m_id;
    const OutputType m_outputType;
    bool m_isEnabled = true;
    bool m_autoStart = true;
    QString m_uri;
    QString m_streamKey;
    bool m_hasVerticalTracks = false;
    bool m_hasHorizontalTracks = true;
    QPointer<QObject> m_integration;
};

} // namespace Orvo
