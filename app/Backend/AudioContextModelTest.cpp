// Copyright Orvo Studio authors.
// Adding an audio track before the audio engine runs: refused, with the
// warning, and no interaction recorded, whoever asks.

#include "Backend/AudioContextModel.h"

#include "Model/Audio/AudioTestSupport.h"
#include "Model/Audio/AudioTrack.h"
#include "Model/Audio/AudioTrackModel.h"

#include <string>
#include <vector>

#include <QtCore/QJsonObject>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "Session.h"
#include "UserActions.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/run_loop.h"
#include "base/test/expect_in_child.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/task_environment.h"
#include "media/audio/audio_system.h"
#include "media/base/channel_layout_config.h"

namespace Orvo {
namespace {

// In a child process of its own: the session is process-wide.
void AddTracksBeforeTheEngineStarts()
{
    {
        // The session's preference and session stores write on the thread pool.
        base::test::TaskEnvironment taskEnvironment;
        int argc = 1;
        char arg0[] = "test";
        char* argv[] = { arg0, nullptr };
        QGuiApplication application(argc, argv);
        base::test::ScopedLogCapture log;
        std::vector<QString> recorded;
        SetInteractionObserverForTesting(base::BindRepeating(
            [](std::vector<QString>* out, const QJsonObject& record) {
                out->push_back(record.value(QLatin1String("name")).toString());
            },
            &recorded));
        Session::Create();

        CHILD_EXPECT(
            !AudioContextModel::Get()->addTrack(QStringLiteral("mixerViewAddTrackButton")));
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(
            "import QtQml\nimport Orvo.Backend\nQtObject {"
            " property var track: AudioContextModel.addTrack(\"mainAddAudioTrackCommandAction\") }",
            QUrl(QStringLiteral("qrc:/test/AddTrack.qml")));
        QObject* root = component.create();
        CHILD_EXPECT(root);
        CHILD_EXPECT(
            root->property("track").isNull() || !root->property("track").value<QObject*>());
        CHILD_EXPECT(log.CountContaining("Must call start before adding a track") == 2);
        CHILD_EXPECT(recorded.empty());
        CHILD_EXPECT(AudioContextModel::Get()->trackModel()->rowCount() == 0);
    }
}

TEST(AudioContextModelTest, AddingATrackBeforeTheEngineStartsIsRefusedAndRecordsNothing)
{
    EXPECT_IN_CHILD({ AddTracksBeforeTheEngineStarts(); });
}

} // namespace
} // namespace Orvo

namespace Orvo {
namespace {

// Answers device questions at once from fixed lists.
class FixedAudioSystem : public media::AudioSystem
{
public:
    void GetDeviceDescriptions(bool forInput, OnDeviceDescriptionsCallback onDescriptions) override
    {
        std::move(onDescriptions).Run(forInput ? inputs : outputs);
    }
    void GetOutputStreamParameters(const std::string& id, OnAudioParamsCallback onParams) override
    {
        askedParamsFor.push_back(id);
        std::move(onParams).Run(params);
    }

    std::vector<media::AudioDeviceDescription> inputs;
    std::vector<media::AudioDeviceDescription> outputs;
    std::optional<media::AudioParameters> params;
    std::vector<std::string> askedParamsFor;
};

class AudioContextModelStatesTest : public test::AudioModelTest
{
protected:
    AudioContextModelStatesTest()
    {
        // Never a real output device.
        setenv("PULSE_SERVER", "unix:/nonexistent", 1);
        m_model = AudioContextModel::Create(&m_session, m_context);
    }
    ~AudioContextModelStatesTest() override { delete m_model; }

    void startEngine(const char* outputId, const char* outputName = "Speakers")
    {
        m_model->initialize(AudioDeviceDescription(
            media::AudioDeviceDescription(outputName, outputId, std::string()), false));
        base::RunLoop().RunUntilIdle();
    }

