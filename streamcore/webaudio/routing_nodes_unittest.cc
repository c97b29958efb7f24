// Copyright Orvo Studio authors.
// Gain, passthrough, channel merger and channel splitter, rendered quantum by
// quantum on a parked clock.

#include <gtest/gtest.h>

#include <vector>

#include "base/test/task_environment.h"
#include "streamcore/webaudio/audio_destination_node.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/channel_merger_node.h"
#include "streamcore/webaudio/channel_splitter_node.h"
#include "streamcore/webaudio/gain_node.h"
#include "streamcore/webaudio/passthrough_node.h"
#include "streamcore/webaudio/simple_compressor_node.h"
#include "streamcore/webaudio/stereo_panner_node.h"
#include "streamcore/webaudio/testing/manual_render_context.h"

namespace blink {
namespace {

using testing::ManualRenderContext;
using testing::SampleFeedNode;

constexpr unsigned kQuantum = 128;

// `quanta` quanta of a distinct, never-zero signal per channel.
std::vector<std::vector<float>> Signal(unsigned channels, unsigned quanta) {
  std::vector<std::vector<float>> signal(channels, std::vector<float>(kQuantum * quanta));
  for (unsigned c = 0; c < channels; ++c) {
    for (size_t i = 0; i < signal[c].size(); ++i) {
      signal[c][i] = 0.001f * static_cast<float>(i % 200 + 1) * static_cast<float>(c + 1);
    }
  }
  return signal;
}

const AudioBus& OutputBus(const AudioNode& node, unsigned output = 0) {
  return *node.Handler().Output(output).Bus();
}

class RoutingNodesTest : public ::testing::Test {
 protected:
  base::test::TaskEnvironment task_environment_;
  ManualRenderContext render_;
};

TEST_F(RoutingNodesTest, GainScalesByConstantZeroAndRampedValues) {
  const auto signal = Signal(2, 3);
  auto source = SampleFeedNode::Create(render_.context(), signal);
  std::unique_ptr<GainNode> gain = render_.context().createGain();
  source->connect(gain.get());
  render_.Pull(*gain);

  gain->gain()->setValue(0.5f);
  render_.RenderQuantum();
  const AudioBus& out = OutputBus(*gain);
  ASSERT_EQ(out.NumberOfChannels(), 2u);  // Follows the stereo input.
  for (unsigned c = 0; c < 2; ++c) {
    for (unsigned i = 0; i < kQuantum; ++i) {
      ASSERT_FLOAT_EQ(out.Channel(c)->Data()[i], 0.5f * signal[c][i]);
    }
  }

  gain->gain()->setValue(0.0f);
  render_.RenderQuantum();
  EXPECT_EQ(OutputBus(*gain).MaxAbsValue(), 0.0f);

  // A ramp from 0 to 1 across the third quantum: every frame its own gain.
  const double start = render_.context().currentTime();
  const double end = start + kQuantum / 48000.0;
  gain->gain()->setValueAtTime(0.0f, start);
  gain->gain()->linearRampToValueAtTime(1.0f, end);
  render_.RenderQuantum();
  for (unsigned i = 0; i < kQuantum; ++i) {
    const float ramp = static_cast<float>(i) / kQuantum;
    ASSERT_NEAR(OutputBus(*gain).Channel(0)->Data()[i], ramp * signal[0][2 * kQuantum + i], 1e-5) << i;
  }
}

TEST_F(RoutingNodesTest, BypassedGainPassesItsInputWhateverTheGain) {
  const auto signal = Signal(2, 1);
  auto source = SampleFeedNode::Create(render_.context(), signal);
  std::unique_ptr<GainNode> gain = render_.context().createGain();
  source->connect(gain.get());
  render_.Pull(*gain);
  gain->gain()->setValue(0.0f);
  gain->setBypass(true);
  render_.RenderQuantum();
  for (unsigned i = 0; i < kQuantum; ++i) {
    ASSERT_EQ(OutputBus(*gain).Channel(1)->Data()[i], signal[1][i]);
  }
}

TEST_F(RoutingNodesTest, GainOutputFollowsTheInputChannelCount) {
  auto stereo = SampleFeedNode::Create(render_.context(), Signal(2, 4));
  auto mono = SampleFeedNode::Create(render_.context(), Signal(1, 4));
  std::unique_ptr<GainNode> gain = render_.context().createGain();
  stereo->connect(gain.get());
  render_.Pull(*gain);
  render_.RenderQuantum();
  EXPECT_EQ(gain->Handler().Output(0).NumberOfChannels(), 2u);
  stereo->disconnect();
  mono->connect(gain.get());
  render_.RenderQuantum();
  render_.RenderQuantum();
  EXPECT_EQ(gain->Handler().Output(0).NumberOfChannels(), 1u);
}

TEST_F(RoutingNodesTest, PassthroughCopiesItsInput) {
  const auto signal = Signal(2, 1);
  auto source = SampleFeedNode::Create(render_.context(), signal);
  std::unique_ptr<PassthroughNode> passthrough = render_.context().createPassthrough();
  source->connect(passthrough.get());
  render_.Pull(*passthrough);
  render_.RenderQuantum();
  for (unsigned c = 0; c < 2; ++c) {
    for (unsigned i = 0; i < kQuantum; ++i) {
      ASSERT_EQ(OutputBus(*passthrough).Channel(c)->Data()[i], signal[c][i]);
    }
  }
}

TEST_F(RoutingNodesTest, MergerPlacesMonoMixesOfConnectedInputsOnTheirChannels) {
  const auto stereo = Signal(2, 1);
  const auto mono = Signal(1, 1);
  auto a = SampleFeedNode::Create(render_.context(), stereo);
  auto b = SampleFeedNode::Create(render_.context(), mono);
  std::unique_ptr<ChannelMergerNode> merger = render_.context().createChannelMerger();
  a->connect(merger.get(), 0, 0);
  b->connect(merger.get(), 0, 2);
  render_.Pull(*merger);
  render_.RenderQuantum();
  const AudioBus& out = OutputBus(*merger);
  ASSERT_EQ(out.NumberOfChannels(), 6u);
  for (unsigned i = 0; i < kQuantum; ++i) {
    ASSERT_FLOAT_EQ(out.Channel(0)->Data()[i], 0.5f * (stereo[0][i] + stereo[1][i]));
    ASSERT_FLOAT_EQ(out.Channel(2)->Data()[i], mono[0][i]);
    for (unsigned c : {1u, 3u, 4u, 5u}) {
      ASSERT_EQ(out.Channel(c)->Data()[i], 0.0f) << "channel " << c;
    }
  }
}

TEST_F(RoutingNodesTest, SplitterCopiesChannelsToOutputsAndSilencesTheRest) {
  const auto stereo = Signal(2, 1);
  auto source = SampleFeedNode::Create(render_.context(), stereo);
  std::unique_ptr<ChannelSplitterNode> splitter = render_.context().createChannelSplitter();
  source->connect(splitter.get());
  for (unsigned o = 0; o < 6; ++o) {
    splitter->connect(render_.context().destination(), o, 0);
  }
  render_.RenderQuantum();
  for (unsigned i = 0; i < kQuantum; ++i) {
    ASSERT_EQ(OutputBus(*splitter, 0).Channel(0)->Data()[i], stereo[0][i]);
    ASSERT_EQ(OutputBus(*splitter, 1).Channel(0)->Data()[i], stereo[1][i]);
    for (unsigned o = 2; o < 6; ++o) {
      ASSERT_EQ(OutputBus(*splitter, o).Channel(0)->Data()[i], 0.0f) << "output " << o;
    }
  }
}

using RoutingNodesDeathTest = RoutingNodesTest;

TEST_F(RoutingNodesDeathTest, CountsAndFixedSettingsOutsideTheirLimitsStop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(render_.context().createChannelMerger(33),
               "number_of_inputs && number_of_inputs <= BaseAudioContext::MaxNumberOfChannels\\(\\)");
  EXPECT_DEATH(render_.context().createChannelSplitter(0),
               "number_of_outputs && number_of_outputs <= BaseAudioContext::MaxNumberOfChannels\\(\\)");
  std::unique_ptr<ChannelMergerNode> merger = render_.context().createChannelMerger(2);
  EXPECT_DEATH(merger->setChannelCount(2), "channel_count == 1");
  std::unique_ptr<ChannelSplitterNode> splitter = render_.context().createChannelSplitter(4);
  EXPECT_DEATH(splitter->setChannelCount(2), "channel_count == NumberOfOutputs\\(\\)");
  EXPECT_DEATH(splitter->setChannelInterpretation(AudioBus::kSpeakers), "ChannelInterpretation::kDiscrete");
  std::unique_ptr<StereoPannerNode> panner = render_.context().createStereoPanner();
  EXPECT_DEATH(panner->setChannelCount(3), "channel_count <= kMaximumOutputChannels");
  EXPECT_DEATH(panner->setChannelCountMode(ChannelCountMode::kMax), "Not implemented.");
  std::unique_ptr<SimpleCompressorNode> compressor = render_.context().createSimpleCompressor();
  EXPECT_DEATH(compressor->setChannelCount(3), "channel_count <= 2u");
  EXPECT_DEATH(compressor->setChannelCountMode(ChannelCountMode::kMax), "Not supported.");
}

}  // namespace
}  // namespace blink
