// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_input_proxy_handler.h"

#include <algorithm>

#include "base/trace_event/trace_event.h"
#include "streamcore/webaudio/audio_node_input.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/input_gain.h"

namespace blink {
namespace {

constexpr unsigned kQuantumFrames = 128;

// Points `wrapper` at `bus`'s channels (marking them not silent).
void Wrap(AudioBus& bus, media::AudioBus& wrapper, uint32_t frames) {
  for (unsigned c = 0; c < bus.NumberOfChannels(); ++c) {
    wrapper.SetChannelData(static_cast<int>(c), bus.Channel(c)->MutableData());
  }
  wrapper.set_frames(static_cast<int>(frames));
}

}  // namespace

AudioInputProxyHandler::AudioInputProxyHandler(const media::ChannelLayoutConfig& input_layout,
                                               const media::ChannelLayoutConfig& output_layout,
                                               AudioNode& node,
                                               AudioParamHandler& gain)
    : AudioHandler(kNodeTypeAudioInputProxy, node),
      input_layout_(input_layout),
      output_layout_(output_layout),
      gain_(&gain),
      gain_values_(kQuantumFrames),
      input_wrapper_(media::AudioBus::CreateWrapper(input_layout.channels())),
      output_wrapper_(media::AudioBus::CreateWrapper(output_layout.channels())),
      mixer_(input_layout, output_layout) {
  AddInput();
  AddOutput(static_cast<unsigned>(output_layout.channels()));
  Initialize();
}

// static
scoped_refptr<AudioInputProxyHandler> AudioInputProxyHandler::Create(const media::ChannelLayoutConfig& input_layout,
                                                                     const media::ChannelLayoutConfig& output_layout,
                                                                     AudioNode& node,
                                                                     AudioParamHandler& gain) {
  return base::WrapRefCounted(new AudioInputProxyHandler(input_layout, output_layout, node, gain));
}

void AudioInputProxyHandler::Process(uint32_t number_of_frames) {
  TRACE_EVENT2("disabled-by-default-webaudio.audionode", "AudioInputProxyHandler::Process", "this",
               reinterpret_cast<uintptr_t>(this), "number_of_frames", number_of_frames);
  AudioBus* output = Output(0).Bus();
  AudioBus* input = Input(0).Bus();
  if (!IsInitialized() || input->NumberOfChannels() != static_cast<unsigned>(input_layout_.channels()) ||
      output->NumberOfChannels() != static_cast<unsigned>(output_layout_.channels())) {
    output->Zero();
    return;
  }
  Wrap(*input, *input_wrapper_, number_of_frames);
  Wrap(*output, *output_wrapper_, number_of_frames);
  {
    std::lock_guard<std::mutex> locked(mixer_lock_);
    mixer_.Transform(input_wrapper_.get(), output_wrapper_.get(), 1.0f);
  }
  delay_.Process(*output_wrapper_, base::Microseconds(delay_us_.load(std::memory_order_relaxed)),
                 static_cast<float>(ContextSampleRate()));
  ApplyInputGain(*gain_, *output, number_of_frames, gain_values_.Data());
}

void AudioInputProxyHandler::ProcessOnlyAudioParams(uint32_t number_of_frames) {
  float scratch[kQuantumFrames];
  gain_->CalculateSampleAccurateValues(scratch, std::min<uint32_t>(number_of_frames, kQuantumFrames));
}

void AudioInputProxyHandler::setMixingMatrix(std::vector<std::vector<float>> matrix) {
  std::lock_guard<std::mutex> locked(mixer_lock_);
  mixer_.setMatrix(std::move(matrix));
}

}  // namespace blink
