// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PASSTHROUGH_NODE_H_
#define STREAMCORE_WEBAUDIO_PASSTHROUGH_NODE_H_

// A pass-through point of a track: the mixer wraps it to have a fixed place
// to connect to. Threading: main thread. Ownership: owned by its creator.

#include <memory>

#include "streamcore/webaudio/audio_node.h"

namespace blink {

class PassthroughNode final : public AudioNode {
 public:
  static std::unique_ptr<PassthroughNode> Create(BaseAudioContext& context);

 private:
  explicit PassthroughNode(BaseAudioContext& context);
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PASSTHROUGH_NODE_H_
