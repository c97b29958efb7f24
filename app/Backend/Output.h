// Copyright Orvo Studio authors.
#pragma once

// One output of the session at run time: a stream to an RTMP(S) server, a
// recording to a file, the clipper or a preset, over its stored
// description. Starting validates the destination and builds an FFmpeg
// muxer on a sequence of its own; the muxer's statistics move the output to
// Started (destination open; for a stream: the server accepted the key) or
// Error with a text for the user. Its tracks' encoders deliver through the
// stream router to this output, which holds each video track back until its
// first key frame and posts the packets to the muxer's sequence.
//
// Guarantees: a failed stream reconnects (1 s back-off, then a restart 100
// ms later) at most kMaxReconnectAttempts times in a row, each attempt
// visible as reconnectAttempt; then it stays in Error and stops
// reconnecting. The stream key never reaches a log or an error text. Two
// recordings started in the same second get distinct file names. Stop never
// waits for the muxer: a blocked connect or write is abandoned through the
// shutdown source. A clipper runs a clip manager instead of a muxer and cuts
// clips into its folder on request; it needs exactly one video and one
// audio track (others fail to start with a message). Tests describe an
// output without a description through setForTesting(); such an output has
// no tracks and starts without a muxer.
//
// Threading: main thread only, except the streamcore::Muxer calls, which
// come from encoder threads and take the leaf lock `m_muxerLock`.
// Ownership: owned by the outputs controller (its QObject parent); QML sees
// it natively owned. The muxer lives on its own sequence; its destruction is
// posted there.

#include <map>
#include <memory>
#include <optional>
#include <type_traits>

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "Backend/OutputStatistics.h"
#include "Backend/OutputVideoTrack.h"
#include "base/memory/scoped_refptr.h"
#include "base/memory/weak_ptr.h"
#include "base/synchronization/lock.h"
#include "base/time/time.h"
#include "base/timer/timer.h"
#include "streamcore/capture/shutdown_source.h"
#include "streamcore/ffmpeg_muxer_options.h"
#include "streamcore/ffmpeg_stats.h"
#include "streamcore/muxer.h"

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

