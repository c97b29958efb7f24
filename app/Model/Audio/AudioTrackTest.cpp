// Copyright Orvo Studio authors.
#include <QtCore/QCoreApplication>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "Model/Audio/AudioNodeInput.h"
#include "Model/Audio/AudioNodeOutput.h"
#include "Model/Audio/AudioStreamSourceNode.h"
#include "Model/Audio/AudioTestSupport.h"
#include "Model/Audio/AudioTrackModel.h"
#include "Model/Audio/GainNode.h"
#include "Model/Audio/LevelAnalyzerNode.h"
#include "Model/Audio/NoiseSuppressionNode.h"
#include "Model/Audio/SimpleCompressorNode.h"
#include "base/functional/callback_helpers.h"
#include "base/run_loop.h"
#include "base/test/scoped_log_capture.h"

namespace Orvo {
namespace {

using State = AudioTrack::State;
using test::BackendScript;

class AudioTrackTest : public test::AudioModelTest
{
protected:
    static std::vector<State> recordStates(AudioTrack* track, std::vector<State>* states)
    {
        QObject::connect(track, &AudioTrack::stateChanged, track,
            [track, states] { states->push_back(track->state()); });
        return {};
    }
    bool routedTo(AudioTrack* track, int source) const
    {
        return track->muteNode()->output()->connectedPorts().contains(
            m_context->analyzerNode(static_cast<OutputAudioTrackSource::Source>(source))->input());
    }
};

TEST_F(AudioTrackTest, CaptureStatesFollowTheBackendsAnswers)
{
    struct Case
    {
        const char* what;
        bool lateAnswers;
        std::optional<streamcore::AudioErrorType> openError;
        std::vector<State> states;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        { "answers at once", false, std::nullopt,
            { State::Opening, State::Starting, State::Started }, { "Open", "Start" } },
        { "late answers", true, std::nullopt, { State::Opening, State::Starting, State::Started },
            { "Open", "Start" } },
        { "failed open", false, streamcore::AudioErrorType::kFailedToOpenDevice,
            { State::Opening, State::Closed }, { "Open" } },
        { "failed open, late", true, streamcore::AudioErrorType::kFailedToOpenDevice,
            { State::Opening, State::Closed }, { "Open" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BackendScript script;
        script.lateAnswers = c.lateAnswers;
        script.openError = c.openError;
        auto calls = script.calls;
        AudioTrack* track = makeTrack("Mic", script);
        std::vector<State> states;
        recordStates(track, &states);
        track->start(Device("Built-in", "42"));
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(*calls, c.calls);
        EXPECT_EQ(track->audioStreamSourceNode() != nullptr, !c.openError);

        states.clear();
        track->stop();
        if (!c.openError) {
            EXPECT_EQ(
                states, (std::vector<State> { State::Stopping, State::Closing, State::Closed }));
            EXPECT_EQ(track->audioStreamSourceNode(), nullptr);
        } else {
            EXPECT_TRUE(states.empty());
        }
        delete track;
    }
}

TEST_F(AudioTrackTest, AFailedOpenReportsTheTrackTheDeviceAndTheError)
{
    BackendScript script;
    script.openError = streamcore::AudioErrorType::kFailedToOpenDevice;
    AudioTrack* track = makeTrack("Mic", script);
    QSignalSpy errors(track, &AudioTrack::error);
    track->start(Device("Built-in", "42"));
    ASSERT_EQ(errors.count(), 1);
    const QStringList lines = errors.first().first().toString().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith("'Mic'"));
    EXPECT_EQ(lines[1], "'Built-in' - id: 42");
    EXPECT_TRUE(lines[2].startsWith(" Error: FailedToOpenDevice. Please check if the device"));
    EXPECT_EQ(track->lastError().name, "Failed to open Audio Track");
}

TEST_F(AudioTrackTest, StopDuringOpeningClosesWithoutStarting)
{
    BackendScript script;
    AudioTrack* track = nullptr;
    script.duringOpen = [&] { track->stop(); };
    auto calls = script.calls;
    track = makeTrack("Mic", script);
    std::vector<State> states;
    recordStates(track, &states);
    track->start(Device("Built-in", "42"));
    EXPECT_EQ(states, (std::vector<State> { State::Opening, State::Closing, State::Closed }));
    EXPECT_EQ(*calls, (std::vector<std::string> { "Open", "Close" }));
}

TEST_F(AudioTrackTest, ATrackDeletedWhileItOpensLeavesItsCaptureToFinishFirst)
{
    BackendScript script;
    AudioTrack* track = nullptr;
    script.duringOpen = [&] { delete track; };
    auto calls = script.calls;
    track = makeTrack("Mic", script);
    track->start(Device("Built-in", "42"));
    // The open completed into a gone track; its capture goes afterwards.
    m_taskEnvironment.FastForwardBy(base::Milliseconds(5));
    EXPECT_EQ(*calls, (std::vector<std::string> { "Open" }));
}

TEST_F(AudioTrackTest, ATrackRefusesToStartWhileTransitioning)
{
    BackendScript script;
    AudioTrack* track = nullptr;
    base::test::ScopedLogCapture log;
    script.duringOpen = [&] { track->start(Device("Other", "7")); };
    track = makeTrack("Mic", script);
    track->start(Device("Built-in", "42"));
    EXPECT_EQ(log.CountContaining("Cannot start audio track when in a transitioning state."), 1);
    EXPECT_EQ(track->state(), State::Started);
    EXPECT_EQ(std::get<AudioDeviceDescription>(track->currentSource()).uniqueId(), "42");
}

TEST_F(AudioTrackTest, AMissingDeviceStopsTheTrackAndItsReturnRestartsIt)
{
    AudioTrack* track = makeTrack("Mic");
    const AudioDeviceDescription mic = Device("Built-in", "42");
    m_observer.setInputDevices({ mic });
    track->start(mic);
    ASSERT_EQ(track->state(), State::Started);

    m_observer.setInputDevices({});
    QCoreApplication::processEvents();
    EXPECT_EQ(track->state(), State::Closed);
    EXPECT_EQ(track->lastError().name, "Audio Device is missing.");

    m_observer.setInputDevices({ Device("Built-in (renamed)", "42") });
    QCoreApplication::processEvents();
    EXPECT_EQ(track->state(), State::Started);
    EXPECT_EQ(std::get<AudioDeviceDescription>(track->currentSource()).deviceName(),
        "Built-in (renamed)");
}

TEST_F(AudioTrackTest, OutputTracksRouteOnlyWhileTheTrackIsAudible)
{
    AudioTrack* track = makeTrack("Track");
    track->setOutputTracks(
        AudioTrack::OutputTracks(AudioTrack::OutputTrack0 | AudioTrack::OutputTrack2));
    EXPECT_FALSE(routedTo(track, 0));

    AudioTrack::TransitionValues values;
    values.finishedGain = 0.8;
    values.finishedUserGain = 0.8;
    track->transitionAudioGainTo(
        values, 0, QEasingCurve::Linear, AudioTrack::TransitionReason::UserGain);
    EXPECT_TRUE(track->isMarkedAudible());
    EXPECT_TRUE(routedTo(track, 0));
    EXPECT_FALSE(routedTo(track, 1));
    EXPECT_TRUE(routedTo(track, 2));

    QSignalSpy outputs(track, &AudioTrack::outputTracksChanged);
    QSignalSpy vod(track, &AudioTrack::excludedFromVODChanged);
    track->setOutputTracks(AudioTrack::OutputTracks(AudioTrack::OutputTrack0));
    EXPECT_FALSE(routedTo(track, 2));
    EXPECT_EQ(outputs.count(), 1);
    EXPECT_EQ(vod.count(), 0);

    values.finishedGain = 0;
    track->transitionAudioGainTo(
        values, 0, QEasingCurve::Linear, AudioTrack::TransitionReason::UserGain);
    EXPECT_FALSE(routedTo(track, 0));

    track->setMonitoring(true);
    EXPECT_TRUE(track->muteNode()->output()->connectedPorts().contains(m_context->monitorInput()));
}

TEST_F(AudioTrackTest, AnimatedUserGainGivesTheVolumeInDecibels)
{
    AudioTrack* track = makeTrack("Track");
    const std::pair<double, double> cases[]
        = { { 0.5, -6.0206 }, { 0.0005, -60 }, { 0, -60 }, { 2, 0 } };
    for (const auto& [gain, volume] : cases) {
        track->setAnimatedUserGain(gain);
        EXPECT_NEAR(track->volume(), volume, 1e-4) << gain;
    }
}

TEST_F(AudioTrackTest, ANewTrackStoresItsDefaults)
{
    AudioTrack* track = makeTrack("Track");
    base::Value::Dict stored;
    track->storeTo(stored, false);
    EXPECT_EQ(stored, test::ParseDict(R"({"name": "Track", "version": 2, "type": 0, "muted": false,
        "monitoring": false, "outputTracks": 3, "delay": 0.0, "gain": 1.0,
        "associatedAudioNodes": []})"));
}

TEST_F(AudioTrackTest, TheEffectChainIsStoredInOrderAndRestoredInFrontOfTheAnalyzer)
{
    AudioTrack* track = makeTrack("Track");
    auto* gain = new GainNode(base::DoNothing(), &m_services, &m_render.context(), {}, track);
    auto* voice
        = new NoiseSuppressionNode(base::DoNothing(), &m_services, &m_render.context(), {}, track);
    gain->spliceBefore(track->levelAnalyzerNode());
    voice->spliceBefore(track->levelAnalyzerNode());
    gain->setGain(2);
    base::Value::Dict stored;
    track->storeTo(stored, false);
    const base::Value::List* nodes = stored.FindList("associatedAudioNodes");
    ASSERT_TRUE(nodes);
    ASSERT_EQ(nodes->size(), 2u);
    EXPECT_EQ((*nodes)[0].GetDict().FindInt("nodeType"), 5);
    EXPECT_EQ((*nodes)[1].GetDict().FindInt("nodeType"), 10);

    AudioTrack* copy = makeTrack("Copy");
    copy->restoreFrom(test::RecordingRestoreContext::Create(), stored);
    const QList<AudioNode*> chain = copy->effectNodes();
    ASSERT_EQ(chain.size(), 2);
    EXPECT_EQ(qobject_cast<GainNode*>(chain[0])->gain(), 2.0f);
    EXPECT_TRUE(qobject_cast<NoiseSuppressionNode*>(chain[1]));

    // A second restore replaces the chain rather than adding to it.
    copy->restoreFrom(test::RecordingRestoreContext::Create(), stored);
    FlushDeferredDeletes();
    EXPECT_EQ(copy->effectNodes().size(), 2);
}

TEST_F(AudioTrackTest, RestoreReadsOldAndBrokenDictionaries)
{
    struct Case
    {
        const char* json;
        AudioTrack::Type type;
        int outputTracks;
        double delay;
        const char* error;
    };
    const Case cases[] = {
        { R"({"version": 1, "type": 0, "uniqueId": "42", "deviceName": "Mic"})",
            AudioTrack::Type::Device, 3, 5.0, "" },
        { R"({"version": 1, "type": 0})", AudioTrack::Type::NoSource, 3, 5.0, "" },
        { R"({"version": 1, "type": 1, "delay": 20})", AudioTrack::Type::NoSource, 3, 20.0, "" },
        { R"({"version": 2, "type": 0, "excludedFromVOD": true, "outputTracks": 255})",
            AudioTrack::Type::NoSource, 1, 5.0, "" },
        { R"({"version": 2, "outputTracks": 255, "monitoring": true})", AudioTrack::Type::NoSource,
            3, 0.0, "Unknown AudioTrack type." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        AudioTrack* track = makeTrack("Track");
        track->restoreFrom(test::RecordingRestoreContext::Create(), test::ParseDict(c.json));
        EXPECT_EQ(track->type(), c.type);
        EXPECT_EQ(track->outputTracks().toInt(), c.outputTracks);
        EXPECT_EQ(track->msDelay(), c.delay);
        EXPECT_EQ(track->lastError().name, c.error);
        if (*c.error) {
            EXPECT_FALSE(track->isMonitoring());
        }
    }
}

TEST_F(AudioTrackTest, RemoveEffectNodeClosesTheGapAndRefusesForeignNodes)
{
    AudioTrack* track = makeTrack("Track");
    AudioTrack* other = makeTrack("Other");
    GainNode* nodes[3];
    for (GainNode*& node : nodes) {
        node = new GainNode(base::DoNothing(), &m_services, &m_render.context(), {}, track);
        node->spliceBefore(track->levelAnalyzerNode());
    }
    base::test::ScopedLogCapture log;
    other->removeEffectNode(nodes[1]);
    EXPECT_EQ(track->effectNodes().size(), 3);

    track->removeEffectNode(nodes[1]);
    EXPECT_EQ(nodes[0]->output()->connectedPorts(), QList<AudioNodeInput*> { nodes[2]->input() });
    FlushDeferredDeletes();
    EXPECT_EQ(track->effectNodes().size(), 2);
}

TEST_F(AudioTrackTest, ACompressorRefusesItsOwnTrackAndATrackItFeeds)
{
    AudioTrack* a = makeTrack("A");
    AudioTrack* b = makeTrack("B");
    auto* onA
        = new SimpleCompressorNode(base::DoNothing(), &m_services, &m_render.context(), {}, a);
    onA->spliceBefore(a->levelAnalyzerNode());
    auto* onB
        = new SimpleCompressorNode(base::DoNothing(), &m_services, &m_render.context(), {}, b);
    onB->spliceBefore(b->levelAnalyzerNode());

    onA->setSidechainTrack(a);
    EXPECT_EQ(onA->sidechainTrack(), nullptr);

    QSignalSpy changed(onA, &SimpleCompressorNode::sidechainTrackChanged);
    onA->setSidechainTrack(b);
    EXPECT_EQ(onA->sidechainTrack(), b);
    EXPECT_EQ(onA->sidechainInput()->connectedPorts(),
        QList<AudioNodeOutput*> { b->muteNode()->output() });
    EXPECT_EQ(changed.count(), 1);

    // B keyed on A would close a loop: A's signal already reaches B's key.
    onB->setSidechainTrack(a);
    EXPECT_EQ(onB->sidechainTrack(), nullptr);
    EXPECT_TRUE(onB->sidechainInput()->connectedPorts().isEmpty());
}

TEST_F(AudioTrackTest, ATrackListMovesToTheFinalRowItAnnounces)
{
    AudioTrackModel list(nullptr);
    for (const char* name : { "A", "B", "C" })
        list.Append(std::unique_ptr<AudioTrack>(makeTrack(name)));
    QSignalSpy moved(&list, &QAbstractItemModel::rowsMoved);
    list.move(0, 2);
    QStringList names;
    for (AudioTrack* track : list.items())
        names.append(track->name());
    EXPECT_EQ(names, (QStringList { "B", "C", "A" }));
    ASSERT_EQ(moved.count(), 1);
    // Qt's destination row of a downward move is one past the final row.
    EXPECT_EQ(moved.first().at(4).toInt(), 3);

    list.move(2, 0);
    names.clear();
    for (AudioTrack* track : list.items())
        names.append(track->name());
    EXPECT_EQ(names, (QStringList { "A", "B", "C" }));
    list.RemoveAll();
}

} // namespace
} // namespace Orvo
