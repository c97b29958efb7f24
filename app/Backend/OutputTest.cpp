// Copyright Orvo Studio authors.
// Outputs against real parts: encoders fed by a synthetic canvas and the
// silent program audio, files probed with ffprobe, streams to nginx's RTMP
// module on loopback.

#include "Backend/Output.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

#include <string>

#include "Backend/OutputAudioTrack.h"
#include "Backend/OutputVideoTrack.h"
#include "Backend/SilentAudioSourceProvider.h"
#include "Model/EncoderTestSupport.h"
#include "Model/ModelTestSupport.h"
#include "Model/OutputDescription.h"
#include "Model/OutputDescriptionsModel.h"
#include "Model/OutputVideoTrackDescription.h"
#include "Model/OutputsController.h"
#include "OutputVideoTrackSourceProvider.h"
#include "base/functional/callback_helpers.h"
#include "base/run_loop.h"
#include "base/test/scoped_command_line.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/task_environment.h"
#include "streamcore/capturable_frame_sink.h"
#include "streamcore/platform.h"
#include "streamcore/streamcore_switches.h"
#include "streamcore/test/encoded_media.h"
#include "streamcore/test/nginx_rtmp_server.h"
#include "streamcore/test/synthetic_canvas.h"

namespace Orvo {
namespace {

const streamcore::FrameSourceID kCanvas(base::Token(7, 7));
constexpr QSize kOutputSize(320, 180);

class CanvasProvider : public OutputVideoTrackSourceProvider
{
public:
    VideoSourceSettings GetSettingsForVideoSource(OutputVideoTrack::VideoSource) const override
    {
        VideoSourceSettings settings;
        settings.size = kOutputSize;
        settings.frameRate = 30;
        settings.frameSourceId = kCanvas;
        settings.frameSink = sink;
        return settings;
    }
    const scoped_refptr<streamcore::CapturableFrameSink> sink
        = streamcore::CapturableFrameSink::Create();

private:
    ~CanvasProvider() override = default;
};

class OutputTest : public testing::Test
{
protected:
    void SetUp() override
    {
        streamcore::SetIsInTestForTesting(true);
        ASSERT_TRUE(m_dir.isValid());
        // The standard outputs and two streams (a new installation has none).
        base::Value::Dict dict = OutputDescriptionsModel::GetDefaultDict();
        for (const char* name : { "Stream A", "Stream B" }) {
            base::Value::Dict stream = OutputDescriptionsModel::GetDefaultRecordingOutput();
            stream.Set("outputType", "Stream");
            stream.Set("videoFormat", "FLV");
            stream.Set("name", name);
            stream.Set("uri", "");
            dict.FindList("outputs")->Append(std::move(stream));
        }
        m_descriptions.fromDict(dict);
        for (const auto& description : m_descriptions.items()) {
            // Every output off but the ones a test turns on.
            description->set_is_enabled(false);
            for (const auto& track : description->video_track_descriptions()->data) {
                track->SetScaledWidth(kOutputSize.width());
                track->SetScaledHeight(kOutputSize.height());
                track->SetTargetBitrate(500000);
            }
        }
        m_canvas.Start();
    }
    void TearDown() override
    {
        // Stopped encoders flush into the controller's router on their
        // threads: the controller goes once they have ended.
        if (m_controller) {
            m_controller->shutdown();
            test::RunUntil([] { return test::CountEncoderThreads() == 0; });
        }
        m_controller.reset();
        m_canvas.Stop();
    }

    OutputDescription* First(Output::OutputType type)
    {
        for (const auto& description : m_descriptions.items()) {
            if (description->output_type() == type)
                return description.get();
        }
        return nullptr;
    }
    Output* Find(OutputDescription* description)
    {
        for (Output* output : m_controller->getAllOutputs()) {
            if (output->description() == description)
                return output;
        }
        return nullptr;
    }
    void MakeController()
    {
        m_controller = std::make_unique<OutputsController>(&m_descriptions,
            base::MakeRefCounted<SilentAudioSourceProvider>(), m_provider);
    }
    // Real time passes: packets flow for `seconds`.
    void Run(double seconds)
    {
        base::RunLoop loop;
        base::SequencedTaskRunner::GetCurrentDefault()->PostDelayedTask(
            FROM_HERE, loop.QuitClosure(), base::Milliseconds(static_cast<int64_t>(seconds * 1000)));
        loop.Run();
    }
    // Lets the muxer sequences finish writing after a stop.
    void Settle() { Run(0.5); }

