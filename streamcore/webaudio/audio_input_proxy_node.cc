// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_input_proxy_node.h"

#include "streamcore/webaudio/audio_input_proxy_handler.h"

namespace blink {

AudioInputProxyNode::AudioInputProxyNode(BaseAudioContext& context)
    : AudioNode(context),
      gain_(AudioParam::Create(context, AudioParamHandler::kParamTypeAudioStreamSourceGain, 1.0,
                               AutomationRate::kAudio, AutomationRateMode::kVariable)) {}

AudioInputProxyNode::~AudioInputProxyNode() = default;

// static
std::unique_ptr<AudioInputProxyNode> AudioInputProxyNode::Create(const media::ChannelLayoutConfig& input_layout,
                                                                 const media::ChannelLayoutConfig& output_layout,
                                                                 BaseAudioContext& context) {
  std::unique_ptr<AudioInputProxyNode> node(new AudioInputProxyNode(context));
  node->SetHandler(AudioInputProxyHandler::Create(input_layout, output_layout, *node, node->gain_->Handler()));
  return node;
}

AudioInputProxyHandler& AudioInputProxyNode::GetAudioInputProxyHandler() const {
  return static_cast<AudioInputProxyHandler&>(Handler());
}

void AudioInputProxyNode::SetDelay(base::TimeDelta delay) {
  GetAudioInputProxyHandler().SetDelay(delay);
}

void AudioInputProxyNode::setMixingMatrix(std::vector<std::vector<float>> matrix) {
  GetAudioInputProxyHandler().setMixingMatrix(std::move(matrix));
}

void AudioInputProxyNode::SetAudioErrorCallback(base::OnceCallback<void(std::string)> callback) {
  GetAudioInputProxyHandler().SetAudioErrorCallback(std::move(callback));
}

void AudioInputProxyNode::OnAudioError(const std::string& message) {
  GetAudioInputProxyHandler().OnAudioError(message);
}

}  // namespace blink
