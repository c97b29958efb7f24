// Copyright Orvo Studio authors.
#include "Backend/Output.h"

#include "Backend/OutputAudioTrack.h"
#include "Backend/OutputVideoTrack.h"
#include "Model/Audio/OutputAudioTrackSourceProvider.h"
#include "Model/OutputDescription.h"
#include "Model/OutputVideoTrackDescription.h"
#include "UserActions.h"
#include "OutputVideoTrackSourceProvider.h"
#include "base/json/values_util.h"

#include "base/command_line.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/task/bind_post_task.h"
#include "base/metrics/histogram_functions.h"
#include "base/task/thread_pool.h"
#include "base/task/thread_pool/thread_pool_instance.h"
#include "base/threading/sequence_bound.h"
#include "base/trace_event/trace_event.h"
#include "oqk/qt/log_sanitizer.h"
#include "streamcore/aac_encoder.h"
#include "streamcore/clip_manager.h"
#include "streamcore/ffmpeg_muxer.h"
#include "streamcore/frame_tracker.h"
#include "streamcore/rtmp_url.h"
#include "streamcore/streamcore_switches.h"
#include "streamcore/video_encoder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>
#include <variant>

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QMetaEnum>
#include <QtCore/QSet>
#include <QtCore/QUrl>

namespace Orvo {

Output::Output(const QString& id, OutputType type, QObject* parent)
    : QObject(parent)
    , m_name(id)
    , m_id(id)
    , m_outputType(type)
{
}

Output::Output(scoped_refptr<OutputDescription> description, const OutputServices& services,
    QObject* parent)
    : QObject(parent)
    , m_description(std::move(description))
    , m_name(m_description->name())
    , m_id(QString::fromStdString(base::UnguessableTokenToValue(m_description->id()).GetString()))
    , m_outputType(m_description->output_type())
    , m_isEnabled(m_description->is_enabled())
    , m_autoStart(m_description->auto_start())
    , m_uri(m_description->uri())
    , m_streamKey(m_description->stream_key())
{
    // Preset outputs never run: their tracks are hidden from the encoder view.
    const bool hidden = m_outputType == OutputType::Preset;
    bool vertical = false;
    bool horizontal = false;
    for (const auto& track : std::as_const(*m_description).audio_track_descriptions()) {
        m_audioTracks.append(new OutputAudioTrack(this, track, services.muxer,
            services.audioSources, services.audioEncoders, hidden));
    }
    for (const auto& track : std::as_const(*m_description).video_track_descriptions()) {
        m_videoTracks.append(new OutputVideoTrack(this, track, services.muxer,
            services.videoSources, services.videoEncoders, hidden));
    }
    const auto sources = m_description->required_video_sources();
    horizontal = sources.at(OutputVideoTrack::VideoSource::HORIZONTAL);
    vertical = sources.at(OutputVideoTrack::VideoSource::VERTICAL);
    m_hasHorizontalTracks = horizontal;
    m_hasVerticalTracks = vertical;
    if (m_outputType == OutputType::Clipper)
        StartLastClipLookup();
}

Output::~Output()
{
    // The tracks give up their encoders before the controllers go: a running
    // output is stopped first.
    if (m_state != State::Stopped)
        Stop();
    qDeleteAll(std::exchange(m_audioTracks, {}));
    qDeleteAll(std::exchange(m_videoTracks, {}));
}

namespace {

template <typename T>
struct BoundType;
template <typename T>
struct BoundType<base::SequenceBound<T>> {
    using type = T;
};

} // namespace

// Owns the FFmpeg muxer or the clip manager on its sequence and forwards
// packets to it as tasks.
class Output::MuxerWrapper
{
public:
    using Muxer = std::variant<base::SequenceBound<streamcore::FFmpegMuxer>,
        base::SequenceBound<streamcore::ClipManager>>;
    explicit MuxerWrapper(Muxer muxer)
        : m_muxer(std::move(muxer))
    {
    }
    void OnEncodedVideo(scoped_refptr<const streamcore::VideoEncoderOutput> data,
        scoped_refptr<streamcore::FrameTracker> tracker, IdType<streamcore::Muxer> id)
    {
        CHECK(data);
        CHECK(tracker);
        tracker->passed_to_muxer_wrapper();
        std::visit([&](auto& muxer) {
            using T = typename BoundType<std::decay_t<decltype(muxer)>>::type;
            muxer.AsyncCall(&T::OnEncodedVideo).WithArgs(std::move(data), std::move(tracker), id);
        },
            m_muxer);
    }
    void OnEncodedAudio(scoped_refptr<const streamcore::EncodedAudioBuffer> data,
        IdType<streamcore::Muxer> id)
    {
        std::visit([&](auto& muxer) {
            using T = typename BoundType<std::decay_t<decltype(muxer)>>::type;
            muxer.AsyncCall(&T::OnEncodedAudio).WithArgs(std::move(data), id);
        },
            m_muxer);
    }
    void Flush(std::optional<IdType<streamcore::Muxer>> id)
    {
        std::visit([&](auto& muxer) {
            using T = typename BoundType<std::decay_t<decltype(muxer)>>::type;
            muxer.AsyncCall(&T::Flush).WithArgs(id);
        },
            m_muxer);
    }
    // False when the output runs a muxer, not a clip manager.
    bool CreateClip(base::TimeDelta duration, streamcore::VideoFormat format,
        std::vector<AudioTrackSettings> audioTracks, std::string path,
        streamcore::ClipManager::ResultCallback callback)
    {
        auto* clips = std::get_if<base::SequenceBound<streamcore::ClipManager>>(&m_muxer);
        if (!clips)
            return false;
        clips->AsyncCall(&streamcore::ClipManager::CreateClip)
            .WithArgs(duration, format, std::move(audioTracks), std::move(path), std::move(callback));
        return true;
    }

private:
    Muxer m_muxer;
};

QString Output::StateToString(State state)
{
    switch (state) {
    case State::Stopped:
        return QStringLiteral("Stopped");
    case State::Starting:
        return QStringLiteral("Starting");
    case State::Started:
        return QStringLiteral("Started");
    case State::Error:
        return QStringLiteral("Error");
    }
    LOG(FATAL) << "No output state " << static_cast<int>(state);
    return {};
}

QString Output::OutputTypeToString(OutputType type)
{
    switch (type) {
    case OutputType::Preset:
        return QStringLiteral("Preset");
    case OutputType::Stream:
        return QStringLiteral("Stream");
    case OutputType::Recording:
        return QStringLiteral("Recording");
    case OutputType::Clipper:
        return QStringLiteral("Clipper");
    }
    return {};
}

QString Output::VideoFormatToString(VideoFormat format)
{
    switch (format) {
    case VideoFormat::FLV:
        return QStringLiteral("flv");
    case VideoFormat::Matroska:
        return QStringLiteral("mkv");
    case VideoFormat::MOV:
        return QStringLiteral("mov");
    case VideoFormat::MP4:
        return QStringLiteral("mp4");
    }
    return {};
}

streamcore::VideoFormat Output::ConvertVideoFormat(VideoFormat format)
{
    const char* key = QMetaEnum::fromType<VideoFormat>().valueToKey(static_cast<int>(format));
    return streamcore::StringToVideoFormat(key ? key : "");
}

bool Output::EndpointSupportsVOD(const QString& url)
{
    const std::string text = url.toStdString();
    if (!streamcore::RTMPUrl::ParseRTMPUrl(text).has_value())
        return false;
    // Ingests that advertise the VOD track in their path.
    std::vector<std::pair<std::string, std::string>> rules {
        { "rtmp:", "/icanhazvodtrack" },
        { "rtmps:", "/icanhazvodtrack" },
    };
    // Embedders without a command line (QML test runners) have no switch.
    const base::CommandLine* commandLine = base::CommandLine::InitializedForCurrentProcess()
        ? base::CommandLine::ForCurrentProcess()
        : nullptr;
    if (commandLine && commandLine->HasSwitch(streamcore::switches::kVodCapableRtmpEndpoints)) {
        std::vector<std::string> pieces;
        for (const QString& piece :
            QString::fromStdString(commandLine->GetSwitchValueASCII(
                                       streamcore::switches::kVodCapableRtmpEndpoints))
                .split(u',')) {
            if (!piece.trimmed().isEmpty())
                pieces.push_back(piece.trimmed().toStdString());
        }
        // An odd count is ignored: the built-in rules apply.
        if (pieces.size() % 2 == 0) {
            rules.clear();
            for (size_t i = 0; i < pieces.size(); i += 2)
                rules.emplace_back(pieces[i], pieces[i + 1]);
        }
    }
    for (const auto& [prefix, marker] : rules) {
        if (text.starts_with(prefix) && (marker.empty() || text.find(marker) != std::string::npos))
            return true;
    }
    return false;
}

streamcore::ShutdownOracle Output::RecordingMuxerOracle(
    streamcore::ShutdownOracle stop, base::TimeDelta limit)
{
    // Microseconds since the first question after the stop; the muxer asks
    // on its sequence and from libavformat's interrupt check, possibly on
    // other threads, so the time is kept atomically.
    auto firstSeen = std::make_shared<std::atomic<int64_t>>(0);
    return streamcore::ShutdownOracle(base::BindRepeating(
        [](const streamcore::ShutdownOracle& stop, base::TimeDelta limit,
            const std::shared_ptr<std::atomic<int64_t>>& firstSeen) {
            if (!stop.IsShuttingDown())
                return false;
            const int64_t now = (base::TimeTicks::Now() - base::TimeTicks()).InMicroseconds();
            int64_t seen = 0;
            if (firstSeen->compare_exchange_strong(seen, now))
                seen = now;
            return base::Microseconds(now - seen) > limit;
        },
        std::move(stop), limit, std::move(firstSeen)));
}

std::optional<QString> Output::SupportsVideoCodec(OutputVideoTrack::VideoCodec codec) const
{
    using C = OutputVideoTrack::VideoCodec;
    const VideoFormat format = m_description ? m_description->video_format() : VideoFormat::FLV;
    if (codec == C::AV1 && format == VideoFormat::MOV)
        return QStringLiteral("AV1 is incompatible with the MOV video format.");
    if (m_outputType == OutputType::Recording && format == VideoFormat::FLV && codec != C::H264) {
        return QStringLiteral(
            "Recording outputs using the FLV video format only support H.264 for the video codec.");
    }
    if (m_outputType != OutputType::Stream || !m_integration)
        return std::nullopt;
    const QString platform = m_integration->property("platform").toString();
    if (platform == u"TWITCH" && codec != C::H264) {
        return QStringLiteral("Streaming to Twitch only supports H.264 for the video codec unless "
                              "using Twitch enhanced broadcast.");
    }
    if (platform == u"KICK" && codec != C::H264)
        return QStringLiteral("Streaming to Kick only supports H.264 for the video codec.");
    if (platform == u"TIKTOK" && codec == C::AV1)
        return QStringLiteral("Streaming to TikTok only supports H.264 and H.265 for the video codec.");
    if (platform == u"X" && codec != C::H264)
        return QStringLiteral("Streaming to X only supports H.264 for the video codec.");
    return std::nullopt;
}

void Output::SetState(State state)
{
    if (m_state == state)
        return;
    m_previousState = m_state;
    m_state = state;
    const bool clearedError = m_previousState == State::Error && !m_errorMessage.isEmpty();
    if (clearedError)
        m_errorMessage.clear();
    for (OutputAudioTrack* track : m_audioTracks)
        track->OnOutputStateChanged(static_cast<int>(m_state), static_cast<int>(m_previousState));
    for (OutputVideoTrack* track : m_videoTracks)
        track->OnOutputStateChanged(static_cast<int>(m_state), static_cast<int>(m_previousState));
    if (clearedError)
        emit errorMessageChanged();
    emit stateChanged();
}

void Output::SetError(const QString& message)
{
    if (m_errorMessage != message) {
        m_errorMessage = message;
        emit errorMessageChanged();
    }
    if (m_state == State::Error)
        return;
    m_previousState = m_state;
    m_state = State::Error;
    for (OutputAudioTrack* track : m_audioTracks)
        track->OnOutputStateChanged(static_cast<int>(m_state), static_cast<int>(m_previousState));
    for (OutputVideoTrack* track : m_videoTracks)
        track->OnOutputStateChanged(static_cast<int>(m_state), static_cast<int>(m_previousState));
    emit stateChanged();
}

QString Output::OutputFileName(
    const QString& prefix, const QString& folder, const QString& extension) const
{
    // Main thread only: names handed out by earlier starts whose files the
    // muxers have not made yet.
    static QSet<QString> handedOut;
    const QDateTime now = QDateTime::currentDateTime();
    const QString stem = QStringLiteral("%1_%2_%3_at_%4")
                             .arg(prefix, m_name.trimmed().replace(u' ', u'_'),
                                 now.toString(QStringLiteral("yyyy-MM-dd")),
                                 now.toString(QStringLiteral("h.mm.ssap")));
    QString name = stem + u'.' + extension;
    for (int n = 2; QFileInfo::exists(QDir(folder).filePath(name)) || handedOut.contains(
             QDir(folder).filePath(name));
         ++n) {
        name = stem + u'_' + QString::number(n) + u'.' + extension;
    }
    handedOut.insert(QDir(folder).filePath(name));
    return name;
}

bool Output::Start()
{
    // The description holds the settings: changed ones take effect here.
    if (m_description) {
        m_isEnabled = m_description->is_enabled();
        m_uri = m_description->uri();
        m_streamKey = m_description->stream_key();
    }
    if (!m_isEnabled)
        return false;
    CHECK(m_outputType != OutputType::Preset) << "Preset outputs cannot be started";
    if (!m_recordingPath.isEmpty()) {
        m_recordingPath.clear();
        emit recordingPathChanged();
    }
    m_restartTimer.Stop();

    const bool isStream = m_outputType == OutputType::Stream;
    const QString kind = m_outputType == OutputType::Recording ? QStringLiteral("recording")
                                                               : QStringLiteral("clipper");
    if (m_uri.trimmed().isEmpty()) {
        SetError(isStream ? QStringLiteral("Cannot start stream output, no server url provided.")
                          : m_outputType == OutputType::Recording
                          ? QStringLiteral("Cannot start recording output, no recording path provided.")
                          : QStringLiteral("Cannot start clipper output, no recording path provided."));
        return false;
    }
    QString destination = m_uri;
    const QUrl url(destination, QUrl::TolerantMode);
    const QString scheme = url.scheme();
    if (scheme.isEmpty()) {
        SetError(isStream
                ? QStringLiteral("Cannot start stream output, url does not have a scheme (rtmp://, rtmps://, etc).")
                : m_outputType == OutputType::Recording
                ? QStringLiteral("Cannot start recording output, url does not include valid a scheme (file:///).")
                : QStringLiteral("Cannot start clipping output, url does not include valid a scheme (file:///)."));
        return false;
    }
    if (isStream) {
        if (scheme.compare(u"rtmp", Qt::CaseInsensitive) != 0
            && scheme.compare(u"rtmps", Qt::CaseInsensitive) != 0) {
            SetError(QStringLiteral("Cannot start stream output, server url scheme is invalid (\"%1\")")
                         .arg(scheme));
            return false;
        }
    } else if (scheme.compare(u"file", Qt::CaseInsensitive) != 0 || !url.isLocalFile()) {
        SetError(QStringLiteral("Cannot start %1 output, output url scheme is invalid (\"%2\" but should be \"file\")")
                     .arg(kind, scheme));
        return false;
    }

    const VideoFormat format = m_description
        ? m_description->video_format()
        : (isStream ? VideoFormat::FLV : VideoFormat::Matroska);
    const streamcore::VideoFormat container = ConvertVideoFormat(format);
    const QString extension = VideoFormatToString(format);
    if (isStream && container != streamcore::VideoFormat::kFLV) {
        SetError(QStringLiteral("Cannot start stream output, stream output has invalid video format (\"%1\" but should be \"%2\")")
                     .arg(extension, QStringLiteral("flv")));
        return false;
    }
    if (isStream) {
        auto parsed = streamcore::RTMPUrl::ParseRTMPUrl(destination.toStdString());
        if (!parsed.has_value()) {
            // The address as entered may hold the key: show it filtered.
            SetError(QStringLiteral("Failed to parse the server URI: %1. Error: %2")
                         .arg(QString::fromStdString(oqk::sanitize_uri(destination.toStdString())),
                             QString::fromStdString(parsed.error())));
            return false;
        }
        const QString key = m_overrideStreamKey.value_or(m_streamKey);
        if (!key.isEmpty()) {
            parsed->SetStreamKey(key.toStdString());
            destination = QString::fromStdString(parsed->GetRTMPString());
        }
    } else {
        const QString folder = url.toLocalFile();
        if (!QFileInfo(folder).isDir()) {
            SetError(QStringLiteral("Failed to start %1 output, %1 directory \"").arg(kind)
                + QFileInfo(folder).absoluteFilePath() + QStringLiteral("\" does not exist."));
            return false;
        }
        if (m_outputType == OutputType::Clipper) {
            // Stored descriptions can hold anything: refused, never fatal.
            if (m_videoTracks.size() != 1 || m_audioTracks.size() != 1) {
                SetError(QStringLiteral("Cannot start clipper output, it needs exactly one video and one audio track."));
                return false;
            }
            destination = folder;
        } else {
            destination = QDir(folder).filePath(
                OutputFileName(QStringLiteral("OrvoStudio_Recording"), folder, extension));
        }
    }

    SetState(State::Starting);
    // An encoder that failed while its track was activated already stopped us.
    if (m_state != State::Starting)
        return false;
    for (OutputVideoTrack* track : std::as_const(m_videoTracks)) {
        const OutputVideoTrack::VideoCodec codec = track->Description().Codec();
        if (const std::optional<QString> refusal = SupportsVideoCodec(codec)) {
            const char* key
                = QMetaEnum::fromType<OutputVideoTrack::VideoCodec>().valueToKey(static_cast<int>(codec));
            SetError(*refusal
                + QStringLiteral(" Track \"%1\" uses \"%2\" codec.")
                      .arg(track->Description().Name(), QString::fromLatin1(key ? key : "")));
            return false;
        }
    }
    // Stored descriptions can hold anything: a VOD ingest without its second
    // audio track is refused, never fatal.
    if (isStream && EndpointSupportsVOD(destination) && m_audioTracks.size() < 2) {
        SetError(QStringLiteral("Cannot start stream output, this server takes a VOD audio track and the output has only one audio track."));
        return false;
    }

    // An output described without a stored description has no tracks and
    // nothing to write: it runs without a muxer.
    if (!m_description) {
        m_recordingPath = destination;
        emit recordingPathChanged();
        SetState(State::Started);
        return true;
    }
    auto taskRunner = base::ThreadPool::CreateSequencedTaskRunner(
        { base::MayBlock(), base::TaskShutdownBehavior::BLOCK_SHUTDOWN });
    auto statsCallback = base::BindPostTaskToCurrentDefault(base::BindRepeating(
        &Output::onStreamStatsReceived, m_statsWeakFactory.GetWeakPtr()));
    m_recordingPath = destination;
    emit recordingPathChanged();

    std::vector<VideoTrackSettings> videoSettings;
    for (OutputVideoTrack* track : std::as_const(m_videoTracks))
        videoSettings.push_back({ track->Description().Name().toStdString() });
    std::vector<AudioTrackSettings> audioSettings;
    for (OutputAudioTrack* track : std::as_const(m_audioTracks))
        audioSettings.push_back({ track->Description().Name().toStdString() });
    const std::string name = m_id.toStdString() + "."
        + base::UnguessableToken::Create().ToString();
    streamcore::FFmpegMuxerOptions options;

    base::AutoLock hold(m_muxerLock);
    if (m_outputType == OutputType::Clipper) {
        const OutputVideoTrackDescription& video = m_videoTracks.front()->Description();
        double rate = video.OverrideFrameRate();
        if (rate <= 0 && m_videoTracks.front()->SourceProvider()) {
            rate = m_videoTracks.front()->SourceProvider()->GetSettingsForVideoSource(
                video.Source()).frameRate;
        }
        const auto seconds = [](double value) {
            return base::Microseconds(static_cast<int64_t>(
                std::clamp(value * 1e6, -9.2e18, 9.2e18)));
        };
        const base::TimeDelta frameInterval
            = rate > 0 ? seconds(1.0 / rate) : base::TimeDelta::Max();
        const double bufferSeconds = m_description ? m_description->replay_buffer_length_seconds() : 90.0;
        // A running clipper started again: the new manager replaces the old.
        ResetEncoderFacingClasses();
        m_muxer = std::make_unique<MuxerWrapper>(base::SequenceBound<streamcore::ClipManager>(
            taskRunner, seconds(bufferSeconds), frameInterval,
            seconds(video.KeyFrameIntervalSeconds()), kMinStatsUpdateInterval,
            std::move(statsCallback)));
        return true;
    }
    CHECK(!m_muxerShutdown) << "An output's muxer is started once.";
    m_muxerShutdown = std::make_unique<streamcore::ShutdownSource>();
    // A stream's stop abandons what is still unsent at once; a recording's
    // stop finishes the file: the packets encoded before the stop, the last
    // fragment and the trailer are the user's recording.
    streamcore::ShutdownOracle oracle = isStream
        ? m_muxerShutdown->GetOracle()
        : RecordingMuxerOracle(m_muxerShutdown->GetOracle(), kRecordingFinishLimit);
    m_muxer = std::make_unique<MuxerWrapper>(base::SequenceBound<streamcore::FFmpegMuxer>(
        taskRunner, container, std::move(videoSettings), std::move(audioSettings),
        destination.toStdString(), std::move(statsCallback), std::move(oracle),
        kMinStatsUpdateInterval, name, options));
    return true;
}

void Output::ResetEncoderFacingClasses()
{
    if (!m_muxer)
        return;
    // A blocked connect or write on the muxer's sequence gives up now.
    if (m_muxerShutdown)
        m_muxerShutdown->Shutdown();
    m_statsWeakFactory.InvalidateWeakPtrs();
    m_muxer.reset(); // Posts the muxer's destruction to its sequence.
    m_muxerShutdown.reset();
}

void Output::Stop()
{
    m_restartTimer.Stop();
    if (m_state == State::Stopped)
        return;
    m_backoffTimer.reset();
    {
        base::AutoLock hold(m_muxerLock);
        ResetEncoderFacingClasses();
        m_keyFrameSeen.clear();
    }
    SetState(State::Stopped);
    streamcore::StreamStats empty;
    empty.Reset();
    if (!(empty == m_lastStatistics)) {
        m_lastStatistics = empty;
        emit outputStatisticsChanged();
    }
}

void Output::Restart()
{
    if (m_state != State::Stopped)
        Stop();
    if (!m_isEnabled)
        return;
    m_restartTimer.Start(FROM_HERE, base::Milliseconds(kRestartDelayMs),
        base::BindOnce(base::IgnoreResult(&Output::Start), base::Unretained(this)));
}

void Output::startBackoffTimer()
{
    m_backoffTimer = std::make_unique<base::OneShotTimer>();
    // Unretained: the timer is a member; destroying it cancels the task.
    m_backoffTimer->Start(FROM_HERE, base::Milliseconds(kBackoffMs),
        base::BindOnce(&Output::onBackoffTimerTriggered, base::Unretained(this)));
    ++m_reconnectAttempt;
    if (!m_isReconnecting) {
        m_isReconnecting = true;
        m_reconnectingStartTime = QDateTime::currentMSecsSinceEpoch();
    }
    emit isReconnectingChanged();
}

void Output::onBackoffTimerTriggered()
{
    // A fired one-shot timer may be destroyed from its own task.
    m_backoffTimer.reset();
    if (m_state == State::Error)
        Restart();
}

void Output::cancelBackoffTimer() { m_backoffTimer.reset(); }

void Output::unsetIsReconnecting()
{
    if (!m_isReconnecting && m_reconnectAttempt == 0)
        return;
    m_isReconnecting = false;
    m_reconnectAttempt = 0;
    m_reconnectingStartTime = 0;
    emit isReconnectingChanged();
}

void Output::onStreamStatsReceived(const streamcore::StreamStats& stats)
{
    if (stats == m_lastStatistics)
        return;
    m_lastStatistics = stats;
    emit outputStatisticsChanged();
    using S = streamcore::StreamState;
    if (m_state == State::Starting && stats.state == S::kOpened) {
        SetState(State::Started);
        unsetIsReconnecting();
    } else if ((m_state == State::Starting || m_state == State::Started) && stats.state == S::kError) {
        HandleMuxerError(stats);
    } else if (m_state == State::Starting && stats.state != S::kInitializing) {
        qWarning().noquote() << "Output" << m_name << "got the muxer state"
                             << streamcore::StreamStateToString(stats.state) << "while starting";
    }
}

void Output::HandleMuxerError(const streamcore::StreamStats& stats)
{
    QString message = QStringLiteral("%1 encountered an %2 error%3.")
                          .arg(OutputTypeToString(m_outputType),
                              stats.error_type ? QStringLiteral("output") : QStringLiteral("unknown output"),
                              m_state == State::Starting ? QStringLiteral(" while starting") : QString());
    if (stats.error_type) {
        using E = streamcore::StreamStats::ErrorType;
        const bool isStream = m_outputType == OutputType::Stream;
        const QString kind = m_outputType == OutputType::Recording ? QStringLiteral("recording")
                                                                   : QStringLiteral("clipper");
        QString detail;
        switch (*stats.error_type) {
        case E::kInvalidProtocol:
            detail = isStream ? QStringLiteral("The protocol of the provided stream URL isn't supported. Try using an RTMP(S) endpoint instead.")
                              : QStringLiteral("The protocol of the provided recording URL isn't supported.");
            break;
        case E::kFinalFlushFailed:
            detail = isStream ? QStringLiteral("Unable to send final video data. Check your internet and retry.")
                              : QStringLiteral("Unable to save the video. Check your disk space or file permissions for the selected save folder and retry.");
            break;
        case E::kStoredIOError:
            detail = isStream ? QStringLiteral("Check your stream settings and retry.")
                              : QStringLiteral("Check your %1 settings and try again.").arg(kind);
            break;
        case E::kConnectionClosed:
            detail = isStream ? QStringLiteral("The server dropped your stream connection. Check your stream settings and retry.")
                              : QStringLiteral("Your OS prevented us from writing your recording to disk. Check your disk space or file permissions for the selected save folder and retry.");
            break;
        case E::kWriteFailed:
            detail = isStream ? QStringLiteral("Unable to send video data. Check your internet and retry.")
                              : QStringLiteral("Unable to write video data. Check your disk space or file permissions for the selected save folder and retry.");
            break;
        case E::kOpenFailed:
            detail = !isStream
                ? QStringLiteral("Unable to open video file. Check your disk space or file permissions for the selected save folder and retry.")
                : !m_overrideStreamKey.value_or(m_streamKey).trimmed().isEmpty()
                ? QStringLiteral("Unable to open output destination. Check your internet and retry.")
                : QStringLiteral("Unable to open output destination. Check your internet and retry. Make sure you’ve set the stream key.");
            break;
        case E::kWriteHeaderFailed:
            detail = isStream ? QStringLiteral("Unable to initialize stream. Check your internet and retry.")
                              : QStringLiteral("Unable to initialize video file. Check your disk space or file permissions for the selected save folder and retry.");
            break;
        }
        message += u' ' + detail;
    }
    if (m_outputType == OutputType::Stream) {
        if (m_reconnectAttempt < kMaxReconnectAttempts) {
            startBackoffTimer();
        } else {
            message += QStringLiteral(" Stopped reconnecting after %1 attempts.")
                           .arg(kMaxReconnectAttempts);
            unsetIsReconnecting();
        }
    }
    qWarning().noquote() << "Output" << m_name << "failed:" << message;
    SetError(message);
    base::AutoLock hold(m_muxerLock);
    ResetEncoderFacingClasses();
}

void Output::StopWithEncoderError(bool isAudio, const QString& message)
{
    const bool active = m_state != State::Stopped || m_backoffTimer;
    const bool restartPending = m_restartTimer.IsRunning();
    Stop();
    if (!active && !restartPending)
        return;
    const QString text = QStringLiteral("%1 stopped due to %2 encoder error:\n%3\nCheck Encoder View for more info.")
                             .arg(OutputTypeToString(m_outputType),
                                 isAudio ? QStringLiteral("audio") : QStringLiteral("video"), message);
    qWarning().noquote() << "Output" << m_name << "stopped:" << message;
    SetError(text);
}

std::optional<QString> Output::LoadLastClipPath(const QString& uri, const QString& name)
{
    const base::TimeTicks start = base::TimeTicks::Now();
    std::optional<QString> result;
    const QUrl url(uri, QUrl::TolerantMode);
    const QString prefix
        = QStringLiteral("OrvoStudio_Clip_%1_").arg(name.trimmed().replace(u' ', u'_'));
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir()) {
        const QFileInfoList clips = QDir(url.toLocalFile())
                                        .entryInfoList({ prefix + u'*' },
                                            QDir::Files | QDir::NoSymLinks, QDir::Time);
        if (clips.isEmpty())
            qInfo().noquote() << "No matching clips found with prefix:" << prefix;
        else
            result = clips.front().absoluteFilePath();
    }
    base::UmaHistogramCustomTimes("Orvo.Output.LoadLastClipPathS", base::TimeTicks::Now() - start,
        base::Milliseconds(1), base::Seconds(10), 50);
    return result;
}

