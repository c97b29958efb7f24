// Copyright Orvo Studio authors.
#include "streamcore/webaudio/realtime_audio_destination_node.h"

#include "streamcore/webaudio/audio_context.h"

namespace blink {

RealtimeAudioDestinationNode::RealtimeAudioDestinationNode(AudioContext& context) : AudioDestinationNode(context) {}

// static
std::unique_ptr<RealtimeAudioDestinationNode> RealtimeAudioDestinationNode::Create(
    AudioContext& context,
    const WebAudioSinkDescriptor& sink_descriptor,
    const WebAudioLatencyHint& latency_hint,
    std::optional<float> sample_rate) {
  std::unique_ptr<RealtimeAudioDestinationNode> node(new RealtimeAudioDestinationNode(context));
  node->SetHandler(RealtimeAudioDestinationHandler::Create(*node, sink_descriptor, latency_hint, sample_rate));
  return node;
}

}  // namespace blink