    test::ScopedHomeAndMockKey m_home;
    base::test::TaskEnvironment m_environment;
    QTemporaryDir m_dir;
    OutputDescriptionsModel m_descriptions { base::DoNothing() };
    scoped_refptr<CanvasProvider> m_provider = base::MakeRefCounted<CanvasProvider>();
    streamcore::test::SyntheticCanvas m_canvas { m_provider->sink, kCanvas,
        base::Microseconds(33333) };
    std::unique_ptr<OutputsController> m_controller;
};

// The type of the last top-level box of an MP4 file, empty when the boxes
// do not add up to the file's size.
std::string LastTopLevelBox(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    std::string type;
    qsizetype at = 0;
    while (at + 8 <= data.size()) {
        const auto byte = [&](qsizetype i) { return static_cast<uint64_t>(static_cast<uint8_t>(data[at + i])); };
        uint64_t size = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        if (size == 1 && at + 16 <= data.size()) {
            size = 0;
            for (int i = 8; i < 16; ++i)
                size = size << 8 | byte(i);
        }
        if (size < 8 || size > static_cast<uint64_t>(data.size() - at))
            return {};
        type = data.mid(at + 4, 4).toStdString();
        at += static_cast<qsizetype>(size);
    }
    return at == data.size() ? type : std::string();
}

TEST_F(OutputTest, ARecordingWritesH264AndAacAtTheOutputSizeFromTimeZero)
{
    OutputDescription* recording = First(Output::OutputType::Recording);
    ASSERT_TRUE(recording);
    recording->set_is_enabled(true);
    recording->set_auto_start(true);
    recording->set_uri(QUrl::fromLocalFile(m_dir.path()).toString());
    recording->set_video_format(Output::VideoFormat::MP4);
    recording->set_name(QStringLiteral("My Show "));
    MakeController();
    Output* output = Find(recording);
    m_controller->startRecording();
    test::RunUntil([&] { return output->state() == Output::State::Started; });
    const QString path = output->recordingPath();
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("OrvoStudio_Recording_My_Show_")))
        << path.toStdString();
    EXPECT_TRUE(path.endsWith(QStringLiteral(".mp4")));
    Run(2.5);
    m_controller->stopRecording();
    EXPECT_EQ(output->state(), Output::State::Stopped);
    Settle();

    const auto probe = streamcore::test::Probe(path.toStdString());
    ASSERT_TRUE(probe.ok) << path.toStdString();
    const auto* video = probe.Find("video");
    const auto* audio = probe.Find("audio");
    ASSERT_TRUE(video && audio);
    EXPECT_EQ(video->codec_name, "h264");
    EXPECT_EQ(video->width, kOutputSize.width());
    EXPECT_EQ(video->height, kOutputSize.height());
    EXPECT_EQ(audio->codec_name, "aac");
    EXPECT_EQ(audio->sample_rate, 48000);
    EXPECT_EQ(audio->channels, 2);
    ASSERT_FALSE(video->pts.empty());
    EXPECT_EQ(video->pts_seconds.front(), 0.0);
    EXPECT_GT(audio->pts.size(), 50u);
    // The stop finished the file: the trailer (the fragment index) comes
    // last, after the final fragment.
    EXPECT_EQ(LastTopLevelBox(path), "mfra");
}

TEST(OutputRecordingOracleTest, AStopFinishesTheFileUntilTheLimitHasPassed)
{
    struct Case {
        const char* name;
        bool stopped;
        base::TimeDelta limit;
        bool shuttingDown;
    };
    const Case cases[] = {
        { "running", false, base::Seconds(5), false },
        { "stopped, within the limit", true, base::Hours(1), false },
        { "stopped, past the limit", true, -base::Microseconds(1), true },
    };
    for (const Case& c : cases) {
        streamcore::ShutdownSource source;
        const streamcore::ShutdownOracle oracle
            = Output::RecordingMuxerOracle(source.GetOracle(), c.limit);
        ASSERT_TRUE(oracle.IsValid());
        if (c.stopped)
            source.Shutdown();
        EXPECT_EQ(oracle.IsShuttingDown(), c.shuttingDown) << c.name;
        EXPECT_EQ(oracle.IsShuttingDown(), c.shuttingDown) << c.name << ", asked again";
    }
}

