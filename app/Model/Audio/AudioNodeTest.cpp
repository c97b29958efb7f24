// Copyright Orvo Studio authors.
#include <memory>

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "Model/Audio/AudioNode.h"
#include "Model/Audio/AudioNodeInput.h"
#include "Model/Audio/AudioNodeOutput.h"
#include "Model/Audio/GainNode.h"
#include "Model/Audio/LevelAnalyzerNode.h"
#include "Model/Audio/NoiseSuppressionNode.h"
#include "Model/Audio/PassthroughNode.h"
#include "Model/Audio/SimpleCompressorNode.h"
#include "Model/Audio/StereoPannerNode.h"
#include "Model/ModelTestSupport.h"
#include "base/functional/callback_helpers.h"
#include "base/json/json_reader.h"
#include "base/test/scoped_log_capture.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/gain_node.h"
#include "streamcore/webaudio/testing/manual_render_context.h"

namespace Orvo {
namespace {

using Capture = base::test::ScopedLogCapture;

class AudioNodeTest : public test::ModelTest
{
protected:
    GainNode* gain(const char* name)
    {
        auto* node
            = new GainNode(base::DoNothing(), &m_services, &m_render.context(), {}, &m_owner);
        node->setName(QString::fromLatin1(name));
        return node;
    }
    // Engine connections leaving `node`'s first output.
    static unsigned engineFanOut(AudioNode* node)
    {
        return node->impl()->Handler().Output(0).FanOutCount();
    }
    static QStringList feeding(AudioNode* node)
    {
        QStringList names;
        for (AudioNodeOutput* output : node->inputs()[0]->connectedPorts())
            names.append(output->node()->name());
        return names;
    }

