// Copyright Orvo Studio authors.

#include "streamcore/webaudio/convolver_node.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/test/task_environment.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/testing/manual_render_context.h"

namespace blink {
namespace {

TEST(ConvolverNodeTest, PassesItsInputThroughAndKeepsNormalize) {
  base::test::TaskEnvironment task_environment;
  testing::ManualRenderContext render;
  std::vector<std::vector<float>> signal(2, std::vector<float>(128));
  for (size_t i = 0; i < 128; ++i) {
    signal[0][i] = 0.01f * static_cast<float>(i);
    signal[1][i] = -0.02f * static_cast<float>(i);
  }
  auto source = testing::SampleFeedNode::Create(render.context(), signal);
  std::unique_ptr<ConvolverNode> convolver = render.context().createConvolver();
  EXPECT_TRUE(convolver->normalize());
  convolver->setNormalize(false);
  EXPECT_FALSE(convolver->normalize());
  source->connect(convolver.get());
  render.Pull(*convolver);
  render.RenderQuantum();
  const AudioBus& out = *convolver->Handler().Output(0).Bus();
  for (unsigned c = 0; c < 2; ++c) {
    for (size_t i = 0; i < 128; ++i) {
      ASSERT_EQ(out.Channel(c)->Data()[i], signal[c][i]);
    }
  }
}

}  // namespace
}  // namespace blink