TEST_F(OutputTest, TwoRecordingsStartedInTheSameSecondGetDistinctFiles)
{
    OutputDescription* recording = First(Output::OutputType::Recording);
    recording->set_is_enabled(true);
    recording->set_auto_start(true);
    recording->set_uri(QUrl::fromLocalFile(m_dir.path()).toString());
    MakeController();
    Output* output = Find(recording);
    QStringList paths;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(output->Start());
        paths.append(output->recordingPath());
        output->Stop();
    }
    EXPECT_NE(paths[0], paths[1]);
}

TEST_F(OutputTest, SettingsThatCannotWorkFailWithTheirText)
{
    OutputDescription* recording = First(Output::OutputType::Recording);
    OutputDescription* stream = First(Output::OutputType::Stream);
    recording->set_is_enabled(true);
    stream->set_is_enabled(true);
    MakeController();
    struct Case {
        OutputDescription* description;
        QString uri;
        QString message;
    };
    const QString missing = m_dir.path() + QStringLiteral("/missing");
    const Case cases[] = {
        { stream, QStringLiteral("   "), QStringLiteral("Cannot start stream output, no server url provided.") },
        { stream, QStringLiteral("ftp://host/app"),
            QStringLiteral("Cannot start stream output, server url scheme is invalid (\"ftp\")") },
        { stream, QStringLiteral("host/app"),
            QStringLiteral("Cannot start stream output, url does not have a scheme (rtmp://, rtmps://, etc).") },
        { recording, QUrl::fromLocalFile(missing).toString(),
            QStringLiteral("Failed to start recording output, recording directory \"") + missing
                + QStringLiteral("\" does not exist.") },
        { recording, QStringLiteral("http://host/x"),
            QStringLiteral("Cannot start recording output, output url scheme is invalid (\"http\" but should be \"file\")") },
    };
    for (const Case& c : cases) {
        c.description->set_uri(c.uri);
        Output* output = Find(c.description);
        output->Stop();
        EXPECT_FALSE(output->Start()) << c.uri.toStdString();
        EXPECT_EQ(output->state(), Output::State::Error);
        EXPECT_EQ(output->errorMessage(), c.message);
    }
}

TEST_F(OutputTest, AClipperCutsAClipThatStartsOnAKeyFrame)
{
    OutputDescription* clipper = First(Output::OutputType::Clipper);
    ASSERT_TRUE(clipper);
    clipper->set_is_enabled(true);
    clipper->set_uri(QUrl::fromLocalFile(m_dir.path()).toString());
    clipper->set_video_format(Output::VideoFormat::MP4);
    clipper->set_replay_buffer_length_seconds(10);
    clipper->video_track_descriptions()->data[0]->SetKeyFrameIntervalSeconds(1);
    MakeController();
    Output* output = Find(clipper);
    QStringList errors;
    QObject::connect(output, &Output::clipErrorOccurred, [&](const QString& text) { errors.append(text); });
    output->createClip(1);
    EXPECT_EQ(errors.value(0), QStringLiteral("Clipper output must be running before it can create clips."));
    ASSERT_TRUE(output->Start());
    test::RunUntil([&] { return output->state() == Output::State::Started; });
    Run(3);
    bool recorded = false;
    QObject::connect(output, &Output::clipRecorded, [&] { recorded = true; });
    output->createClip(1);
    EXPECT_TRUE(output->isClipInProgress());
    test::RunUntil([&] { return recorded; });
    EXPECT_FALSE(output->isClipInProgress());
    EXPECT_TRUE(QFileInfo(output->clipPath()).fileName().startsWith(QStringLiteral("OrvoStudio_Clip_")));
    const auto probe = streamcore::test::Probe(output->clipPath().toStdString());
    ASSERT_TRUE(probe.ok);
    const auto* video = probe.Find("video");
    ASSERT_TRUE(video && probe.Find("audio"));
    EXPECT_TRUE(video->keyframe.front());
    EXPECT_EQ(video->pts_seconds.front(), 0.0);
    // From the key frame at or after (newest - 2 s): 1 to 2 s of 30 fps.
    EXPECT_GE(video->pts.size(), 25u);
    EXPECT_LE(video->pts.size(), 65u);

    // A new replay length restarts the running clipper with it.
    std::vector<Output::State> states;
    QObject::connect(output, &Output::stateChanged, [&] { states.push_back(output->state()); });
    output->set_replay_buffer_length_seconds(20);
    output->set_replay_buffer_length_seconds(30);
    EXPECT_EQ(output->state(), Output::State::Stopped);
    test::RunUntil([&] { return output->state() == Output::State::Started; });
    EXPECT_EQ(states, (std::vector<Output::State> { Output::State::Stopped, Output::State::Starting,
                          Output::State::Started }));
    EXPECT_EQ(clipper->replay_buffer_length_seconds(), 30);
    output->Stop();
}