class Output : public QObject, public streamcore::Muxer
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(Orvo::Output::OutputType outputType READ outputType CONSTANT)
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE set_is_enabled NOTIFY isEnabledChanged)
    Q_PROPERTY(bool autoStart READ autoStart WRITE set_auto_start NOTIFY autoStartChanged)
    Q_PROPERTY(QString uri READ uri WRITE set_uri NOTIFY uriChanged)
    Q_PROPERTY(QString streamKey READ streamKey WRITE set_stream_key NOTIFY streamKeyChanged)
    Q_PROPERTY(Orvo::Output::VideoFormat videoFormat READ videoFormat WRITE set_video_format NOTIFY
                   videoFormatChanged)
    Q_PROPERTY(double replayBufferLengthSeconds READ replayBufferLengthSeconds WRITE
                   set_replay_buffer_length_seconds NOTIFY replayBufferLengthSecondsChanged)
    Q_PROPERTY(bool hasVerticalTracks READ hasVerticalTracks NOTIFY tracksChanged)
    Q_PROPERTY(bool hasHorizontalTracks READ hasHorizontalTracks NOTIFY tracksChanged)
    Q_PROPERTY(QObject* integration READ integration NOTIFY integrationChanged)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(Orvo::Output::State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool isReconnecting READ isReconnecting NOTIFY isReconnectingChanged)
    Q_PROPERTY(int reconnectAttempt READ reconnectAttempt NOTIFY isReconnectingChanged)
    Q_PROPERTY(QString recordingPath READ recordingPath NOTIFY recordingPathChanged)
    Q_PROPERTY(Orvo::OutputStatistics outputStatistics READ output_statistics NOTIFY
                   outputStatisticsChanged)
    Q_PROPERTY(bool isClipInProgress READ isClipInProgress NOTIFY isClipInProgressChanged)
    Q_PROPERTY(QString clipPath READ clipPath NOTIFY clipPathChanged)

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
    // The same URL without touching the file system.
    static QString DefaultRecordingDirUrl();

    enum class State {
        Stopped = 0,
        Starting = 1,
        Started = 2,
        Error = 3,
    };
    Q_ENUM(State)

    // The muxers' minimum interval between periodic statistics.
    static constexpr base::TimeDelta kMinStatsUpdateInterval = base::Milliseconds(250);
    static constexpr int kBackoffMs = 1000;
    static constexpr int kRestartDelayMs = 100;
    // How long a stopped recording's muxer may go on writing what it was
    // given before the stop (its queued packets, the last fragment and the
    // trailer) before its writes are abandoned, so that a failing disk never
    // holds up a stop or the quit for longer.
    static constexpr base::TimeDelta kRecordingFinishLimit = base::Seconds(5);
    // Failed attempts in a row before a stream gives up (about a minute).
    static constexpr int kMaxReconnectAttempts = 60;

    static QString StateToString(State state);
    Q_INVOKABLE static QString OutputTypeToString(Orvo::Output::OutputType type);
    // The file extension: "flv", "mkv", "mov", "mp4".
    Q_INVOKABLE static QString VideoFormatToString(Orvo::Output::VideoFormat format);
    static streamcore::VideoFormat ConvertVideoFormat(VideoFormat format);
    // Whether `url` is an ingest that takes a separate VOD audio track (the
    // rules of --vod-capable-rtmp-endpoints, else the built-in ones).
    static bool EndpointSupportsVOD(const QString& url);
    // The oracle a recording's muxer reads: `stop` raised tells it to finish
    // the file, not to drop it; it answers "shutting down" only once `stop`
    // has been raised for longer than `limit`, counted from its first
    // question after the stop.
    static streamcore::ShutdownOracle RecordingMuxerOracle(
        streamcore::ShutdownOracle stop, base::TimeDelta limit);
    // None when this output's destination takes `codec`, else why not.
    std::optional<QString> SupportsVideoCodec(OutputVideoTrack::VideoCodec codec) const;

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

    // Validates the settings and builds the muxer (Starting), or moves to
    // Error with the reason. A disabled output ignores it. Answers whether
    // the output is now Starting.
    bool Start();
    // Tears the muxer down (never waiting for it) and moves to Stopped.
    void Stop();
    // Stops a running output and starts it again 100 ms later.
    void Restart();
    void SetError(const QString& message);
    // An encoder of one of its tracks failed: the output ends in Error.
    void StopWithEncoderError(bool isAudio, const QString& message);

    // The reconnect cycle of streams.
    void startBackoffTimer();
    void onBackoffTimerTriggered();
    void cancelBackoffTimer();
    void unsetIsReconnecting();
    bool isReconnecting() const { return m_isReconnecting; }
    int reconnectAttempt() const { return m_reconnectAttempt; }
    qint64 reconnectingStartTimeMSecsSinceUTCEpoch() const { return m_reconnectingStartTime; }

    // A key that replaces the description's at the next start (platform
    // accounts); none: the description's.
    void setOverrideStreamKey(std::optional<QString> key) { m_overrideStreamKey = std::move(key); }

    // Cuts the last `seconds` (0: the whole replay buffer) of a running
    // clipper into a file of its folder; clipRecorded() or
    // clipErrorOccurred() tells how it went.
    Q_INVOKABLE void createClip(double seconds);
    static double ResolveClipDuration(double requested, double bufferLength);
    // The newest clip of the output named `name` in the folder of the file
    // URL `uri`: files only, no links, newest first; none when there is none.
    // Reads the disk: a worker sequence's job.
    static std::optional<QString> LoadLastClipPath(const QString& uri, const QString& name);
    bool isClipInProgress() const { return m_isClipInProgress; }
    QString clipPath() const { return m_clipPath; }

    // The muxer's statistics, on the main sequence.
    void onStreamStatsReceived(const streamcore::StreamStats& stats);
    OutputStatistics output_statistics() const { return OutputStatistics(m_lastStatistics); }
    // The destination handed to the muxer at the last start (a file path
    // for recordings).
    QString recordingPath() const { return m_recordingPath; }
    // The muxer track id of each track while running: its index among the
    // output's tracks of its kind.
    int muxerTrackOf(const OutputVideoTrack* track) const;
    int muxerTrackOf(const OutputAudioTrack* track) const;

    // streamcore::Muxer, from the encoders' threads through the router.
    void OnEncodedVideo(scoped_refptr<const streamcore::VideoEncoderOutput> data,
        scoped_refptr<streamcore::FrameTracker> tracker, IdType<streamcore::Muxer> id) override;
    void OnEncodedAudio(scoped_refptr<const streamcore::EncodedAudioBuffer> data,
        IdType<streamcore::Muxer> id) override;
    void Flush(std::optional<IdType<streamcore::Muxer>> id) override;

    QString id() const { return m_id; }
    OutputType outputType() const { return m_outputType; }
    bool isEnabled() const { return m_isEnabled; }
    bool autoStart() const { return m_autoStart; }
    QString uri() const { return m_uri; }
    QString streamKey() const { return m_streamKey; }
    VideoFormat videoFormat() const;
    double replayBufferLengthSeconds() const;

    // Setters write the description and tell QML; equal values change
    // nothing. Disabling stops a pending restart (not a running output); a
    // new folder looks for the newest clip there; a new replay length
    // restarts a running clipper (several changes within 100 ms: once).
    void set_is_enabled(bool enabled);
    void set_auto_start(bool autoStart);
    void set_uri(const QString& uri);
    void set_stream_key(const QString& key);
    void set_video_format(VideoFormat format);
    void set_replay_buffer_length_seconds(double seconds);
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
    void errorMessageChanged();
    void isReconnectingChanged();
    void recordingPathChanged();
    void outputStatisticsChanged();
    void videoFormatChanged();
    void supportedVideoCodecsChanged();
    void replayBufferLengthSecondsChanged();
    void isClipInProgressChanged();
    void clipPathChanged();
    void clipRecorded();
    void clipErrorOccurred(const QString& message);

