// Copyright Orvo Studio authors.
#include "streamcore/webaudio/passthrough_node.h"

#include "streamcore/webaudio/passthrough_handler.h"

namespace blink {

PassthroughNode::PassthroughNode(BaseAudioContext& context) : AudioNode(context) {
  SetHandler(PassthroughHandler::Create(*this));
}

// static
std::unique_ptr<PassthroughNode> PassthroughNode::Create(BaseAudioContext& context) {
  return std::unique_ptr<PassthroughNode>(new PassthroughNode(context));
}

}  // namespace blink
