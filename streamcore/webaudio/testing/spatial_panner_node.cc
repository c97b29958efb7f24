// Copyright Orvo Studio authors.
#include "streamcore/webaudio/testing/spatial_panner_node.h"

namespace blink::testing {

namespace {
scoped_refptr<AudioParam> MakeParam(BaseAudioContext& context, AudioParamHandler::AudioParamType type, double value) {
  return AudioParam::Create(context, type, value, AutomationRate::kAudio, AutomationRateMode::kVariable);
}
}  // namespace

SpatialPannerNode::SpatialPannerNode(BaseAudioContext& context)
    : AudioNode(context),
      position_x_(MakeParam(context, AudioParamHandler::kParamTypePannerPositionX, 0)),
      position_y_(MakeParam(context, AudioParamHandler::kParamTypePannerPositionY, 0)),
      position_z_(MakeParam(context, AudioParamHandler::kParamTypePannerPositionZ, 0)),
      orientation_x_(MakeParam(context, AudioParamHandler::kParamTypePannerOrientationX, 1)),
      orientation_y_(MakeParam(context, AudioParamHandler::kParamTypePannerOrientationY, 0)),
      orientation_z_(MakeParam(context, AudioParamHandler::kParamTypePannerOrientationZ, 0)) {
  SetHandler(PannerHandler::Create(*this, position_x_->Handler(), position_y_->Handler(), position_z_->Handler(),
                                   orientation_x_->Handler(), orientation_y_->Handler(), orientation_z_->Handler()));
}

// static
std::unique_ptr<SpatialPannerNode> SpatialPannerNode::Create(BaseAudioContext& context) {
  return std::unique_ptr<SpatialPannerNode>(new SpatialPannerNode(context));
}

}  // namespace blink::testing
