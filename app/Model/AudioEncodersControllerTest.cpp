// Copyright Orvo Studio authors.
#include "Model/AudioEncodersController.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "Model/EncoderTestSupport.h"
#include "base/test/task_environment.h"
#include "streamcore/platform.h"
#include "streamcore/test/recording_muxer.h"

namespace Orvo {
namespace {

using State = EncodersControllerNS::State;

class AudioEncodersControllerTest : public testing::Test
{
protected:
    AudioEncoderOptions Options(int bitrate) const
    {
        return { OutputAudioTrackSource::Source::Source0, m_provider,
            OutputAudioTrack::AudioCodec::AAC, bitrate, &m_muxer };
    }
    QVariant Data(int row, AudioEncodersController::Roles role) const
    {
        return m_controller.data(m_controller.index(row, 0), static_cast<int>(role));
    }
    State RowState(int row) const
    {
        return static_cast<State>(Data(row, AudioEncodersController::Roles::State).toInt());
    }

    base::test::TaskEnvironment m_environment;
    const int m_baselineThreads = test::CountThreads();
    mutable streamcore::test::RecordingMuxer m_muxer;
    scoped_refptr<test::StereoAudioSourceProvider> m_provider =
        base::MakeRefCounted<test::StereoAudioSourceProvider>();
    AudioEncodersController m_controller;
};

TEST_F(AudioEncodersControllerTest, EqualOptionsShareOneEncoderAndThreadUntilTheLastStops)
{
    test::RecordingEncoderConsumer first, second, third;
    auto a = m_controller.RegisterConsumer(&first, Options(160000));
    auto b = m_controller.RegisterConsumer(&second, Options(160000));
    auto c = m_controller.RegisterConsumer(&third, Options(128000));
    EXPECT_EQ(m_controller.count(), 2);
    EXPECT_EQ(a->GetEncoderId(), b->GetEncoderId());
    EXPECT_NE(a->GetEncoderId(), c->GetEncoderId());

    a->MarkConsumerAsActive();
    b->MarkConsumerAsActive();
    test::RunUntil([&] { return RowState(0) == State::Started; });
    EXPECT_EQ(test::CountEncoderThreads(), 1);

    c->MarkConsumerAsActive();
    test::RunUntil([&] { return RowState(1) == State::Started; });
    EXPECT_EQ(test::CountEncoderThreads(), 2);

    a->MarkConsumerAsInactive();
    EXPECT_EQ(RowState(0), State::Started); // still running for the second
    b->MarkConsumerAsInactive();
    c->MarkConsumerAsInactive();
    EXPECT_EQ(RowState(0), State::Stopped); // at once, although still flushing
    test::RunUntil([&] { return test::CountThreads() == m_baselineThreads; });
    EXPECT_EQ(m_controller.count(), 2);
}

TEST_F(AudioEncodersControllerTest, IdsAreNeverReusedAndRowsGoWithTheirLastConsumer)
{
    test::RecordingEncoderConsumer consumer, other;
    auto first = m_controller.RegisterConsumer(&consumer, Options(1));
    const EncoderId firstId = first->GetEncoderId();
    first.reset();
    EXPECT_EQ(m_controller.count(), 0);
    auto second = m_controller.RegisterConsumer(&consumer, Options(1));
    EXPECT_GT(second->GetEncoderId(), firstId);

    auto joined = m_controller.RegisterConsumer(&other, Options(1));
    joined.reset();
    EXPECT_EQ(m_controller.count(), 1);
    EXPECT_TRUE(m_controller.GetEncoderIndexById(second->GetEncoderId()).isValid());
}

TEST_F(AudioEncodersControllerTest, HiddenOnlyWhileEveryConsumerIsHidden)
{
    test::RecordingEncoderConsumer preset(/*hidden=*/true), visible;
    auto hidden = m_controller.RegisterConsumer(&preset, Options(1));
    EXPECT_TRUE(Data(0, AudioEncodersController::Roles::Hidden).toBool());
    auto shown = m_controller.RegisterConsumer(&visible, Options(1));
    EXPECT_FALSE(Data(0, AudioEncodersController::Roles::Hidden).toBool());
    shown.reset();
    EXPECT_TRUE(Data(0, AudioEncodersController::Roles::Hidden).toBool());
}

TEST_F(AudioEncodersControllerTest, SyntheticErrorTellsEveryActiveConsumerWhoStopAndKeepsTheMessage)
{
    streamcore::SetIsInTestForTesting(true);
    test::RecordingEncoderConsumer consumers[3];
    std::unique_ptr<ScopedAudioEncoderController> scoped[3];
    for (int i = 0; i < 3; ++i) {
        scoped[i] = m_controller.RegisterConsumer(&consumers[i], Options(160000));
        // As an output track does: stopping its output marks it inactive.
        consumers[i].onError = [&, i] { scoped[i]->MarkConsumerAsInactive(); };
        scoped[i]->MarkConsumerAsActive();
    }
    test::RunUntil([&] { return RowState(0) == State::Started; });
    m_controller.triggerSyntheticError(scoped[0]->GetEncoderId());
    test::RunUntil([&] { return !consumers[2].errors.empty(); });
    for (const auto& consumer : consumers)
        EXPECT_EQ(consumer.errors, std::vector<QString> { "Encoder errored due to synthetic error." });
    EXPECT_EQ(RowState(0), State::Error);
    test::RunUntil([&] { return test::CountThreads() == m_baselineThreads; });

    scoped[0]->MarkConsumerAsActive();
    EXPECT_EQ(RowState(0), State::Starting);
    EXPECT_EQ(Data(0, AudioEncodersController::Roles::ErrorMessage).toString(), QString());
    scoped[0]->MarkConsumerAsInactive();
    test::RunUntil([&] { return test::CountThreads() == m_baselineThreads; });
}

TEST_F(AudioEncodersControllerTest, SetBitrateChangesARunningEntryAndMergesAnIdleTwin)
{
    test::RecordingEncoderConsumer running, idle;
    auto active = m_controller.RegisterConsumer(&running, Options(160000));
    auto waiting = m_controller.RegisterConsumer(&idle, Options(128000));
    m_controller.setBitrate(waiting->GetEncoderId(), 96000); // inactive: nothing
    EXPECT_EQ(Data(1, AudioEncodersController::Roles::Bitrate).toInt(), 128000);

    active->MarkConsumerAsActive();
    QSignalSpy changed(&m_controller, &QAbstractItemModel::dataChanged);
    m_controller.setBitrate(active->GetEncoderId(), 160000);
    EXPECT_EQ(changed.count(), 0);
    m_controller.setBitrate(active->GetEncoderId(), 128000);
    EXPECT_EQ(m_controller.count(), 1);
    EXPECT_EQ(waiting->GetEncoderId(), active->GetEncoderId());
    EXPECT_EQ(idle.idChanges, 1);
    EXPECT_EQ(Data(0, AudioEncodersController::Roles::Bitrate).toInt(), 128000);

    active->MarkConsumerAsInactive();
    test::RunUntil([&] { return test::CountThreads() == m_baselineThreads; });
}

TEST_F(AudioEncodersControllerTest, DataOfOtherRolesAndTriggersOnIdleRows)
{
    test::RecordingEncoderConsumer consumer;
    auto scoped = m_controller.RegisterConsumer(&consumer, Options(1));
    EXPECT_EQ(Data(0, AudioEncodersController::Roles::AudioCodec).toInt(), 0);
    EXPECT_EQ(m_controller.data(m_controller.index(0, 0), Qt::DisplayRole), QVariant(QString()));
    EXPECT_FALSE(m_controller.data(m_controller.index(0, 0), 263).isValid());
    EXPECT_FALSE(m_controller.data(m_controller.index(5, 0), 260).isValid());
    m_controller.triggerSyntheticError(scoped->GetEncoderId()); // logs only
    m_controller.triggerSyntheticError(-7);
    EXPECT_EQ(RowState(0), State::Stopped);
}

} // namespace
} // namespace Orvo
