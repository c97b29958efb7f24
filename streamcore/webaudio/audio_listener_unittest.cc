// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_listener.h"

#include <gtest/gtest.h>

#include "base/test/task_environment.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/realtime_audio_destination_node.h"

namespace blink {
namespace {

TEST(AudioListenerTest, DefaultsSettersAndDirtyState) {
  base::test::TaskEnvironment task_environment;
  AudioContextOptions options;
  options.sample_rate = 48000;
  options.audible = false;
  std::unique_ptr<AudioContext> context = AudioContext::Create(options);
  context->GetRealtimeAudioDestinationNode()->SetSinkDescriptor(
      WebAudioSinkDescriptor::Silent(),
      media::AudioParameters(media::AudioParameters::AUDIO_PCM_LOW_LATENCY, media::ChannelLayoutConfig::Stereo(),
                             48000, 480));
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
