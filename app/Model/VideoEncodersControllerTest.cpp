// Copyright Orvo Studio authors.
#include "Model/VideoEncodersController.h"

#include <limits>

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "Model/EncoderTestSupport.h"
#include "base/test/task_environment.h"
#include "streamcore/platform.h"
#include "streamcore/test/recording_muxer.h"

namespace Orvo {
namespace {

using State = EncodersControllerNS::State;
using Roles = VideoEncodersController::Roles;

// A canvas of a fixed size and rate, with or without a frame sink.
class FixedCanvasProvider : public OutputVideoTrackSourceProvider
{
public:
    FixedCanvasProvider(QSize size, double rate, scoped_refptr<streamcore::CapturableFrameSink> sink)
        : m_size(size)
        , m_rate(rate)
        , m_sink(std::move(sink))
    {
    }
    VideoSourceSettings GetSettingsForVideoSource(OutputVideoTrack::VideoSource) const override
    {
        VideoSourceSettings settings;
        settings.size = m_size;
        settings.frameRate = m_rate;
        settings.frameSink = m_sink;
        return settings;
    }

private:
    ~FixedCanvasProvider() override = default;
    QSize m_size;
    double m_rate;
    scoped_refptr<streamcore::CapturableFrameSink> m_sink;
};

class VideoEncodersControllerTest : public testing::Test
{
protected:
    void SetUp() override { streamcore::SetIsInTestForTesting(true); }

    VideoEncoderOptions Options(int targetBitrate) const
    {
        VideoEncoderOptions options;
        options.sourceProvider = m_provider;
        options.targetBitrate = targetBitrate;
        options.muxer = &m_muxer;
        return options;
    }
    QVariant Data(int row, Roles role) const
    {
        return m_controller.data(m_controller.index(row, 0), static_cast<int>(role));
    }
    State RowState(int row) const { return static_cast<State>(Data(row, Roles::State).toInt()); }

