// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_REALTIME_AUDIO_DESTINATION_NODE_H_
#define STREAMCORE_WEBAUDIO_REALTIME_AUDIO_DESTINATION_NODE_H_

// The destination node of a realtime context; the mixer chooses the output
// device through SetSinkDescriptor. Main thread.

#include <memory>
#include <optional>

#include "streamcore/webaudio/audio_destination_node.h"
#include "streamcore/webaudio/realtime_audio_destination_handler.h"

namespace blink {

class AudioContext;

class RealtimeAudioDestinationNode final : public AudioDestinationNode {
 public:
  static std::unique_ptr<RealtimeAudioDestinationNode> Create(AudioContext& context,
                                                              const WebAudioSinkDescriptor& sink_descriptor,
                                                              const WebAudioLatencyHint& latency_hint,
                                                              std::optional<float> sample_rate);

  RealtimeAudioDestinationHandler& GetOwnHandler() const {
    return static_cast<RealtimeAudioDestinationHandler&>(Handler());
  }
  void SetSinkDescriptor(const WebAudioSinkDescriptor& sink_descriptor, const media::AudioParameters& params) {
    GetOwnHandler().SetSinkDescriptor(sink_descriptor, params);
  }
  const media::AudioParameters& GetOuputParams() const { return GetOwnHandler().GetOuputParams(); }

 private:
  explicit RealtimeAudioDestinationNode(AudioContext& context);
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_REALTIME_AUDIO_DESTINATION_NODE_H_
