// Copyright Orvo Studio authors.
#include <gtest/gtest.h>

#include "Model/Audio/AudioEffectModel.h"
#include "Model/Audio/AudioInterceptorNode.h"
#include "Model/Audio/AudioNodeInput.h"
#include "Model/Audio/AudioNodeOutput.h"
#include "Model/Audio/AudioTestSupport.h"
#include "Model/Audio/GainNode.h"
#include "Model/Audio/LevelAnalyzerNode.h"
#include "base/functional/callback_helpers.h"
#include "streamcore/webaudio/audio_param.h"
#include "streamcore/webaudio/gain_node.h"
#include "streamcore/webaudio/platform/audio/audio_bus.h"
#include "streamcore/webaudio/testing/test_nodes.h"

namespace Orvo {
namespace {

using AudioContextTest = test::AudioModelTest;

TEST_F(AudioContextTest, TheFixedGraphListsItsNodesInOrder)
{
    QStringList names;
    for (AudioNode* node : m_context->items())
        names.append(node->name());
    QStringList expected { "RealtimeAudioDestinationNode", "MonitorOutputGainNode" };
    for (int i = 0; i < 8; ++i)
        expected << QStringLiteral("Track%1InterceptorNode").arg(i)
                 << QStringLiteral("Track%1AnalyzerNode").arg(i);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(m_context->builtinNodeCount(), 18);
    // Each source's analyzer feeds its interceptor.
    for (int i = 0; i < 8; ++i) {
        const auto source = static_cast<OutputAudioTrackSource::Source>(i);
        EXPECT_EQ(m_context->interceptorNode(source)->input()->connectedPorts(),
            QList<AudioNodeOutput*> { m_context->analyzerNode(source)->output() });
    }
    EXPECT_EQ(m_context->analyzerNode(static_cast<OutputAudioTrackSource::Source>(8)), nullptr);
}

TEST_F(AudioContextTest, TheCatalogueOffersTheBuiltInEffectsInOrder)
{
    AudioEffectModel* effects = m_context->effectModel();
    QStringList names;
    for (int row = 0; row < effects->rowCount(); ++row)
        names << effects->data(effects->index(row), AudioEffectModel::NameRole).toString();
    EXPECT_EQ(names, (QStringList { "Compressor", "Gain", "Voice Clarity", "Stereo Panner" }));
    EXPECT_EQ(effects->data(effects->index(2), AudioEffectModel::TypeNameRole).toString(),
        "NoiseSuppressionNode");
    EXPECT_EQ(effects->data(effects->index(1), AudioEffectModel::IdRole).toString(), "Gain");
    EXPECT_FALSE(effects->data(effects->index(4), AudioEffectModel::NameRole).isValid());
}

TEST_F(AudioContextTest, EffectsAreMadeForTheirParentAndListedOnlyWhenTheContextIsIt)
{
    QObject track;
    AudioNode* gain = m_context->addAudioNode(AudioNode::NodeType::GainNode, {}, &track);
    ASSERT_TRUE(gain);
    EXPECT_EQ(gain->name(), "Gain");
    EXPECT_EQ(gain->parent(), &track);
    EXPECT_EQ(m_context->rowCount(), 18);
    AudioNode* listed
        = m_context->addAudioNode(AudioNode::NodeType::StereoPannerNode, {}, m_context);
    ASSERT_EQ(m_context->rowCount(), 19);
    EXPECT_EQ(m_context->get(18), listed);
    EXPECT_EQ(m_context->addAudioNode(AudioNode::NodeType::VstPluginNode, {}, &track), nullptr);
    EXPECT_EQ(m_context->addAudioNode(AudioNode::NodeType::GainNode, {}, nullptr), nullptr);
}

TEST_F(AudioContextTest, TheProgramAudioOfEachSourceIsItsInterceptorsSinkUntilTheContextGoes)
{
    scoped_refptr<OutputAudioTrackSourceProvider> provider
        = m_context->outputAudioTrackSourceProvider();
    const AudioSourceSettings vod
        = provider->GetSettingsForAudioSource(OutputAudioTrackSource::Source::Source1);
    EXPECT_EQ(vod.name, "VOD Track");
    EXPECT_TRUE(vod.audioSink);
    EXPECT_EQ(vod.parameters.sample_rate(), 48000);
    EXPECT_EQ(vod.parameters.channels(), 2);
    delete m_context;
    m_context = nullptr;
    const AudioSourceSettings gone
        = provider->GetSettingsForAudioSource(OutputAudioTrackSource::Source::Source1);
    EXPECT_FALSE(gone.audioSink);
    EXPECT_TRUE(gone.name.empty());
}

TEST_F(AudioContextTest, MonitorFadesClampAndSetAtOnceWithoutDuration)
{
    m_context->fadeMonitorOutputTo(2.0f, 0);
    EXPECT_EQ(m_context->monitorOutputLevel(), 1.0f);
    m_context->fadeMonitorOutputTo(-1.0f, 0);
    EXPECT_EQ(m_context->monitorOutputLevel(), 0.0f);
    m_render.RenderQuantum();
    GainNode* monitor = qobject_cast<GainNode*>(m_context->get(1));
    ASSERT_TRUE(monitor);
    EXPECT_EQ(static_cast<blink::GainNode*>(monitor->impl())->gain()->value(), 0.0f);
}

} // namespace
} // namespace Orvo

namespace Orvo {
namespace {

TEST_F(AudioContextTest, AMonitoredTrackIsHeardOnTheDestination)
{
    AudioTrack* track = makeTrack("Track");
    auto feed = blink::testing::SampleFeedNode::Create(
        m_render.context(), std::vector<std::vector<float>>(2, std::vector<float>(128 * 8, 0.5f)));
    feed->connect(track->levelAnalyzerNode()->impl());
    track->setMonitoring(true);
    double peak = 0;
    for (int i = 0; i < 4; ++i) {
        const blink::AudioBus& mix = m_render.RenderQuantum();
        for (unsigned c = 0; c < mix.NumberOfChannels(); ++c) {
            for (size_t f = 0; f < mix.length(); ++f)
                peak = std::max(peak, double(std::abs(mix.Channel(c)->Data()[f])));
        }
    }
    EXPECT_NEAR(peak, 0.5, 1e-3);
    track->setMonitoring(false);
}

} // namespace
} // namespace Orvo