TEST(OutputVODTest, VODIngestsAreRecognisedByTheirRulesOrTheSwitch)
{
    struct Case {
        const char* switchValue; // Null: no switch.
        const char* url;
        bool vod;
    };
    const Case cases[] = {
        { nullptr, "rtmp://host/app/icanhazvodtrack", true },
        { nullptr, "rtmps://host/app?x=/icanhazvodtrack", true },
        { nullptr, "RTMP://host/app/icanhazvodtrack", false },
        { nullptr, "rtmp://host/app/key", false },
        { nullptr, "not a url /icanhazvodtrack", false },
        { "rtmp:, .vod.example", "rtmp://a.vod.example/app", true },
        { "rtmp:, .vod.example", "rtmp://host/app/icanhazvodtrack", false },
        { "rtmp:, .vod.example, odd", "rtmp://host/app/icanhazvodtrack", true },
        { "", "rtmp://host/app/icanhazvodtrack", false },
    };
    for (const Case& c : cases) {
        base::test::ScopedCommandLine commandLine;
        if (c.switchValue) {
            commandLine.GetProcessCommandLine()->AppendSwitchASCII(
                streamcore::switches::kVodCapableRtmpEndpoints, c.switchValue);
        }
        EXPECT_EQ(Output::EndpointSupportsVOD(QString::fromLatin1(c.url)), c.vod)
            << (c.switchValue ? c.switchValue : "(none)") << " " << c.url;
    }
}

TEST_F(OutputTest, ACodecTheContainerCannotCarryIsRefusedAtStart)
{
    OutputDescription* recording = First(Output::OutputType::Recording);
    recording->set_is_enabled(true);
    recording->set_uri(QUrl::fromLocalFile(m_dir.path()).toString());
    recording->set_video_format(Output::VideoFormat::FLV);
    recording->video_track_descriptions()->data[0]->SetCodec(OutputVideoTrack::VideoCodec::H265);
    MakeController();
    Output* output = Find(recording);
    EXPECT_FALSE(output->Start());
    EXPECT_EQ(output->state(), Output::State::Error);
    EXPECT_EQ(output->errorMessage(),
        QStringLiteral("Recording outputs using the FLV video format only support H.264 for the "
                       "video codec. Track \"Video\" uses \"H265\" codec."));
    EXPECT_EQ(output->SupportsVideoCodec(OutputVideoTrack::VideoCodec::H264), std::nullopt);
}

TEST_F(OutputTest, TheNewestClipOfAnOutputIsFoundOnDisk)
{
    const QDir folder(m_dir.path());
    const QString uri = QUrl::fromLocalFile(m_dir.path()).toString();
    for (const char* name : { "OrvoStudio_Clip_My_Clips_2025-01-01_at_1.00.00pm.mp4",
             "OrvoStudio_Clip_My_Clips_2025-01-02_at_1.00.00pm.mp4",
             "OrvoStudio_Clip_Other_2025-01-03_at_1.00.00pm.mp4" }) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        // Distinct modification times, oldest first.
        Run(0.05);
    }
    EXPECT_EQ(Output::LoadLastClipPath(uri, QStringLiteral(" My Clips ")),
        folder.filePath(QStringLiteral("OrvoStudio_Clip_My_Clips_2025-01-02_at_1.00.00pm.mp4")));
    EXPECT_EQ(Output::LoadLastClipPath(uri, QStringLiteral("Nobody")), std::nullopt);
    EXPECT_EQ(Output::LoadLastClipPath(QStringLiteral("rtmp://host/app"), QStringLiteral("My Clips")),
        std::nullopt);
}

class OutputStreamTest : public OutputTest
{
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        ASSERT_TRUE(m_nginx.Start());
    }

    Output* StreamTo(const QString& uri, const QString& key)
    {
        OutputDescription* stream = First(Output::OutputType::Stream);
        stream->set_is_enabled(true);
        stream->set_auto_start(true);
        stream->set_uri(uri);
        stream->set_stream_key(key);
        MakeController();
        return Find(stream);
    }
    QString Server() const
    {
        return QStringLiteral("rtmp://127.0.0.1:%1/live").arg(m_nginx.port());
    }

    QTemporaryDir m_nginxDir;
    streamcore::test::NginxRtmpServer m_nginx { m_nginxDir.path().toStdString() };
};