void Output::StartLastClipLookup()
{
    m_clipLookupWeakFactory.InvalidateWeakPtrs();
    if (!base::ThreadPoolInstance::Get())
        return;
    base::ThreadPool::PostTaskAndReplyWithResult(FROM_HERE,
        base::BindOnce(&Output::LoadLastClipPath, m_uri, m_name),
        base::BindOnce(&Output::handleLastClipLoaded, m_clipLookupWeakFactory.GetWeakPtr()));
}

void Output::handleLastClipLoaded(std::optional<QString> path)
{
    const QString found = path.value_or(QString());
    if (found == m_clipPath)
        return;
    m_clipPath = found;
    emit clipPathChanged();
}

double Output::ResolveClipDuration(double requested, double bufferLength)
{
    return requested > 0 ? std::min(requested, bufferLength) : bufferLength;
}

void Output::createClip(double seconds)
{
    if (m_outputType != OutputType::Clipper) {
        emit clipErrorOccurred(QStringLiteral("Only clipper output types can create clips."));
        return;
    }
    if (m_state != State::Started) {
        emit clipErrorOccurred(
            QStringLiteral("Clipper output must be running before it can create clips."));
        return;
    }
    if (!std::isfinite(seconds) || seconds < 0) {
        emit clipErrorOccurred(QStringLiteral("Clip duration must be a finite, non-negative number."));
        return;
    }
    const QUrl url(m_uri, QUrl::TolerantMode);
    if (!url.isLocalFile()) {
        emit clipErrorOccurred(QStringLiteral("Unable to create clip, clip output directory \"")
            + m_uri + QStringLiteral("\" is not a local file."));
        return;
    }
    const QString folder = url.toLocalFile();
    if (!QFileInfo(folder).isDir()) {
        emit clipErrorOccurred(QStringLiteral("Unable to create clip, clip output directory \"")
            + QFileInfo(folder).absoluteFilePath() + QStringLiteral("\" does not exist."));
        return;
    }
    const double resolved = ResolveClipDuration(
        seconds, m_description ? m_description->replay_buffer_length_seconds() : 90.0);
    const VideoFormat format = m_description ? m_description->video_format() : VideoFormat::MP4;
    // A lookup still running must not replace the clip made now.
    m_clipLookupWeakFactory.InvalidateWeakPtrs();
    const QString path = QDir(folder).filePath(
        OutputFileName(QStringLiteral("OrvoStudio_Clip"), folder, VideoFormatToString(format)));
    m_isClipInProgress = true;
    emit isClipInProgressChanged();

    std::vector<AudioTrackSettings> audioSettings;
    for (OutputAudioTrack* track : std::as_const(m_audioTracks))
        audioSettings.push_back({ track->Description().Name().toStdString() });
    auto done = base::BindPostTaskToCurrentDefault(base::BindOnce(
        [](base::WeakPtr<Output> output, QString path, double seconds,
            streamcore::ClipManager::ResultCode code) {
            if (output)
                output->onClipCompleted(path, seconds, static_cast<int>(code));
        },
        m_weakFactory.GetWeakPtr(), path, resolved));
    base::AutoLock hold(m_muxerLock);
    if (!m_muxer
        || !m_muxer->CreateClip(base::Microseconds(static_cast<int64_t>(
                                    std::min(resolved * 1e6, 9.2e18))),
            ConvertVideoFormat(format), std::move(audioSettings), path.toStdString(),
            std::move(done))) {
        base::AutoUnlock release(m_muxerLock);
        onClipCompleted(path, resolved, static_cast<int>(streamcore::ClipManager::ResultCode::kNoFrames));
    }
}