    blink::testing::ManualRenderContext m_render;
    QObject m_owner;
};

TEST_F(AudioNodeTest, AConnectionIsRecordedOnBothPortsWithOneEngineConnection)
{
    GainNode* a = gain("A");
    GainNode* b = gain("B");
    QSignalSpy outputSpy(a->output(), &AudioNodeOutput::connectedPortsChanged);
    QSignalSpy inputSpy(b->input(), &AudioNodeInput::connectedPortsChanged);

    EXPECT_TRUE(b->input()->connectPort(a->output()));
    EXPECT_FALSE(a->output()->connectPort(b->input()));
    EXPECT_EQ(a->output()->connectedPorts(), QList<AudioNodeInput*> { b->input() });
    EXPECT_EQ(b->input()->connectedPorts(), QList<AudioNodeOutput*> { a->output() });
    EXPECT_EQ(engineFanOut(a), 1u);
    EXPECT_EQ(outputSpy.count(), 1);
    EXPECT_EQ(inputSpy.count(), 1);

    a->output()->disconnectPort(b->input());
    EXPECT_TRUE(b->input()->connectedPorts().isEmpty());
    EXPECT_EQ(engineFanOut(a), 0u);
    EXPECT_EQ(outputSpy.count(), 2);
    EXPECT_EQ(inputSpy.count(), 2);
}

TEST_F(AudioNodeTest, DisconnectPortsSignalsOnceAndDestroyingANodeLeavesNoTraceInItsPeers)
{
    GainNode* source = gain("S");
    GainNode* x = gain("X");
    GainNode* y = gain("Y");
    GainNode* z = gain("Z");
    for (GainNode* target : { x, y, z })
        source->output()->connectPort(target->input());
    QSignalSpy spy(source->output(), &AudioNodeOutput::connectedPortsChanged);
    source->output()->disconnectPorts();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(engineFanOut(source), 0u);
    source->output()->disconnectPorts();
    EXPECT_EQ(spy.count(), 1);

    x->output()->connectPort(y->input());
    delete x;
    EXPECT_TRUE(y->input()->connectedPorts().isEmpty());
}

TEST_F(AudioNodeTest, SwapAndSpliceRewireChainsWithMatchingEngineConnections)
{
    struct Case
    {
        const char* what;
        bool (*edit)(AudioNode* a, AudioNode* b);
        bool result;
        QStringList aFeeding; // who feeds A afterwards
        QStringList bFeeding;
        QStringList lFeeding;
    };
    const Case cases[] = {
        { "swapPrimaryConnections",
            [](AudioNode* a, AudioNode* b) { return a->swapPrimaryConnections(b); }, true, { "B" },
            { "S" }, { "A" } },
        { "swapConnections", [](AudioNode* a, AudioNode* b) { return a->swapConnections(b); }, true,
            { "B" }, { "S" }, { "A" } },
        { "B spliced before A", [](AudioNode* a, AudioNode* b) { return b->spliceBefore(a); }, true,
            { "B" }, { "S" }, {} },
        { "A spliced before B", [](AudioNode* a, AudioNode* b) { return a->spliceBefore(b); },
            false, { "S" }, { "A" }, { "B" } },
        { "swap with itself", [](AudioNode* a, AudioNode*) { return a->swapConnections(a); }, false,
            { "S" }, { "A" }, { "B" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GainNode* s = gain("S");
        GainNode* a = gain("A");
        GainNode* b = gain("B");
        GainNode* l = gain("L");
        s->output()->connectPort(a->input());
        a->output()->connectPort(b->input());
        b->output()->connectPort(l->input());

        EXPECT_EQ(c.edit(a, b), c.result);
        EXPECT_EQ(feeding(a), c.aFeeding);
        EXPECT_EQ(feeding(b), c.bFeeding);
        EXPECT_EQ(feeding(l), c.lFeeding);
        // Each recorded connection is one engine connection.
        for (AudioNode* node : { (AudioNode*)s, (AudioNode*)a, (AudioNode*)b })
            EXPECT_EQ(engineFanOut(node), node->outputs()[0]->connectedPorts().size());
        for (AudioNode* node : { (AudioNode*)s, (AudioNode*)a, (AudioNode*)b, (AudioNode*)l })
            delete node;
    }
}

TEST_F(AudioNodeTest, SwappingNodesWithDifferentInputCountsWarnsAndChangesNothing)
{
    GainNode* a = gain("A");
    auto* compressor = new SimpleCompressorNode(
        base::DoNothing(), &m_services, &m_render.context(), {}, &m_owner);
    GainNode* s = gain("S");
    s->output()->connectPort(a->input());
    EXPECT_FALSE(a->swapConnections(compressor));
    EXPECT_EQ(feeding(a), QStringList { "S" });
    // Only the first ports: the sidechain input stays out of it.
    EXPECT_TRUE(a->swapPrimaryConnections(compressor));
    EXPECT_EQ(feeding(compressor), QStringList { "S" });
}

TEST_F(AudioNodeTest, SpliceKeepsTheConnectionsOfSecondaryPorts)
{
    auto* compressor = new SimpleCompressorNode(
        base::DoNothing(), &m_services, &m_render.context(), {}, &m_owner);
    compressor->setName("C");
    GainNode* key = gain("K");
    GainNode* s = gain("S");
    GainNode* l = gain("L");
    s->output()->connectPort(l->input());
    compressor->sidechainInput()->connectPort(key->output());

    EXPECT_TRUE(compressor->spliceBefore(l));
    EXPECT_EQ(feeding(l), QStringList { "C" });
    EXPECT_EQ(feeding(compressor), QStringList { "S" });
    EXPECT_EQ(
        compressor->sidechainInput()->connectedPorts(), QList<AudioNodeOutput*> { key->output() });
}

TEST_F(AudioNodeTest, RestoreRejectsBadDictionariesWithTheirLogLines)
{
    struct Case
    {
        const char* json;
        const char* logged; // empty: null without a message
    };
    const Case cases[] = {
        { R"({"nodeType": 12})",
            "Failed to restore AudioNode. nodeType is 12 which is outside range [0, 11]" },
        { R"({"nodeType": -1})",
            "Failed to restore AudioNode. nodeType is -1 which is outside range [0, 11]" },
        { R"({"name": "x"})", "Failed to restore AudioNode, missing key: nodeType" },
        { R"({"nodeType": 5, "id": "00000000000000000000000000000000"})",
            "Failed to restore AudioNode, invalid or empty id. " },
        { R"({"nodeType": 8})", "" },
        { R"({"nodeType": 1})", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Capture capture(Capture::Part::kMessageTrimmed);
        EXPECT_EQ(AudioNode::RestoreFrom(test::RecordingRestoreContext::Create(),
                      test::ParseDict(c.json), &m_services, &m_render.context(), &m_owner),
            nullptr);
        std::string lines;
        for (const std::string& line : capture.lines())
            lines += line + "\n";
        if (*c.logged)
            EXPECT_NE(lines.find(c.logged), std::string::npos) << lines;
        else
            EXPECT_EQ(lines.find("Failed to restore AudioNode"), std::string::npos) << lines;
    }
}

TEST_F(AudioNodeTest, RestoredNodesApplyTheirStoredValuesThroughTheirSetters)
{
    AudioNode* node = AudioNode::RestoreFrom(test::RecordingRestoreContext::Create(),
        test::ParseDict(R"({"nodeType": 5, "gain": 12,
                                                 "bypass": true, "name": "Boost"})"),
        &m_services, &m_render.context(), &m_owner);
    auto* restored = qobject_cast<GainNode*>(node);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->gain(), 10.0f);
    EXPECT_EQ(static_cast<blink::GainNode*>(restored->impl())->gain()->value(), 10.0f);
    EXPECT_TRUE(restored->bypass());
    EXPECT_TRUE(restored->impl()->bypass());

    auto* panner = qobject_cast<StereoPannerNode*>(AudioNode::RestoreFrom(
        test::RecordingRestoreContext::Create(), test::ParseDict(R"({"nodeType": 9, "pan": -3})"),
        &m_services, &m_render.context(), &m_owner));
    ASSERT_TRUE(panner);
    EXPECT_EQ(panner->pan(), -1.0f);
}

TEST_F(AudioNodeTest, AStoredPluginEffectThatCannotBeLoadedIsKeptAsAPassThrough)
{
    const base::Value::Dict stored = test::ParseDict(R"({"nodeType": 11, "name": "Reverb",
        "id": "0123456789ABCDEF0123456789ABCDEF", "bypass": false,
        "pluginClassId": "ABCD", "pluginState": "AAEC"})");
    AudioNode* node = AudioNode::RestoreFrom(test::RecordingRestoreContext::Create(), stored,
        &m_services, &m_render.context(), &m_owner);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->nodeType(), AudioNode::NodeType::VstPluginNode);
    EXPECT_EQ(node->lastError().category, streamcore::Error::Category::kMissingResource);
    ASSERT_EQ(node->inputs().size(), 1);
    ASSERT_EQ(node->outputs().size(), 1);