    base::test::TaskEnvironment m_environment;
    const int m_baselineThreads = test::CountThreads();
    mutable streamcore::test::RecordingMuxer m_muxer;
    // No frame sink: the canvas has no rendered output, so starts fail.
    scoped_refptr<FixedCanvasProvider> m_provider =
        base::MakeRefCounted<FixedCanvasProvider>(QSize(1280, 720), 30.0, nullptr);
    VideoEncodersController m_controller;
};

TEST_F(VideoEncodersControllerTest, SinkOptionsFollowTheTrackAndTheCanvas)
{
    struct Case {
        const char* what;
        std::function<void(VideoEncoderOptions&)> change;
        std::function<bool(const streamcore::VideoEncoder::Options&)> check;
    } cases[] = {
        { "canvas rate", [](auto&) {}, [](auto& e) { return e.frame_interval == base::Microseconds(33333); } },
        { "rate capped at 60", [](auto& o) { o.overrideFrameRate = 120; },
            [](auto& e) { return e.frame_interval == base::Microseconds(16666); } },
        { "constant bitrate", [](auto&) {},
            [](auto& e) { return e.bitrate == media::Bitrate::ConstantBitrate(4000000); } },
        { "variable bitrate", [](auto& o) { o.peakBitrate = 6000000; },
            [](auto& e) { return e.bitrate == media::Bitrate::VariableBitrate(4000000, 6000000); } },
        { "b-frames as a flag", [](auto& o) { o.consecutiveBFrames = 3; },
            [](auto& e) { return e.consecutive_b_frames == 1; } },
        { "no b-frames", [](auto& o) { o.consecutiveBFrames = 0; },
            [](auto& e) { return e.consecutive_b_frames == 0; } },
        { "canvas size", [](auto&) {}, [](auto& e) { return e.frame_size == gfx::Size(1280, 720); } },
        { "scaled size", [](auto& o) { o.scaledWidth = 640; o.scaledHeight = 360; },
            [](auto& e) { return e.frame_size == gfx::Size(640, 360); } },
        { "key frames", [](auto&) {}, [](auto& e) { return e.keyframe_interval == base::Seconds(2); } },
        { "synchronized key frames",
            [](auto& o) { o.synchronizer = streamcore::VideoEncoderSynchronizer::Create(base::Seconds(2), /*shutdown_on_destruction=*/true); },
            [](auto& e) { return !e.keyframe_interval.has_value(); } },
        { "hevc", [](auto& o) { o.codec = OutputVideoTrack::VideoCodec::H265; },
            [](auto& e) { return e.codec == media::VideoCodec::kHEVC; } },
    };
    for (const Case& c : cases) {
        VideoEncoderOptions options = Options(4000000);
        c.change(options);
        EXPECT_TRUE(c.check(VideoEncoder::SinkOptionsFor(7, options).video_encoder_options)) << c.what;
    }

    VideoEncoderOptions stopped = Options(1);
    stopped.sourceProvider = base::MakeRefCounted<FixedCanvasProvider>(QSize(-5, -5), 0.0, nullptr);
    const auto e = VideoEncoder::SinkOptionsFor(1, stopped).video_encoder_options;
    EXPECT_EQ(e.frame_interval, base::TimeDelta::Max());
    EXPECT_EQ(e.frame_size, gfx::Size(0, 0));
}

TEST_F(VideoEncodersControllerTest, AFailedStartIsReportedAndAStopWaitingForItStillEnds)
{
    test::RecordingEncoderConsumer consumer;
    auto scoped = m_controller.RegisterConsumer(&consumer, Options(4000000));
    scoped->MarkConsumerAsActive();
    EXPECT_EQ(RowState(0), State::Starting);
    // Stopped while still starting: the stop waits for the start, which
    // ends in an error; the thread must not stay behind.
    scoped->MarkConsumerAsInactive();
    test::RunUntil([&] { return test::CountThreads() == m_baselineThreads; });

    scoped->MarkConsumerAsActive();
    test::RunUntil([&] { return RowState(0) == State::Error; });
    EXPECT_EQ(consumer.errors,
        std::vector<QString> { "Encoder failed to initialize for an unknown reason." });
    EXPECT_EQ(Data(0, Roles::ErrorMessage).toString(),
        QStringLiteral("Encoder failed to initialize for an unknown reason."));
    scoped->MarkConsumerAsInactive();
    EXPECT_EQ(RowState(0), State::Error); // keeps its message while idle
    test::RunUntil([&] { return test::CountThreads() == m_baselineThreads; });
}

TEST_F(VideoEncodersControllerTest, SetTargetBitrateTellsEveryConsumerAndMergesAnIdleTwin)
{
    test::RecordingEncoderConsumer idleTwin, first, second;
    auto twin = m_controller.RegisterConsumer(&idleTwin, Options(2500000));
    auto a = m_controller.RegisterConsumer(&first, Options(4000000));
    auto b = m_controller.RegisterConsumer(&second, Options(4000000));
    a->MarkConsumerAsActive();
    QSignalSpy rowsRemoved(&m_controller, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&m_controller, &QAbstractItemModel::dataChanged);

    m_controller.setTargetBitrate(a->GetEncoderId(), 4000000);
    EXPECT_EQ(changed.count(), 0);
    m_controller.setTargetBitrate(a->GetEncoderId(), 2500000);
    EXPECT_EQ(first.reconfigurations, 1);
    EXPECT_EQ(second.reconfigurations, 1);
    EXPECT_EQ(rowsRemoved.count(), 1);
    EXPECT_EQ(idleTwin.idChanges, 1);
    EXPECT_EQ(twin->GetEncoderId(), a->GetEncoderId());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 0); // the running entry moved up
    EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int> { static_cast<int>(Roles::TargetBitrate) });
    EXPECT_EQ(Data(0, Roles::TargetBitrate).toInt(), 2500000);

    a->MarkConsumerAsInactive();
    test::RunUntil([&] { return test::CountThreads() == m_baselineThreads; });
}

TEST_F(VideoEncodersControllerTest, DifferentSynchronizersOrMuxersGetDifferentEncoders)
{
    test::RecordingEncoderConsumer c1, c2, c3, c4;
    streamcore::test::RecordingMuxer otherMuxer;
    VideoEncoderOptions synced = Options(1);
    synced.synchronizer = streamcore::VideoEncoderSynchronizer::Create(base::Seconds(2), /*shutdown_on_destruction=*/true);
    VideoEncoderOptions elsewhere = Options(1);
    elsewhere.muxer = &otherMuxer;
    auto a = m_controller.RegisterConsumer(&c1, Options(1));
    auto b = m_controller.RegisterConsumer(&c2, synced);
    auto c = m_controller.RegisterConsumer(&c3, elsewhere);
    auto d = m_controller.RegisterConsumer(&c4, Options(1));
    EXPECT_EQ(m_controller.count(), 3);
    EXPECT_EQ(a->GetEncoderId(), d->GetEncoderId());
    EXPECT_FALSE(Data(1, Roles::SynchronizerId).toString().isEmpty());
    EXPECT_EQ(Data(0, Roles::SynchronizerId).toString(), QString());
}

} // namespace
} // namespace Orvo
