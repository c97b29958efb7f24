// Copyright Orvo Studio authors.
#include "Model/OutputsController.h"

#include <gtest/gtest.h>

#include "Backend/OutputAudioTrack.h"
#include "Model/AudioEncodersController.h"
#include "Model/EncoderTestSupport.h"
#include "Model/ModelTestSupport.h"
#include "Model/OutputDescriptionsModel.h"
#include "Model/VideoEncodersController.h"
#include "base/functional/callback_helpers.h"
#include "base/test/task_environment.h"
#include "streamcore/capturable_frame_sink.h"
#include "streamcore/platform.h"

namespace Orvo {
namespace {

// A small canvas whose frames can be received, so video encoders start.
class SmallCanvasProvider : public OutputVideoTrackSourceProvider
{
public:
    VideoSourceSettings GetSettingsForVideoSource(OutputVideoTrack::VideoSource) const override
    {
        VideoSourceSettings settings;
        settings.size = QSize(320, 180);
        settings.frameRate = 30;
        settings.frameSink = m_sink;
        return settings;
    }

private:
    ~SmallCanvasProvider() override = default;
    scoped_refptr<streamcore::CapturableFrameSink> m_sink = streamcore::CapturableFrameSink::Create();
};

class OutputsControllerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        streamcore::SetIsInTestForTesting(true);
        base::Value::Dict dict = OutputDescriptionsModel::GetDefaultDict();
        dict.FindList("outputs")->Append(OutputDescriptionsModel::GetDefaultRecordingOutput());
        m_descriptions.fromDict(dict);
        m_controller = std::make_unique<OutputsController>(&m_descriptions,
            base::MakeRefCounted<test::StereoAudioSourceProvider>(),
            base::MakeRefCounted<SmallCanvasProvider>());
    }

    QList<Output*> Recordings() const
    {
        QList<Output*> recordings;
        for (Output* output : m_controller->getAllOutputs()) {
            if (output->outputType() == Output::OutputType::Recording)
                recordings.append(output);
        }
        return recordings;
    }
    void StartRecordingAndWait()
    {
        m_controller->startRecording();
        test::RunUntil([&] {
            for (Output* recording : Recordings()) {
                if (recording->state() != Output::State::Started)
                    return false;
            }
            return test::CountEncoderThreads() >= 2;
        });
    }
    void StopRecordingAndWait()
    {
        m_controller->stopRecording();
        test::RunUntil([&] { return test::CountThreads() == m_baselineThreads; });
    }

    test::ScopedHomeAndMockKey m_home;
    base::test::TaskEnvironment m_environment;
    const int m_baselineThreads = test::CountThreads();
    OutputDescriptionsModel m_descriptions { base::DoNothing() };
    std::unique_ptr<OutputsController> m_controller;
};

TEST_F(OutputsControllerTest, OneOutputPerDescriptionInOrder)
{
    ASSERT_EQ(m_controller->rowCount(), m_descriptions.count());
    for (int row = 0; row < m_descriptions.count(); ++row)
        EXPECT_EQ(m_controller->getAllOutputs()[row]->description(), m_descriptions.items()[row].get());
    EXPECT_EQ(m_controller->recordingOutput(), Recordings().front());
    // Equal track settings share an entry: the master and VOD mixes, and
    // the two canvases.
    EXPECT_EQ(m_controller->audioEncoders()->count(), 2);
    EXPECT_EQ(m_controller->videoEncoders()->count(), 2);
}

TEST_F(OutputsControllerTest, RecordingsWithEqualTracksShareOneEncoderThreadPerKind)
{
    const EncoderId before = Recordings()[0]->audioTracks()[0]->GetEncoderId();
    StartRecordingAndWait();
    EXPECT_EQ(test::CountEncoderThreads(), 2); // one audio, one video
    const QList<Output*> recordings = Recordings();
    EXPECT_EQ(recordings[0]->audioTracks()[0]->GetEncoderId(), before);
    EXPECT_EQ(recordings[0]->audioTracks()[0]->GetEncoderId(),
        recordings[1]->audioTracks()[0]->GetEncoderId());
    StopRecordingAndWait();
    EXPECT_EQ(test::CountEncoderThreads(), 0);
}

TEST_F(OutputsControllerTest, ADifferentBitrateGivesASecondEncoder)
{
    m_descriptions.items()[6]->audio_track_descriptions()->data[0]->SetBitrate(128000);
    StartRecordingAndWait();
    test::RunUntil([] { return test::CountEncoderThreads() == 3; });
    const QList<Output*> recordings = Recordings();
    EXPECT_NE(recordings[0]->audioTracks()[0]->GetEncoderId(),
        recordings[1]->audioTracks()[0]->GetEncoderId());
    StopRecordingAndWait();
    EXPECT_EQ(test::CountEncoderThreads(), 0);
}

TEST_F(OutputsControllerTest, AnEncoderErrorStopsEveryOutputUsingIt)
{
    StartRecordingAndWait();
    const EncoderId shared = Recordings()[0]->audioTracks()[0]->GetEncoderId();
    m_controller->audioEncoders()->triggerSyntheticError(shared);
    test::RunUntil([&] { return Recordings()[1]->state() == Output::State::Error; });
    for (Output* recording : Recordings()) {
        EXPECT_EQ(recording->state(), Output::State::Error);
        EXPECT_EQ(recording->errorMessage(),
            QStringLiteral("Recording stopped due to audio encoder error:\nEncoder errored due to "
                           "synthetic error.\nCheck Encoder View for more info."));
    }
    StopRecordingAndWait();
}

} // namespace
} // namespace Orvo