    base::Value::Dict again;
    node->storeTo(again, /*withId=*/true);
    EXPECT_EQ(again, stored);
}

TEST_F(AudioNodeTest, ParameterSettersClampAndSignalOnlyChanges)
{
    GainNode* node = gain("G");
    QSignalSpy spy(node, &GainNode::gainChanged);
    node->setGain(12);
    node->setGain(10);
    EXPECT_EQ(node->gain(), 10.0f);
    EXPECT_EQ(static_cast<blink::GainNode*>(node->impl())->gain()->value(), 10.0f);
    EXPECT_EQ(spy.count(), 1);
    node->setGain(-1);
    EXPECT_EQ(node->gain(), 0.0f);

    auto* compressor = new SimpleCompressorNode(
        base::DoNothing(), &m_services, &m_render.context(), {}, &m_owner);
    compressor->setRatio(0.5f);
    compressor->setThreshold(10);
    compressor->setAttack(2);
    compressor->setOutputGain(-40);
    EXPECT_EQ(compressor->ratio(), 1.0f);
    EXPECT_EQ(compressor->threshold(), 0.0f);
    EXPECT_EQ(compressor->attack(), 0.5f);
    EXPECT_EQ(compressor->outputGain(), -32.0f);
}

TEST_F(AudioNodeTest, NewNodesStoreTheirDefaults)
{
    auto* compressor = new SimpleCompressorNode(
        base::DoNothing(), &m_services, &m_render.context(), {}, &m_owner);
    auto* voice = new NoiseSuppressionNode(
        base::DoNothing(), &m_services, &m_render.context(), {}, &m_owner);
    base::Value::Dict c, v, g;
    compressor->storeTo(c, false);
    voice->storeTo(v, false);
    gain("G")->storeTo(g, false);
    EXPECT_EQ(g, test::ParseDict(R"({"name": "G", "nodeType": 5, "bypass": false, "gain": 1.0})"));
    EXPECT_EQ(c.FindInt("nodeType"), 4);
    EXPECT_EQ(c.FindDouble("threshold"), -24.0);
    EXPECT_EQ(c.FindDouble("attack"), double(0.003f));
    EXPECT_FALSE(c.contains("sidechainTrackId"));
    EXPECT_EQ(v.FindInt("level"), 3);
    EXPECT_EQ(v.FindBool("enableAgc"), true);
}

TEST_F(AudioNodeTest, NoiseSuppressionRestoresSilentlyAndKeepsUnknownLevelTexts)
{
    auto* voice = new NoiseSuppressionNode(
        base::DoNothing(), &m_services, &m_render.context(), {}, &m_owner);
    QSignalSpy levelSpy(voice, &NoiseSuppressionNode::levelChanged);
    voice->restoreFrom(test::RecordingRestoreContext::Create(),
        test::ParseDict(R"({"level": 1, "enableAgc": false})"));
    EXPECT_EQ(voice->level(), "Moderate");
    EXPECT_FALSE(voice->enableAgc());
    EXPECT_EQ(levelSpy.count(), 0);

    voice->setLevel("low");
    EXPECT_EQ(levelSpy.count(), 1);
    base::Value::Dict stored;
    voice->storeTo(stored, false);
    EXPECT_EQ(stored.FindInt("level"), -1);
}

TEST_F(AudioNodeTest, LevelAnalyzerAnswersZeroForChannelsOtherThanTheTwo)
{
    auto* analyzer
        = new LevelAnalyzerNode(base::DoNothing(), &m_services, &m_render.context(), {}, &m_owner);
    EXPECT_EQ(analyzer->getPeakMeterLevel(2), 0.0);
    EXPECT_EQ(analyzer->getPeakMeterLevel(-1), 0.0);
    EXPECT_EQ(analyzer->getPeakMeterLevel(0), 0.0); // Nothing played: -60 dBFS.
}

} // namespace
} // namespace Orvo