private:
    class MuxerWrapper;

    void SetState(State state);
    // How the description's setters take a field: bools by value, texts by
    // reference.
    template <typename T>
    using ParamOf = std::conditional_t<std::is_scalar_v<T>, T, const T&>;
    // Stores `value` in `field` and, through `store`, in the description;
    // false when nothing changed.
    template <typename T>
    bool UpdateField(T& field, const T& value, void (OutputDescription::*store)(ParamOf<T>));
    // The file name of a recording started now, distinct from every file in
    // `folder` and every name handed out before in this process.
    // `prefix` is "OrvoStudio_Recording" or "OrvoStudio_Clip".
    QString OutputFileName(
        const QString& prefix, const QString& folder, const QString& extension) const;
    void onClipCompleted(const QString& path, double seconds, int result);
    // Looks for the newest clip on disk (where a thread pool runs) and makes
    // it the clip path; a newer request or a clip made meanwhile wins.
    void StartLastClipLookup();
    void handleLastClipLoaded(std::optional<QString> path);
    void HandleMuxerError(const streamcore::StreamStats& stats);
    // Lock held.
    void ResetEncoderFacingClasses();

    scoped_refptr<OutputDescription> m_description;
    QList<OutputAudioTrack*> m_audioTracks;
    QList<OutputVideoTrack*> m_videoTracks;
    QString m_name;
    State m_state = State::Stopped;
    State m_previousState = State::Stopped;
    QString m_errorMessage;
    std::optional<QString> m_overrideStreamKey;
    // base timers: they run wherever the main sequence runs, also without a
    // Qt event loop.
    base::OneShotTimer m_restartTimer;
    std::unique_ptr<base::OneShotTimer> m_backoffTimer;
    bool m_isReconnecting = false;
    int m_reconnectAttempt = 0;
    qint64 m_reconnectingStartTime = 0;
    QString m_recordingPath;
    bool m_isClipInProgress = false;
    QString m_clipPath;
    streamcore::StreamStats m_lastStatistics;
    // The encoder threads reach the muxer under this leaf lock.
    base::Lock m_muxerLock;
    std::unique_ptr<streamcore::ShutdownSource> m_muxerShutdown; // Guarded by m_muxerLock.
    std::unique_ptr<MuxerWrapper> m_muxer; // Guarded by m_muxerLock.
    std::map<int, bool> m_keyFrameSeen; // Guarded by m_muxerLock.
    const QString m_id;
    const OutputType m_outputType;
    bool m_isEnabled = true;
    bool m_autoStart = true;
    QString m_uri;
    QString m_streamKey;
    bool m_hasVerticalTracks = false;
    bool m_hasHorizontalTracks = true;
    QPointer<QObject> m_integration;
    base::WeakPtrFactory<Output> m_weakFactory { this };
    base::WeakPtrFactory<Output> m_clipLookupWeakFactory { this };
    base::WeakPtrFactory<Output> m_statsWeakFactory { this };
};

} // namespace Orvo