TEST_F(OutputStreamTest, AStreamReachesTheServerWithItsKeyAsTypedAndNeverLogsIt)
{
    base::test::ScopedLogCapture log;
    const QString key = QStringLiteral("SEC:RET#123");
    Output* output = StreamTo(Server(), key);
    m_controller->startStreaming();
    test::RunUntil([&] { return output->state() == Output::State::Started; });
    Run(2.5);
    m_controller->stopStreaming();
    Settle();
    m_nginx.Stop();

    // The server saw the name as typed (it escapes it for its file name).
    EXPECT_NE(m_nginx.ErrorLog().find("publish: name='SEC:RET#123'"), std::string::npos)
        << m_nginx.ErrorLog();
    const auto probe = streamcore::test::Probe(m_nginx.RecordingPath("SEC%3ARET%23123"));
    ASSERT_TRUE(probe.ok) << m_nginx.ErrorLog();
    const auto* video = probe.Find("video");
    const auto* audio = probe.Find("audio");
    ASSERT_TRUE(video && audio);
    EXPECT_EQ(video->codec_name, "h264");
    EXPECT_EQ(video->width, kOutputSize.width());
    EXPECT_EQ(audio->codec_name, "aac");
    EXPECT_EQ(audio->sample_rate, 48000);
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("SEC:RET"), std::string::npos) << line;
        EXPECT_EQ(line.find("SEC%3ARET"), std::string::npos) << line;
    }
}

TEST_F(OutputStreamTest, ARefusedServerGivesTheOpenErrorAndReconnects)
{
    base::test::ScopedLogCapture log;
    m_nginx.Stop();
    Output* output = StreamTo(Server(), QStringLiteral("SECRET123"));
    m_controller->startStreaming();
    test::RunUntil([&] { return output->state() == Output::State::Error; });
    EXPECT_EQ(output->errorMessage(),
        QStringLiteral("Stream encountered an output error while starting. Unable to open output "
                       "destination. Check your internet and retry."));
    EXPECT_TRUE(output->isReconnecting());
    EXPECT_EQ(output->reconnectAttempt(), 1);
    // The server comes back: the next attempt starts the stream.
    ASSERT_TRUE(m_nginx.Start(m_nginx.port()));
    test::RunUntil([&] { return output->state() == Output::State::Started; });
    EXPECT_FALSE(output->isReconnecting());
    m_controller->stopStreaming();
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("SECRET123"), std::string::npos) << line;
}

TEST_F(OutputStreamTest, AServerThatGoesAwayIsReconnectedToWhenItReturns)
{
    Output* output = StreamTo(Server(), QStringLiteral("live1"));
    m_controller->startStreaming();
    test::RunUntil([&] { return output->state() == Output::State::Started; });
    Run(1);
    m_nginx.Stop();
    test::RunUntil([&] { return output->isReconnecting(); });
    EXPECT_EQ(output->state(), Output::State::Error);
    ASSERT_TRUE(m_nginx.Start(m_nginx.port()));
    test::RunUntil([&] { return output->state() == Output::State::Started; });
    EXPECT_FALSE(output->isReconnecting());
    m_controller->stopStreaming();
}

TEST_F(OutputStreamTest, AKeyTheServerRefusesNeverShowsAsStarted)
{
    // The server refuses a second publisher of a name already live.
    Output* output = StreamTo(Server(), QStringLiteral("taken"));
    m_controller->startStreaming();
    test::RunUntil([&] { return output->state() == Output::State::Started; });
    OutputDescription* second = nullptr;
    for (const auto& description : m_descriptions.items()) {
        if (description->output_type() == Output::OutputType::Stream
            && description.get() != output->description()) {
            second = description.get();
            break;
        }
    }
    ASSERT_TRUE(second);
    second->set_is_enabled(true);
    second->set_uri(Server());
    second->set_stream_key(QStringLiteral("taken"));
    Output* refused = Find(second);
    std::vector<Output::State> states;
    QObject::connect(refused, &Output::stateChanged, [&] { states.push_back(refused->state()); });
    ASSERT_TRUE(refused->Start());
    test::RunUntil([&] { return refused->state() == Output::State::Error; });
    EXPECT_EQ(std::find(states.begin(), states.end(), Output::State::Started), states.end());
    refused->Stop();
    refused->unsetIsReconnecting();
    m_controller->stopStreaming();
}

} // namespace
} // namespace Orvo
