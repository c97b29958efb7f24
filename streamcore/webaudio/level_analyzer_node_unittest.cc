// Copyright Orvo Studio authors.

#include "streamcore/webaudio/level_analyzer_node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/test/task_environment.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/testing/manual_render_context.h"

namespace blink {
namespace {

using streamcore::ChannelLevels;
using streamcore::LoudnessInfo;
using testing::ManualRenderContext;
using testing::SampleFeedNode;

constexpr unsigned kQuantum = 128;
// 11.8 dB/s over one 2666 µs quantum.
constexpr double kFallPerQuantum = 11.8 * 0.002666;

std::vector<float> Square(float amplitude, unsigned quanta) {
  std::vector<float> square(kQuantum * quanta);
  for (size_t i = 0; i < square.size(); ++i) {
    square[i] = (i / 24) % 2 ? -amplitude : amplitude;
  }
  return square;
}

void Append(std::vector<float>& to, const std::vector<float>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

class LevelAnalyzerNodeTest : public ::testing::Test {
 protected:
  // Renders the analyzer fed by `left` and `right`; returns the record after
  // every quantum.
  std::vector<LoudnessInfo> Run(std::vector<float> left, std::vector<float> right) {
    auto source = SampleFeedNode::Create(render_.context(), {left, right});
    analyzer_ = render_.context().createLevelAnalyzer();
    source->connect(analyzer_.get());
    render_.Pull(*analyzer_);
    std::vector<LoudnessInfo> records;
    for (size_t q = 0; q * kQuantum < left.size(); ++q) {
      render_.RenderQuantum();
      records.push_back(analyzer_->GetCurrentLoudnessInfo());
    }
    return records;
  }

  base::test::TaskEnvironment task_environment_;
  ManualRenderContext render_;
  std::unique_ptr<LevelAnalyzerNode> analyzer_;
};

void ExpectLevels(const ChannelLevels& levels, double maximum, double window_peak, double meter,
                  double window_meter_peak) {
  EXPECT_NEAR(levels.maximum_level, maximum, 1e-3);
  EXPECT_NEAR(levels.window_peak, window_peak, 1e-3);
  EXPECT_NEAR(levels.meter_level, meter, 1e-3);
  EXPECT_NEAR(levels.window_meter_peak, window_meter_peak, 1e-3);
}

TEST_F(LevelAnalyzerNodeTest, LevelsAndFallOffOfASquareWave) {
  // Full scale on the left, 0.001 (below the -60 dB floor) on the right,
  // then 300 quanta of silence: past the window restart at quantum 226.
  std::vector<float> left = Square(1.0f, 2);
  std::vector<float> right = Square(0.001f, 2);
  Append(left, std::vector<float>(kQuantum * 300, 0.0f));
  Append(right, std::vector<float>(kQuantum * 300, 0.0f));
  const std::vector<LoudnessInfo> records = Run(left, right);

  SCOPED_TRACE("after the square wave");
  ExpectLevels(records[1].left, 0, 0, 0, 0);
  ExpectLevels(records[1].right, -60, -60, -60, -60);
  // From the first silent quantum on the meter falls 0.0315 dB a quantum.
  for (size_t q = 4; q < 200; ++q) {
    ASSERT_NEAR(records[q].left.meter_level, records[q - 1].left.meter_level - kFallPerQuantum, 1e-4) << q;
    ASSERT_EQ(records[q].left.window_peak, 0.0f) << q;
  }
  // The window restarts at quantum 226 (602.5 ms): its peaks drop to the
  // meter level, while the maximum stays.
  const LoudnessInfo& late = records.back();
  EXPECT_EQ(late.left.maximum_level, 0.0f);
  EXPECT_EQ(late.left.window_peak, -60.0f);
  EXPECT_NEAR(late.left.window_meter_peak, late.left.meter_level, 2 * kFallPerQuantum * 80);
  EXPECT_LT(late.left.window_meter_peak, -5.0f);
  EXPECT_GT(late.time_stamp, records.front().time_stamp);
}

TEST_F(LevelAnalyzerNodeTest, MaxPeakFollowsWindowPeaksUntilReset) {
  std::vector<float> signal = Square(0.5f, 2);
  Append(signal, Square(1.0f, 2));
  auto source = SampleFeedNode::Create(render_.context(), {signal, signal});
  analyzer_ = render_.context().createLevelAnalyzer();
  source->connect(analyzer_.get());
  render_.Pull(*analyzer_);
  EXPECT_EQ(analyzer_->GetMaxPeak(), -60);
  render_.RenderQuantum();
  EXPECT_NEAR(analyzer_->GetMaxPeak(), -6.02, 0.005);
  render_.RenderQuantum();
  render_.RenderQuantum();
  EXPECT_NEAR(analyzer_->GetMaxPeak(), 0, 1e-6);
  analyzer_->ResetMaxPeak();
  EXPECT_EQ(analyzer_->GetMaxPeak(), -60);
}

TEST(LevelAnalyzerTest, MinusSixDbAndTheFloor) {
  const media::AudioParameters params(media::AudioParameters::AUDIO_PCM_LOW_LATENCY,
                                      media::ChannelLayoutConfig::Stereo(), 48000, 128);
  std::unique_ptr<streamcore::AudioLevelAnalyzer> analyzer = streamcore::AudioLevelAnalyzer::Create(params);
  std::unique_ptr<media::AudioBus> bus = media::AudioBus::Create(2, 128);
  std::fill_n(bus->channel(0), 128, 0.5f);
  std::fill_n(bus->channel(1), 128, 0.0f);
  const LoudnessInfo info = analyzer->ProcessFrames(bus.get());
  EXPECT_NEAR(info.left.window_peak, -6.02, 0.005);
  EXPECT_EQ(info.right.window_peak, -60.0f);
}

TEST(LevelAnalyzerNodeBeforeStartTest, ReadsTheInitialRecordUntilTheDestinationStarts) {
  base::test::TaskEnvironment task_environment;
  AudioContextOptions options;
  options.sample_rate = 48000;
  options.audible = false;
  std::unique_ptr<AudioContext> context = AudioContext::Create(options);
  std::unique_ptr<LevelAnalyzerNode> analyzer = context->createLevelAnalyzer();
  EXPECT_FALSE(analyzer->Handler().IsInitialized());
  const LoudnessInfo info = analyzer->GetCurrentLoudnessInfo();
  ExpectLevels(info.left, 0, -60, -60, -60);
  ExpectLevels(info.right, 0, -60, -60, -60);
  EXPECT_TRUE(info.time_stamp.is_null());
}

}  // namespace
}  // namespace blink
