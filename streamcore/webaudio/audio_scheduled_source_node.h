// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_SCHEDULED_SOURCE_NODE_H_
#define STREAMCORE_WEBAUDIO_AUDIO_SCHEDULED_SOURCE_NODE_H_

// A source node started and stopped at context times.
// Threading: main thread. Ownership: owned by its creator.

#include "streamcore/webaudio/audio_node.h"
#include "streamcore/webaudio/audio_scheduled_source_handler.h"

namespace blink {

class AudioScheduledSourceNode : public AudioNode {
 public:
  void start() { start(0); }
  void start(double when) { GetAudioScheduledSourceHandler().Start(when); }
  void stop() { stop(0); }
  void stop(double when) { GetAudioScheduledSourceHandler().Stop(when); }
  AudioScheduledSourceHandler& GetAudioScheduledSourceHandler() const {
    return static_cast<AudioScheduledSourceHandler&>(Handler());
  }

 protected:
  explicit AudioScheduledSourceNode(BaseAudioContext& context) : AudioNode(context) {}
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_SCHEDULED_SOURCE_NODE_H_