void Output::onClipCompleted(const QString& path, double seconds, int result)
{
    using R = streamcore::ClipManager::ResultCode;
    m_isClipInProgress = false;
    if (static_cast<R>(result) == R::kSuccess) {
        if (m_clipPath != path) {
            m_clipPath = path;
            emit clipPathChanged();
        }
        emit isClipInProgressChanged();
        RecordInteraction(u"clipCreated",
            QJsonObject { { "duration", seconds }, { "vertical", m_hasVerticalTracks } });
        emit clipRecorded();
        return;
    }
    emit isClipInProgressChanged();
    QString text;
    switch (static_cast<R>(result)) {
    case R::kClipInvalidProtocol:
    case R::kClipOpenFailed:
        text = QStringLiteral("Failed to create clip - check disk space & folder permissions.");
        break;
    case R::kClipFinalFlushFailed:
        text = QStringLiteral("Failed to save clip — check disk space & folder permissions.");
        break;
    case R::kClipStoredIOError:
        text = QStringLiteral("Recording settings error.");
        break;
    case R::kClipConnectionClosed:
    case R::kClipWriteFailed:
        text = QStringLiteral("Failed to write clip — check disk space & folder permissions.");
        break;
    case R::kClipWriteHeaderFailed:
        text = QStringLiteral("Failed to init clip — check disk space & folder permissions.");
        break;
    case R::kNoFrames:
    case R::kSuccess:
        text = QStringLiteral("No frames to clip.");
        break;
    }
    emit clipErrorOccurred(text);
}

