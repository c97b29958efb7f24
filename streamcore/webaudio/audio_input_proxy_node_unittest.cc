// Copyright Orvo Studio authors.

#include "streamcore/webaudio/audio_input_proxy_node.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/test/task_environment.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/testing/manual_render_context.h"

namespace blink {
namespace {

using testing::ManualRenderContext;
using testing::SampleFeedNode;

constexpr unsigned kQuantum = 128;
constexpr size_t kQuanta = 800;  // 2.13 s: past the longest delay.

float Left(long i) {
  return i < 0 ? 0.0f : 0.001f * static_cast<float>(i % 500 + 1);
}
float Right(long i) {
  return i < 0 ? 0.0f : -0.0005f * static_cast<float>(i % 300 + 1);
}

struct ProxyCase {
  const char* name;
  bool mono_output;
  std::vector<std::vector<float>> matrix;  // Empty: the layouts' default.
  base::TimeDelta delay;
  float gain;
  bool automated_gain;
  // The expected output of channel `c` at frame `i`.
  std::function<float(unsigned c, long i)> expected;
};

TEST(AudioInputProxyNodeTest, ConsumersOfOneSourceEachApplyTheirOwnMatrixDelayAndGain) {
  base::test::TaskEnvironment task_environment;
  ManualRenderContext render;
  std::vector<std::vector<float>> signal(2, std::vector<float>(kQuantum * kQuanta));
  for (size_t i = 0; i < signal[0].size(); ++i) {
    signal[0][i] = Left(static_cast<long>(i));
    signal[1][i] = Right(static_cast<long>(i));
  }
  auto source = SampleFeedNode::Create(render.context(), signal);

  auto stereo = [](long shift, float gain) {
    return [=](unsigned c, long i) { return gain * (c == 0 ? Left(i - shift) : Right(i - shift)); };
  };
  const ProxyCase cases[] = {
      {"mono average", true, {{0.5f, 0.5f}}, base::TimeDelta(), 1, false,
       [](unsigned, long i) { return 0.5f * (Left(i) + Right(i)); }},
      {"swapped channels", false, {{0, 1}, {1, 0}}, base::TimeDelta(), 1, false,
       [](unsigned c, long i) { return c == 0 ? Right(i) : Left(i); }},
      {"250 ms, doubled", false, {}, base::Milliseconds(250), 2, false, stereo(12000, 2)},
      {"3 s acts as 2 s", false, {}, base::Seconds(3), 1, false, stereo(96000, 1)},
      {"silenced", false, {}, base::TimeDelta(), 0, false, stereo(0, 0)},
      {"negative constant gain", false, {}, base::TimeDelta(), -0.5f, false, stereo(0, -0.5f)},
      {"negative automated gain", false, {}, base::TimeDelta(), -0.5f, true, stereo(0, -0.5f)},
  };
  std::vector<std::unique_ptr<AudioInputProxyNode>> proxies;
  for (const ProxyCase& c : cases) {
    auto proxy = AudioInputProxyNode::Create(media::ChannelLayoutConfig::Stereo(),
                                             c.mono_output ? media::ChannelLayoutConfig::Mono()
                                                           : media::ChannelLayoutConfig::Stereo(),
                                             render.context());
    if (!c.matrix.empty()) {
      proxy->setMixingMatrix(c.matrix);
    }
    proxy->SetDelay(c.delay);
    if (c.automated_gain) {
      proxy->gain()->setValueAtTime(c.gain, 0);
      proxy->gain()->linearRampToValueAtTime(c.gain, 1e6);  // Sample-accurate all along.
    } else {
      proxy->gain()->setValue(c.gain);
    }
    source->connect(proxy.get());
    render.Pull(*proxy);
    proxies.push_back(std::move(proxy));
  }

  const uint64_t first_frame = render.context().CurrentSampleFrame();
  for (size_t q = 0; q < kQuanta; ++q) {
    render.RenderQuantum();
    for (size_t p = 0; p < proxies.size(); ++p) {
      const AudioBus& out = *proxies[p]->Handler().Output(0).Bus();
      for (unsigned c = 0; c < out.NumberOfChannels(); ++c) {
        for (unsigned i = 0; i < kQuantum; i += 7) {
          const long frame = static_cast<long>(q * kQuantum + i);
          ASSERT_NEAR(out.Channel(c)->Data()[i], cases[p].expected(c, frame), 1e-6)
              << cases[p].name << ", channel " << c << ", frame " << frame << " (from " << first_frame << ")";
        }
      }
    }
  }
}

TEST(AudioInputProxyNodeTest, AnInputOfAnotherLayoutGivesSilence) {
  base::test::TaskEnvironment task_environment;
  ManualRenderContext render;
  auto mono = SampleFeedNode::Create(render.context(), {std::vector<float>(kQuantum * 4, 0.5f)});
  auto proxy = AudioInputProxyNode::Create(media::ChannelLayoutConfig::Stereo(),
                                           media::ChannelLayoutConfig::Stereo(), render.context());
  proxy->setChannelCountMode(ChannelCountMode::kMax);
  mono->connect(proxy.get());
  render.Pull(*proxy);
  render.RenderQuantum();
  EXPECT_EQ(proxy->Handler().Output(0).Bus()->MaxAbsValue(), 0.0f);
}

}  // namespace
}  // namespace blink
