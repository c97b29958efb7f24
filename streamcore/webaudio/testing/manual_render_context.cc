// Copyright Orvo Studio authors.
#include "streamcore/webaudio/testing/manual_render_context.h"

#include <chrono>
#include <thread>

#include "streamcore/webaudio/realtime_audio_destination_node.h"

namespace blink::testing {

ManualRenderContext::ManualRenderContext(float sample_rate) : bus_(AudioBus::Create(2, 128)) {
  AudioContextOptions options;
  options.sample_rate = sample_rate;
  options.audible = false;
  context_ = AudioContext::Create(options);
  const int rate = static_cast<int>(sample_rate);
  context_->GetRealtimeAudioDestinationNode()->SetSinkDescriptor(
      WebAudioSinkDescriptor::Silent(),
      media::AudioParameters(media::AudioParameters::AUDIO_PCM_LOW_LATENCY, media::ChannelLayoutConfig::Stereo(),
                             rate, rate / 100));
  // Never falls quiet, so each quantum the clock renders shows in its list.
  heartbeat_ = RecordingNode::Create(*context_, 1, /*tail_time=*/1e9);
  heartbeat_->connect(context_->destination());
  context_->Initialize();
  context_->GetRealtimeAudioDestinationNode()->GetOwnHandler().Pause();
  // The clock stops asynchronously: wait until it has rendered nothing for
  // several of its 10 ms periods before this thread takes over.
  size_t seen = 0;
  int quiet_periods = 0;
  while (quiet_periods < 5) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const size_t now = heartbeat_->recording_handler().processed_frames().size();
    quiet_periods = now == seen ? quiet_periods + 1 : 0;
    seen = now;
  }
}

ManualRenderContext::~ManualRenderContext() {
  context_->Uninitialize();
}

const AudioBus& ManualRenderContext::RenderQuantum() {
  context_->GetRealtimeAudioDestinationNode()->GetOwnHandler().Render(bus_.get(), 128, {}, {}, base::TimeDelta(),
                                                                        {});
  return *bus_;
}

void ManualRenderContext::Pull(AudioNode& node) {
  node.connect(context_->destination());
}

}  // namespace blink::testing
