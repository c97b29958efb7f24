// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_PROCESSOR_NODE_H_
#define STREAMCORE_WEBAUDIO_AUDIO_PROCESSOR_NODE_H_

// The mixer's "Voice Clarity" effect: noise suppression at a chosen level,
// then optional voice levelling (see AudioProcessorHandler). No parameters.
// Threading: main thread. Ownership: owned by its creator; the handler is
// shared with the render thread.

#include <memory>

#include "streamcore/webaudio/audio_node.h"

namespace blink {

class AudioProcessorHandler;

class AudioProcessorNode final : public AudioNode {
 public:
  static std::unique_ptr<AudioProcessorNode> Create(BaseAudioContext& context);

  AudioProcessorHandler& GetHandler() const;

 private:
  explicit AudioProcessorNode(BaseAudioContext& context);
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_PROCESSOR_NODE_H_
