// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_buffer_source_node.h"

#include "streamcore/webaudio/audio_buffer_source_handler.h"

namespace blink {

AudioBufferSourceNode::AudioBufferSourceNode(BaseAudioContext& context)
    : AudioScheduledSourceNode(context),
      playback_rate_(AudioParam::Create(context, AudioParamHandler::kParamTypeAudioBufferSourcePlaybackRate, 1.0,
                                        AutomationRate::kControl, AutomationRateMode::kFixed)),
      detune_(AudioParam::Create(context, AudioParamHandler::kParamTypeAudioBufferSourceDetune, 0.0,
                                 AutomationRate::kControl, AutomationRateMode::kFixed)) {
  SetHandler(AudioBufferSourceHandler::Create(*this, playback_rate_->Handler(), detune_->Handler()));
}

// static
std::unique_ptr<AudioBufferSourceNode> AudioBufferSourceNode::Create(BaseAudioContext& context) {
  return std::unique_ptr<AudioBufferSourceNode>(new AudioBufferSourceNode(context));
}

AudioBufferSourceHandler& AudioBufferSourceNode::GetAudioBufferSourceHandler() const {
  return static_cast<AudioBufferSourceHandler&>(Handler());
}

void AudioBufferSourceNode::setBuffer(scoped_refptr<AudioBuffer> buffer) {
  GetAudioBufferSourceHandler().SetBuffer(buffer.get());
  buffer_ = std::move(buffer);
}

void AudioBufferSourceNode::setLoop(bool loop) {
  GetAudioBufferSourceHandler().SetLoop(loop);
}

void AudioBufferSourceNode::setLoopStart(double loop_start) {
  GetAudioBufferSourceHandler().SetLoopStart(loop_start);
}

void AudioBufferSourceNode::setLoopEnd(double loop_end) {
  GetAudioBufferSourceHandler().SetLoopEnd(loop_end);
}

bool AudioBufferSourceNode::loop() const {
  return GetAudioBufferSourceHandler().loop();
}

double AudioBufferSourceNode::loopStart() const {
  return GetAudioBufferSourceHandler().loop_start();
}

double AudioBufferSourceNode::loopEnd() const {
  return GetAudioBufferSourceHandler().loop_end();
}

void AudioBufferSourceNode::start(double when, double grain_offset) {
  GetAudioBufferSourceHandler().Start(when, grain_offset);
}

void AudioBufferSourceNode::start(double when, double grain_offset, double grain_duration) {
  GetAudioBufferSourceHandler().Start(when, grain_offset, grain_duration);
}

}  // namespace blink