int Output::muxerTrackOf(const OutputVideoTrack* track) const
{
    return static_cast<int>(m_videoTracks.indexOf(const_cast<OutputVideoTrack*>(track)));
}

int Output::muxerTrackOf(const OutputAudioTrack* track) const
{
    return static_cast<int>(m_audioTracks.indexOf(const_cast<OutputAudioTrack*>(track)));
}

void Output::OnEncodedVideo(scoped_refptr<const streamcore::VideoEncoderOutput> data,
    scoped_refptr<streamcore::FrameTracker> tracker, IdType<streamcore::Muxer> id)
{
    CHECK(data);
    CHECK(tracker);
    TRACE_EVENT0("event", "Output::SendEncodedVideoToMuxer");
    tracker->passed_to_output_muxer();
    base::AutoLock hold(m_muxerLock);
    if (!m_muxer) {
        tracker->frame_skipped_no_muxer();
        return;
    }
    bool& seen = m_keyFrameSeen[id.value()];
    if (!seen && !data->key_frame) {
        tracker->frame_skipped_waiting_for_keyframe();
        return;
    }
    seen = true;
    m_muxer->OnEncodedVideo(std::move(data), std::move(tracker), id);
}

void Output::OnEncodedAudio(scoped_refptr<const streamcore::EncodedAudioBuffer> data,
    IdType<streamcore::Muxer> id)
{
    base::AutoLock hold(m_muxerLock);
    if (m_muxer)
        m_muxer->OnEncodedAudio(std::move(data), id);
}

