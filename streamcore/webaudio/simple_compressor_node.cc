// Copyright Orvo Studio authors.
#include "streamcore/webaudio/simple_compressor_node.h"

#include "streamcore/webaudio/simple_compressor_handler.h"

namespace blink {
namespace {

scoped_refptr<AudioParam> ControlParam(BaseAudioContext& context, AudioParamHandler::AudioParamType type,
                                       double default_value, float min_value, float max_value) {
  return AudioParam::Create(context, type, default_value, AutomationRate::kControl, AutomationRateMode::kFixed,
                            min_value, max_value);
}

}  // namespace

SimpleCompressorNode::SimpleCompressorNode(BaseAudioContext& context)
    : AudioNode(context),
      threshold_(ControlParam(context, AudioParamHandler::kParamTypeDynamicsCompressorThreshold, -24, -100, 0)),
      knee_(ControlParam(context, AudioParamHandler::kParamTypeDynamicsCompressorKnee, 0, 0, 40)),
      ratio_(ControlParam(context, AudioParamHandler::kParamTypeDynamicsCompressorRatio, 12, 1, 32)),
      attack_(ControlParam(context, AudioParamHandler::kParamTypeDynamicsCompressorAttack, 0.003, 0, 0.5)),
      release_(ControlParam(context, AudioParamHandler::kParamTypeDynamicsCompressorRelease, 0.25, 0, 1)),
      output_gain_(ControlParam(context, AudioParamHandler::kParamTypeDynamicsCompressorOutputGain, 0, -32, 32)) {
  SetHandler(SimpleCompressorHandler::Create(*this, threshold_->Handler(), knee_->Handler(), ratio_->Handler(),
                                             attack_->Handler(), release_->Handler(), output_gain_->Handler()));
}

// static
std::unique_ptr<SimpleCompressorNode> SimpleCompressorNode::Create(BaseAudioContext& context) {
  return std::unique_ptr<SimpleCompressorNode>(new SimpleCompressorNode(context));
}

float SimpleCompressorNode::reduction() const {
  return GetSimpleCompressorHandler().reduction();
}

void SimpleCompressorNode::RequestReset() {
  GetSimpleCompressorHandler().RequestReset();
}

SimpleCompressorHandler& SimpleCompressorNode::GetSimpleCompressorHandler() const {
  return static_cast<SimpleCompressorHandler&>(Handler());
}

}  // namespace blink
