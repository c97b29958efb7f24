// Copyright Orvo Studio authors.
#include "streamcore/webaudio/channel_splitter_node.h"

#include "streamcore/webaudio/channel_splitter_handler.h"

namespace blink {

// static
std::unique_ptr<ChannelSplitterNode> ChannelSplitterNode::Create(BaseAudioContext& context, unsigned number_of_outputs) {
  std::unique_ptr<ChannelSplitterNode> node(new ChannelSplitterNode(context));
  node->SetHandler(ChannelSplitterHandler::Create(*node, number_of_outputs));
  return node;
}

}  // namespace blink
