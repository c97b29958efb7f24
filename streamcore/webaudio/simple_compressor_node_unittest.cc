// Copyright Orvo Studio authors.

#include "streamcore/webaudio/simple_compressor_node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/test/task_environment.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/platform/audio/audio_bus.h"
#include "streamcore/webaudio/platform/audio/simple_compressor.h"
#include "streamcore/webaudio/testing/manual_render_context.h"

namespace blink {
namespace {

using testing::ManualRenderContext;
using testing::SampleFeedNode;

constexpr unsigned kQuantum = 128;

scoped_refptr<AudioBus> Constant(unsigned channels, unsigned frames, float value) {
  scoped_refptr<AudioBus> bus = AudioBus::Create(channels, frames);
  for (unsigned c = 0; c < channels; ++c) {
    std::fill_n(bus->Channel(c)->MutableData(), frames, c == 0 ? value : -value);
  }
  return bus;
}

struct KneeCase {
  float knee;
  float level_db;
  float expected_gain_db;
};

TEST(SimpleCompressorTest, GainComputerAroundTheKnee) {
  // Threshold -24 dB, ratio 12: the full reduction above it is 11/12 of the
  // excess; the 10 dB knee fades it in between -29 and -19 dB.
  const KneeCase cases[] = {
      {0, -30, 0},          {0, -24, 0},         {0, 0, -22},
      {10, -26, 0},         {10, -29.5f, 0},     {10, -22, -2 * (11.0f / 12) * 0.7f},
      {10, -19, -5 * 11.0f / 12}, {10, -10, -14 * 11.0f / 12},
  };
  SimpleCompressor compressor(48000, 2);
  for (const KneeCase& c : cases) {
    compressor.SetParameterValue(kKnee, c.knee);
    EXPECT_NEAR(compressor.ComputeGainDb(c.level_db), c.expected_gain_db, 1e-4)
        << "knee " << c.knee << " level " << c.level_db;
  }
  compressor.SetParameterValue(kKnee, 10);
  EXPECT_NEAR(compressor.ComputeGainDb(-22), -1.2833f, 1e-4);
}

TEST(SimpleCompressorTest, FullScaleSettlesAtMinus22Db) {
  SimpleCompressor compressor(48000, 2);
  scoped_refptr<AudioBus> input = Constant(2, kQuantum, 1.0f);
  scoped_refptr<AudioBus> output = AudioBus::Create(2, kQuantum);
  for (int q = 0; q < 200; ++q) {
    compressor.Process(input.get(), output.get(), kQuantum, nullptr);
  }
  EXPECT_NEAR(compressor.envelope(), 1.0f, 1e-5);
  EXPECT_NEAR(compressor.ParameterValue(kReduction), -22, 1e-3);
  EXPECT_NEAR(output->Channel(0)->Data()[5], std::pow(10.0f, -22 / 20.0f), 1e-5);
  EXPECT_NEAR(output->Channel(1)->Data()[5], -std::pow(10.0f, -22 / 20.0f), 1e-5);
}

TEST(SimpleCompressorTest, InstantAttackFollowsEachBlockPeakIncludingAShortLastBlock) {
  SimpleCompressor compressor(48000, 2);
  compressor.SetParameterValue(kAttack, 0);
  compressor.SetParameterValue(kRelease, 0);
  // 100 frames: blocks of 32, 32, 32 and 4; the peak of the last one is 0.5.
  scoped_refptr<AudioBus> input = Constant(2, 100, 0.1f);
  input->Channel(0)->MutableData()[97] = 0.5f;
  scoped_refptr<AudioBus> output = AudioBus::Create(2, 100);
  compressor.Process(input.get(), output.get(), 100, nullptr);
  EXPECT_FLOAT_EQ(compressor.envelope(), 0.5f);
  const float expected_db = compressor.ComputeGainDb(20 * std::log10(0.5f));
  EXPECT_NEAR(compressor.ParameterValue(kReduction), expected_db, 1e-4);
  // The first three blocks were set by the 0.1 (-20 dB) peaks.
  EXPECT_NEAR(output->Channel(1)->Data()[10] / input->Channel(1)->Data()[10],
              std::pow(10.0f, compressor.ComputeGainDb(-20) / 20), 1e-5);
  // Release 0: the envelope drops at once.
  scoped_refptr<AudioBus> quiet = Constant(2, 32, 0.01f);
  compressor.Process(quiet.get(), output.get(), 32, nullptr);
  EXPECT_NEAR(compressor.envelope(), 0.01f, 1e-6);
}

TEST(SimpleCompressorTest, MonoSourceFeedsBothChannelsWithMakeUpGain) {
  SimpleCompressor compressor(48000, 2);
  compressor.SetParameterValue(kOutputGain, 6);
  scoped_refptr<AudioBus> input = Constant(1, kQuantum, 0.01f);  // -40 dB, below threshold.
  scoped_refptr<AudioBus> output = AudioBus::Create(2, kQuantum);
  compressor.Process(input.get(), output.get(), kQuantum, nullptr);
  for (unsigned c = 0; c < 2; ++c) {
    EXPECT_NEAR(output->Channel(c)->Data()[77], 0.01f * 1.9953f, 1e-6) << c;
  }
}

class SimpleCompressorNodeTest : public ::testing::Test {
 protected:
  base::test::TaskEnvironment task_environment_;
  ManualRenderContext render_;
};

TEST_F(SimpleCompressorNodeTest, LoudKeyAttenuatesAQuietSignalAndResetClearsTheDetector) {
  std::vector<float> quiet(kQuantum * 300, 0.01f);
  std::vector<float> loud(kQuantum * 300, 1.0f);
  auto signal = SampleFeedNode::Create(render_.context(), {quiet, quiet});
  auto key = SampleFeedNode::Create(render_.context(), {loud, loud});
  std::unique_ptr<SimpleCompressorNode> compressor = render_.context().createSimpleCompressor();
  signal->connect(compressor.get(), 0, 0);
  key->connect(compressor.get(), 0, 1);
  render_.Pull(*compressor);
  for (int q = 0; q < 200; ++q) {
    render_.RenderQuantum();
  }
  EXPECT_NEAR(compressor->reduction(), -22, 1e-3);
  const AudioBus& out = *compressor->Handler().Output(0).Bus();
  EXPECT_NEAR(out.Channel(0)->Data()[3], 0.01f * std::pow(10.0f, -22 / 20.0f), 1e-6);

  key->disconnect();
  compressor->RequestReset();
  render_.RenderQuantum();
  // With the envelope at 0, only the quiet signal's attack has begun.
  EXPECT_EQ(compressor->reduction(), 0.0f);
  EXPECT_NEAR(out.Channel(0)->Data()[3], 0.01f, 1e-7);
}

TEST_F(SimpleCompressorNodeTest, BypassPassesTheSignal) {
  std::vector<float> loud(kQuantum * 2, 1.0f);
  auto signal = SampleFeedNode::Create(render_.context(), {loud});
  std::unique_ptr<SimpleCompressorNode> compressor = render_.context().createSimpleCompressor();
  signal->connect(compressor.get());
  render_.Pull(*compressor);
  compressor->setBypass(true);
  render_.RenderQuantum();
  const AudioBus& out = *compressor->Handler().Output(0).Bus();
  EXPECT_FLOAT_EQ(out.Channel(0)->Data()[100], 1.0f);
}

}  // namespace
}  // namespace blink