void Output::Flush(std::optional<IdType<streamcore::Muxer>> id)
{
    base::AutoLock hold(m_muxerLock);
    if (m_muxer)
        m_muxer->Flush(id);
}

Output::VideoFormat Output::videoFormat() const
{
    return m_description ? m_description->video_format()
                         : (m_outputType == OutputType::Stream ? VideoFormat::FLV
                                                               : VideoFormat::Matroska);
}

double Output::replayBufferLengthSeconds() const
{
    return m_description ? m_description->replay_buffer_length_seconds() : 0;
}

template <typename T>
bool Output::UpdateField(T& field, const T& value, void (OutputDescription::*store)(ParamOf<T>))
{
    if (field == value)
        return false;
    field = value;
    if (m_description)
        (m_description.get()->*store)(value);
    return true;
}

void Output::set_is_enabled(bool enabled)
{
    if (!enabled)
        m_restartTimer.Stop();
    if (UpdateField(m_isEnabled, enabled, &OutputDescription::set_is_enabled))
        emit isEnabledChanged();
}

void Output::set_auto_start(bool autoStart)
{
    if (UpdateField(m_autoStart, autoStart, &OutputDescription::set_auto_start))
        emit autoStartChanged();
}

void Output::set_uri(const QString& uri)
{
    if (!UpdateField(m_uri, uri, &OutputDescription::set_uri))
        return;
    emit uriChanged();
    if (m_outputType == OutputType::Clipper)
        StartLastClipLookup();
}

