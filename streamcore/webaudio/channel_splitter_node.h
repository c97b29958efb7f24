// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_CHANNEL_SPLITTER_NODE_H_
#define STREAMCORE_WEBAUDIO_CHANNEL_SPLITTER_NODE_H_

// The graph's channel splitter (6 outputs unless told, 1 to 32).
// Threading: main thread. Ownership: owned by its creator.

#include <memory>

#include "streamcore/webaudio/audio_node.h"

namespace blink {

class ChannelSplitterNode final : public AudioNode {
 public:
  static std::unique_ptr<ChannelSplitterNode> Create(BaseAudioContext& context, unsigned number_of_outputs = 6);

 private:
  explicit ChannelSplitterNode(BaseAudioContext& context) : AudioNode(context) {}
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_CHANNEL_SPLITTER_NODE_H_
