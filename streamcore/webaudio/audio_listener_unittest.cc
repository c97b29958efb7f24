// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_listener.h"

#include <gtest/gtest.h>

#include "base/test/task_environment.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/realtime_audio_destination_node.h"
#include "streamcore/webaudio/testing/manual_render_context.h"
#include "streamcore/webaudio/testing/silent_audio_context.h"

namespace blink {
namespace {

TEST(AudioListenerTest, DefaultsSettersAndDirtyState) {
  base::test::TaskEnvironment task_environment;
  std::unique_ptr<AudioContext> context = testing::CreateSilentAudioContext();
  EXPECT_EQ(context->listener(), nullptr);
  context->Initialize();
  AudioListener* listener = context->listener();
  ASSERT_TRUE(listener);
  EXPECT_EQ(listener->param(AudioListener::kForwardZ)->value(), -1.0f);
  EXPECT_EQ(listener->param(AudioListener::kUpY)->value(), 1.0f);
  EXPECT_EQ(listener->param(AudioListener::kPositionX)->Handler().GetParamName(), "AudioListener.positionX");
  EXPECT_TRUE(listener->IsAudioRate());
  context->Uninitialize();
  // Values set on the main thread: the next refresh sees the listener moved,
  // the one after that does not.
  listener->param(AudioListener::kPositionX)->setValue(3.0f);
  listener->UpdateState();
  EXPECT_TRUE(listener->IsListenerDirty());
  listener->UpdateState();
  EXPECT_FALSE(listener->IsListenerDirty());
}

class AudioListenerRenderTest : public ::testing::Test {
 protected:
  AudioListener& listener() { return *render_.context().listener(); }

  base::test::TaskEnvironment task_environment_;
  testing::ManualRenderContext render_;
};

TEST_F(AudioListenerRenderTest, StaysCleanWhileNothingMoves) {
  EXPECT_EQ(listener().GetPosition(), (Vector3{0, 0, 0}));
  EXPECT_EQ(listener().Orientation(), (Vector3{0, 0, -1}));
  EXPECT_EQ(listener().UpVector(), (Vector3{0, 1, 0}));
  for (int i = 0; i < 3; ++i) {
    render_.RenderQuantum();
    EXPECT_FALSE(listener().IsListenerDirty());
  }
}

TEST_F(AudioListenerRenderTest, ARefreshThatMeetsTheMainThreadMarksItDirty) {
  listener().setPosition(2, 0, 0);
  render_.RenderQuantum();
  EXPECT_TRUE(listener().IsListenerDirty());
  EXPECT_EQ(listener().GetPosition(), (Vector3{2, 0, 0}));
  render_.RenderQuantum();
  EXPECT_FALSE(listener().IsListenerDirty());
  // The main thread holds the lock: the refresh cannot read, so it assumes
  // a move; the next one that can read finds the values unchanged.
  listener().ListenerLock().Acquire();
  render_.RenderQuantum();
  EXPECT_TRUE(listener().IsListenerDirty());
  listener().ListenerLock().Release();
  render_.RenderQuantum();
  EXPECT_FALSE(listener().IsListenerDirty());
}

TEST_F(AudioListenerRenderTest, PerFrameValuesAreComputedOncePerQuantum) {
  render_.RenderQuantum();
  const float* first = listener().GetPositionXValues(128);
  EXPECT_EQ(first[0], 0.0f);
  EXPECT_EQ(listener().GetForwardZValues(128)[127], -1.0f);
  // A second panner asking in the same quantum gets the same values, even
  // though the parameter changed in between.
  listener().param(AudioListener::kPositionX)->setValue(5.0f);
  EXPECT_EQ(listener().GetPositionXValues(128)[0], 0.0f);
  render_.RenderQuantum();
  EXPECT_EQ(listener().GetPositionXValues(128)[0], 5.0f);
  EXPECT_EQ(listener().GetPositionXValues(128)[127], 5.0f);
}

TEST_F(AudioListenerRenderTest, WaitingWithoutAnHrtfLoaderReturnsAtOnce) {
  EXPECT_EQ(listener().HrtfDatabaseLoader(), nullptr);
  EXPECT_FALSE(listener().IsHRTFDatabaseLoaded());
  listener().WaitForHRTFDatabaseLoaderThreadCompletion();
  listener().CreateAndLoadHRTFDatabaseLoader(48000);
  HRTFDatabaseLoader* loader = listener().HrtfDatabaseLoader();
  ASSERT_NE(loader, nullptr);
  listener().CreateAndLoadHRTFDatabaseLoader(48000);  // Kept, not replaced.
  EXPECT_EQ(listener().HrtfDatabaseLoader(), loader);
  listener().WaitForHRTFDatabaseLoaderThreadCompletion();
  EXPECT_TRUE(listener().IsHRTFDatabaseLoaded());
}

}  // namespace
}  // namespace blink