void Output::set_stream_key(const QString& key)
{
    if (UpdateField(m_streamKey, key, &OutputDescription::set_stream_key))
        emit streamKeyChanged();
}

void Output::set_video_format(VideoFormat format)
{
    const VideoFormat old = videoFormat();
    if (!m_description || old == format)
        return;
    m_description->set_video_format(format);
    emit videoFormatChanged();
    // FLV and MOV restrict the codecs.
    const auto restricts = [](VideoFormat f) { return f == VideoFormat::FLV || f == VideoFormat::MOV; };
    if (restricts(old) || restricts(format))
        emit supportedVideoCodecsChanged();
}

void Output::set_replay_buffer_length_seconds(double seconds)
{
    if (!m_description || m_description->replay_buffer_length_seconds() == seconds)
        return;
    m_description->set_replay_buffer_length_seconds(seconds);
    emit replayBufferLengthSecondsChanged();
    if (m_outputType != OutputType::Clipper)
        return;
    // A pending restart waits 100 ms from the latest change.
    if (m_restartTimer.IsRunning() || m_state == State::Starting || m_state == State::Started)
        Restart();
}

QString Output::DefaultRecordingDirUrl()
{
    return QUrl::fromLocalFile(QDir::homePath() + QStringLiteral("/Videos")).toString();
}

