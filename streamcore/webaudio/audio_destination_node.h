// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_DESTINATION_NODE_H_
#define STREAMCORE_WEBAUDIO_AUDIO_DESTINATION_NODE_H_

// The sink node of a context's graph.

#include "streamcore/webaudio/audio_destination_handler.h"
#include "streamcore/webaudio/audio_node.h"

namespace blink {

class AudioDestinationNode : public AudioNode {
 public:
  AudioDestinationHandler& GetAudioDestinationHandler() const {
    return static_cast<AudioDestinationHandler&>(Handler());
  }
  unsigned maxChannelCount() const { return GetAudioDestinationHandler().MaxChannelCount(); }

 protected:
  explicit AudioDestinationNode(BaseAudioContext& context) : AudioNode(context) {}
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_DESTINATION_NODE_H_
