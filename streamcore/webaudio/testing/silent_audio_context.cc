// Copyright Orvo Studio authors.
#include "streamcore/webaudio/testing/silent_audio_context.h"

#include "streamcore/webaudio/realtime_audio_destination_node.h"

namespace blink::testing {

std::unique_ptr<AudioContext> CreateSilentAudioContext() {
  AudioContextOptions options;
  options.sample_rate = 48000;
  options.audible = false;
  std::unique_ptr<AudioContext> context = AudioContext::Create(options);
  context->GetRealtimeAudioDestinationNode()->SetSinkDescriptor(
      WebAudioSinkDescriptor::Silent(),
      media::AudioParameters(media::AudioParameters::AUDIO_PCM_LOW_LATENCY, media::ChannelLayoutConfig::Stereo(),
                             48000, 480));
  return context;
}

}  // namespace blink::testing
