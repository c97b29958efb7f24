// Copyright Orvo Studio authors.
#include "streamcore/webaudio/gain_node.h"

#include "streamcore/webaudio/gain_handler.h"

namespace blink {

GainNode::GainNode(BaseAudioContext& context)
    : AudioNode(context),
      gain_(AudioParam::Create(context, AudioParamHandler::kParamTypeGainGain, 1.0, AutomationRate::kAudio,
                               AutomationRateMode::kVariable)) {
  SetHandler(GainHandler::Create(*this, gain_->Handler()));
}

// static
std::unique_ptr<GainNode> GainNode::Create(BaseAudioContext& context) {
  return std::unique_ptr<GainNode>(new GainNode(context));
}

}  // namespace blink
