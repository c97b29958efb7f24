// Copyright Orvo Studio authors.

#include "streamcore/webaudio/stereo_panner_node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/test/task_environment.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/platform/audio/stereo_panner.h"
#include "streamcore/webaudio/testing/manual_render_context.h"

namespace blink {
namespace {

using testing::ManualRenderContext;
using testing::SampleFeedNode;

constexpr unsigned kQuantum = 128;
constexpr float kLeft = 0.8f;
constexpr float kRight = -0.3f;

struct PanCase {
  float pan;
  bool stereo;
  float expected_left;
  float expected_right;
};

scoped_refptr<AudioBus> ConstantBus(bool stereo) {
  scoped_refptr<AudioBus> bus = AudioBus::Create(stereo ? 2 : 1, kQuantum);
  for (unsigned c = 0; c < bus->NumberOfChannels(); ++c) {
    std::fill_n(bus->Channel(c)->MutableData(), kQuantum, c == 0 ? kLeft : kRight);
  }
  return bus;
}

TEST(StereoPannerTest, PanLawForMonoAndStereoInputsOnBothPaths) {
  const float cos45 = static_cast<float>(std::cos(M_PI / 4));
  const PanCase cases[] = {
      // Mono: spread over both sides by the equal-power law.
      {-1, false, kLeft, 0},
      {0, false, kLeft * cos45, kLeft * cos45},
      {1, false, 0, kLeft},
      {-7, false, kLeft, 0},  // Clamped to -1.
      {3, false, 0, kLeft},   // Clamped to 1.
      // Stereo: the side the pan points to keeps its channel.
      {-1, true, kLeft + kRight, 0},
      {0, true, kLeft, kRight},
      {1, true, 0, kRight + kLeft},
      {-0.5f, true, kLeft + kRight * cos45, kRight * cos45},
      {0.5f, true, kLeft * cos45, kRight + kLeft * cos45},
      {-7, true, kLeft + kRight, 0},
      {3, true, 0, kRight + kLeft},
  };
  StereoPanner panner(48000);
  for (const PanCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pan " << c.pan << (c.stereo ? " stereo" : " mono"));
    scoped_refptr<AudioBus> input = ConstantBus(c.stereo);
    scoped_refptr<AudioBus> fixed = AudioBus::Create(2, kQuantum);
    scoped_refptr<AudioBus> per_frame = AudioBus::Create(2, kQuantum);
    std::vector<float> pans(kQuantum, c.pan);
    panner.PanToTargetValue(input.get(), fixed.get(), c.pan, kQuantum);
    panner.PanWithSampleAccurateValues(input.get(), per_frame.get(), pans.data(), kQuantum);
    for (AudioBus* out : {fixed.get(), per_frame.get()}) {
      EXPECT_NEAR(out->Channel(0)->Data()[kQuantum - 1], c.expected_left, 1e-6);
      EXPECT_NEAR(out->Channel(1)->Data()[kQuantum - 1], c.expected_right, 1e-6);
    }
  }
}

class StereoPannerNodeTest : public ::testing::Test {
 protected:
  base::test::TaskEnvironment task_environment_;
  ManualRenderContext render_;
};

TEST_F(StereoPannerNodeTest, AudioRateRampChangesGainsEveryFrameControlRateOncePerQuantum) {
  auto source = SampleFeedNode::Create(render_.context(), {std::vector<float>(kQuantum * 4, 1.0f)});
  std::unique_ptr<StereoPannerNode> panner = render_.context().createStereoPanner();
  source->connect(panner.get());
  render_.Pull(*panner);
  const double start = render_.context().currentTime();
  const double quantum_time = kQuantum / 48000.0;
  panner->pan()->setValueAtTime(-1.0f, start);
  panner->pan()->linearRampToValueAtTime(1.0f, start + quantum_time);
  render_.RenderQuantum();
  const AudioBus& out = *panner->Handler().Output(0).Bus();
  ASSERT_EQ(out.NumberOfChannels(), 2u);
  std::vector<float> lefts(out.Channel(0)->Data(), out.Channel(0)->Data() + kQuantum);
  EXPECT_NEAR(lefts.front(), 1.0f, 1e-6);
  for (unsigned i = 1; i < kQuantum; ++i) {
    ASSERT_LT(lefts[i], lefts[i - 1]) << i;  // A new gain every frame.
  }

  panner->pan()->setAutomationRate("k-rate");
  panner->pan()->setValueAtTime(-1.0f, start + quantum_time);
  panner->pan()->linearRampToValueAtTime(1.0f, start + 2 * quantum_time);
  render_.RenderQuantum();
  for (unsigned i = 1; i < kQuantum; ++i) {
    ASSERT_EQ(out.Channel(0)->Data()[i], out.Channel(0)->Data()[0]) << i;
  }
}

TEST_F(StereoPannerNodeTest, SixChannelsAreMixedToStereoAndBypassIgnoresPan) {
  std::vector<std::vector<float>> six(6, std::vector<float>(kQuantum * 2, 0.0f));
  std::fill(six[0].begin(), six[0].end(), 0.5f);  // Left only.
  auto source = SampleFeedNode::Create(render_.context(), six);
  std::unique_ptr<StereoPannerNode> panner = render_.context().createStereoPanner();
  source->connect(panner.get());
  render_.Pull(*panner);
  panner->pan()->setValue(1.0f);
  render_.RenderQuantum();
  const AudioBus& out = *panner->Handler().Output(0).Bus();
  EXPECT_NEAR(out.Channel(0)->Data()[5], 0.0f, 1e-6);
  EXPECT_NEAR(out.Channel(1)->Data()[5], 0.5f, 1e-6);  // Left folded into the right.
  panner->setBypass(true);
  render_.RenderQuantum();
  EXPECT_FLOAT_EQ(out.Channel(0)->Data()[5], 0.5f);
  EXPECT_FLOAT_EQ(out.Channel(1)->Data()[5], 0.0f);
}

TEST_F(StereoPannerNodeTest, UnconnectedInputGivesStereoSilence) {
  std::unique_ptr<StereoPannerNode> panner = render_.context().createStereoPanner();
  render_.Pull(*panner);
  render_.RenderQuantum();
  const AudioBus& out = *panner->Handler().Output(0).Bus();
  ASSERT_EQ(out.NumberOfChannels(), 2u);
  EXPECT_EQ(out.MaxAbsValue(), 0.0f);
}

}  // namespace
}  // namespace blink