    QObject m_session;
    AudioContextModel* m_model;
};

TEST_F(AudioContextModelStatesTest, WithoutAnAudioSystemTheEngineStillReachesPlayingSilently)
{
    base::test::ScopedLogCapture log(base::test::ScopedLogCapture::Part::kMessageTrimmed);
    QSignalSpy ready(m_model, &AudioContextModel::isReadyChanged);
    QSignalSpy playing(m_model, &AudioContextModel::playStateChanged);
    startEngine("default");
    EXPECT_EQ(m_model->state(), AudioContextModel::State::Playing);
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(playing.count(), 1);
    const char* steps[] = {
        "State changed Initial -> WaitingOnDevices",
        "State changed WaitingOnDevices -> WaitingOnOutputDeviceParams",
        "State changed WaitingOnOutputDeviceParams -> AudioEngineReadyToInitialize",
        "State changed AudioEngineReadyToInitialize -> AudioEngineInitialized",
        "State changed AudioEngineInitialized -> Playing",
    };
    for (const char* step : steps)
        EXPECT_EQ(log.CountContaining(step), 1) << step;
    EXPECT_EQ(log.CountContaining("Received empty device output parameters. Falling back to silent "
                                  "output so the audio engine can still initialize."),
        1);
    EXPECT_EQ(m_model->trackModel()->count(), 0);
}

TEST_F(AudioContextModelStatesTest, AVanishedOutputFallsBackToTheDefaultAndANewSessionGetsItsMic)
{
    FixedAudioSystem system;
    system.inputs = { { " - Sine source", "default", "" }, { "Sine source", "orvo_mic", "" } };
    system.outputs = { { " - Null", "default", "" }, { "Null", "orvo_out", "" } };
    system.params = media::AudioParameters(media::AudioParameters::AUDIO_PCM_LOW_LATENCY,
        media::ChannelLayoutConfig::Stereo(), 48000, 480);
    m_model->setAudioSystem(&system);
    m_model->setIsNewSession(true);
    base::test::ScopedLogCapture log;
    startEngine("Gone", "Gone");
    EXPECT_EQ(log.CountContaining("\"Gone\" is no longer available!"), 1);
    EXPECT_EQ(system.askedParamsFor, std::vector<std::string> { "default" });
    ASSERT_EQ(m_model->trackModel()->count(), 1);
    AudioTrack* track = m_model->trackModel()->get(0);
    EXPECT_EQ(track->name(), "Track");
    EXPECT_EQ(std::get<AudioDeviceDescription>(track->currentSource()).deviceName(),
        "Default Input Device ( Sine source )");
    EXPECT_EQ(m_model->inputDevices().size(), 2);
}

TEST_F(AudioContextModelStatesTest, ATrackRemovedWhileItOpensGoesOnceTheOpenIsOver)
{
    startEngine("default");
    AudioTrack* track = m_model->addTrack(QString());
    ASSERT_TRUE(track);
    QPointer<AudioTrack> watched = track;
    m_script.duringOpen = [this, watched] {
        // The mixer's delete button, pressed while the capture opens.
        m_model->removeTrack(watched.data(), QStringLiteral("mixer"));
        EXPECT_TRUE(watched);
    };
    track->start(Device("Built-in", "42"));
    EXPECT_EQ(m_model->trackModel()->count(), 0);
    FlushDeferredDeletes();
    EXPECT_FALSE(watched);
}

TEST_F(AudioContextModelStatesTest, StoredTracksComeBackWithTheirIds)
{
    startEngine("default");
    AudioTrack* first = m_model->addTrack(QString());
    first->setOutputTracks(AudioTrack::OutputTracks(AudioTrack::OutputTrack0));
    m_model->addTrack(QString());
    base::Value::Dict session;
    m_model->storeTo(session);
    const base::Value::List* stored = session.FindList("audioTracks");
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 2u);
    EXPECT_EQ(*(*stored)[0].GetDict().FindString("name"), "Track");
    EXPECT_EQ(*(*stored)[1].GetDict().FindString("name"), "Track 1");

    const base::UnguessableToken id = first->id();
    m_model->trackModel()->RemoveAll();
    FlushDeferredDeletes();
    m_model->restoreFrom(test::RecordingRestoreContext::Create(), session);
    ASSERT_EQ(m_model->trackModel()->count(), 2);
    EXPECT_EQ(m_model->trackModel()->get(0)->id(), id);
    EXPECT_EQ(m_model->trackModel()->get(0)->outputTracks().toInt(), 1);
}

} // namespace
} // namespace Orvo
