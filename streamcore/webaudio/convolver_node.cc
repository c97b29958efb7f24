// Copyright Orvo Studio authors.
#include "streamcore/webaudio/convolver_node.h"

#include "streamcore/webaudio/convolver_handler.h"

namespace blink {

// static
std::unique_ptr<ConvolverNode> ConvolverNode::Create(BaseAudioContext& context) {
  std::unique_ptr<ConvolverNode> node(new ConvolverNode(context));
  node->SetHandler(ConvolverHandler::Create(*node));
  return node;
}

ConvolverHandler& ConvolverNode::GetConvolverHandler() const {
  return static_cast<ConvolverHandler&>(Handler());
}

bool ConvolverNode::normalize() const {
  return GetConvolverHandler().normalize();
}

void ConvolverNode::setNormalize(bool normalize) {
  GetConvolverHandler().set_normalize(normalize);
}

}  // namespace blink
