// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_CHANNEL_MERGER_NODE_H_
#define STREAMCORE_WEBAUDIO_CHANNEL_MERGER_NODE_H_

// The graph's channel merger (6 inputs unless told, 1 to 32).
// Threading: main thread. Ownership: owned by its creator.

#include <memory>

#include "streamcore/webaudio/audio_node.h"

namespace blink {

class ChannelMergerNode final : public AudioNode {
 public:
  static std::unique_ptr<ChannelMergerNode> Create(BaseAudioContext& context, unsigned number_of_inputs = 6);

 private:
  explicit ChannelMergerNode(BaseAudioContext& context) : AudioNode(context) {}
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_CHANNEL_MERGER_NODE_H_
