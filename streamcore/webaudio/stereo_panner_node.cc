// Copyright Orvo Studio authors.
#include "streamcore/webaudio/stereo_panner_node.h"

#include "streamcore/webaudio/stereo_panner_handler.h"

namespace blink {

StereoPannerNode::StereoPannerNode(BaseAudioContext& context)
    : AudioNode(context),
      pan_(AudioParam::Create(context, AudioParamHandler::kParamTypeStereoPannerPan, 0.0, AutomationRate::kAudio,
                              AutomationRateMode::kVariable, -1.0f, 1.0f)) {
  SetHandler(StereoPannerHandler::Create(*this, pan_->Handler()));
}

// static
std::unique_ptr<StereoPannerNode> StereoPannerNode::Create(BaseAudioContext& context) {
  return std::unique_ptr<StereoPannerNode>(new StereoPannerNode(context));
}

}  // namespace blink
