// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_stream_source_node.h"

#include "streamcore/webaudio/audio_stream_source_handler.h"

namespace blink {

AudioStreamSourceNode::AudioStreamSourceNode(BaseAudioContext& context)
    : AudioNode(context),
      gain_(AudioParam::Create(context, AudioParamHandler::kParamTypeAudioStreamSourceGain, 1.0,
                               AutomationRate::kAudio, AutomationRateMode::kVariable)) {}

AudioStreamSourceNode::~AudioStreamSourceNode() = default;

// static
std::unique_ptr<AudioStreamSourceNode> AudioStreamSourceNode::Create(const media::AudioParameters& params,
                                                                     const media::ChannelLayoutConfig& layout,
                                                                     BaseAudioContext& context) {
  std::unique_ptr<AudioStreamSourceNode> node(new AudioStreamSourceNode(context));
  node->SetHandler(AudioStreamSourceHandler::Create(params, layout, *node, node->gain_->Handler()));
  return node;
}

AudioStreamSourceHandler& AudioStreamSourceNode::GetAudioStreamSourceHandler() const {
  return static_cast<AudioStreamSourceHandler&>(Handler());
}

streamcore::CapturedAudioReceiver& AudioStreamSourceNode::GetCapturedAudioReceiver() const {
  return GetAudioStreamSourceHandler();
}

void AudioStreamSourceNode::SetDelay(base::TimeDelta delay) {
  GetAudioStreamSourceHandler().SetDelay(delay);
}

void AudioStreamSourceNode::setMixingMatrix(std::vector<std::vector<float>> matrix) {
  GetAudioStreamSourceHandler().setMixingMatrix(std::move(matrix));
}

void AudioStreamSourceNode::SetAudioErrorCallback(base::OnceCallback<void(std::string)> callback) {
  GetAudioStreamSourceHandler().SetAudioErrorCallback(std::move(callback));
}

}  // namespace blink