QString Output::GetDefaultRecordingDirUrl()
{
    const QString url = DefaultRecordingDirUrl();
    const QString path = QUrl(url).toLocalFile();
    if (!QDir().mkpath(path))
        qWarning() << "Could not create the recording folder" << path;
    return url;
}

void Output::setForTesting(const QVariantMap& fields)
{
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const QString& key = it.key();
        const QVariant& value = it.value();
        if (key == QLatin1String("isEnabled")) {
            m_isEnabled = value.toBool();
            emit isEnabledChanged();
        } else if (key == QLatin1String("autoStart")) {
            m_autoStart = value.toBool();
            emit autoStartChanged();
        } else if (key == QLatin1String("uri")) {
            m_uri = value.toString();
            emit uriChanged();
        } else if (key == QLatin1String("streamKey")) {
            m_streamKey = value.toString();
            emit streamKeyChanged();
        } else if (key == QLatin1String("hasVerticalTracks")) {
            m_hasVerticalTracks = value.toBool();
            emit tracksChanged();
        } else if (key == QLatin1String("hasHorizontalTracks")) {
            m_hasHorizontalTracks = value.toBool();
            emit tracksChanged();
        } else if (key == QLatin1String("integration")) {
            m_integration = value.value<QObject*>();
            emit integrationChanged();
        } else {
            qWarning() << "Output has no test field" << key;
        }
    }
}

} // namespace Orvo
