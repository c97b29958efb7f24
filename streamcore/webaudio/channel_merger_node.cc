// Copyright Orvo Studio authors.
#include "streamcore/webaudio/channel_merger_node.h"

#include "streamcore/webaudio/channel_merger_handler.h"

namespace blink {

// static
std::unique_ptr<ChannelMergerNode> ChannelMergerNode::Create(BaseAudioContext& context, unsigned number_of_inputs) {
  std::unique_ptr<ChannelMergerNode> node(new ChannelMergerNode(context));
  node->SetHandler(ChannelMergerHandler::Create(*node, number_of_inputs));
  return node;
}

}  // namespace blink
