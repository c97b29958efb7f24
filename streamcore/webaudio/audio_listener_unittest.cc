// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_listener.h"

#include <gtest/gtest.h>

#include "base/test/task_environment.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/realtime_audio_destination_node.h"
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

}  // namespace
}  // namespace blink
