// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_param_handler.h"

#include <algorithm>

#include "base/check.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/audio_node_wiring.h"
#include "streamcore/webaudio/platform/audio/audio_bus.h"
#include "streamcore/webaudio/audio_destination_node.h"
#include "streamcore/webaudio/base_audio_context.h"
#include "streamcore/webaudio/deferred_task_handler.h"
#include "streamcore/webaudio/wtf/allocator/partitions.h"

namespace blink {

namespace {
constexpr const char* kParamNames[] = {
    "AudioBufferSource.playbackRate", "AudioBufferSource.detune", "BiquadFilter.frequency", "BiquadFilter.Q",
    "BiquadFilter.gain", "BiquadFilter.detune", "Delay.delayTime", "DynamicsCompressor.threshold",
    "DynamicsCompressor.knee", "DynamicsCompressor.ratio", "DynamicsCompressor.attack", "DynamicsCompressor.release",
    "DynamicsCompressor.outputGain", "Gain.gain", "Oscillator.frequency", "Oscillator.detune", "StereoPanner.pan",
    "Panner.positionX", "Panner.positionY", "Panner.positionZ", "Panner.orientationX", "Panner.orientationY",
    "Panner.orientationZ", "AudioListener.positionX", "AudioListener.positionY", "AudioListener.positionZ",
    "AudioListener.forwardX", "AudioListener.forwardY", "AudioListener.forwardZ", "AudioListener.upX",
    "AudioListener.upY", "AudioListener.upZ", "ConstantSource.offset", "AudioStreamSource.gain",
};
}  // namespace

void* AudioParamHandler::operator new(size_t size) {
  return WTF::Partitions::FastMalloc(size, "blink::AudioParamHandler");
}

void AudioParamHandler::operator delete(void* ptr) {
  WTF::Partitions::FastFree(ptr);
}

AudioParamHandler::AudioParamHandler(BaseAudioContext& context, AudioParamType type, double default_value,
                                     AutomationRate rate, AutomationRateMode rate_mode, float min_value,
                                     float max_value)
    : AudioSummingJunction(&context.GetDeferredTaskHandler()),
      type_(type),
      intrinsic_value_(static_cast<float>(default_value)),
      default_value_(static_cast<float>(default_value)),
      automation_rate_(rate),
      rate_mode_(rate_mode),
      min_value_(min_value),
      max_value_(max_value),
      context_(&context),
      summing_bus_(AudioBus::Create(1, DeferredTaskHandler::RenderQuantumFrames(), /*allocate=*/false)) {
  if (context.destination()) {
    destination_handler_ = &context.destination()->GetAudioDestinationHandler();
  }
}

AudioParamHandler::~AudioParamHandler() {
  AudioNodeWiring::WillBeDestroyed(*this);
}

std::string AudioParamHandler::GetParamName() const {
  CHECK(type_ >= 0 && static_cast<size_t>(type_) < std::size(kParamNames)) << "unknown parameter type";
  return kParamNames[type_];
}

AudioDestinationHandler& AudioParamHandler::DestinationHandler() const {
  CHECK(destination_handler_) << "destination_handler_";
  return *destination_handler_;
}

bool AudioParamHandler::IsAudioThread() const {
  return context_->GetDeferredTaskHandler().IsAudioThread();
}

void AudioParamHandler::SetValue(float value) {
  intrinsic_value_.store(std::clamp(value, min_value_, max_value_), std::memory_order_relaxed);
}

float AudioParamHandler::Value() {
  float v = IntrinsicValue();
  if (IsAudioThread()) {
    auto [has_value, timeline_value] =
        timeline_.ValueForContextTime(DestinationHandler().CurrentSampleFrame(), DestinationHandler().SampleRate(),
                                      v, min_value_, max_value_, DeferredTaskHandler::RenderQuantumFrames());
    if (has_value) {
      v = timeline_value;
    }
  }
  SetValue(v);
  return v;
}

float AudioParamHandler::FinalValue() {
  float value = IntrinsicValue();
  CalculateFinalValues(&value, 1, /*sample_accurate=*/false);
  return value;
}

void AudioParamHandler::CalculateSampleAccurateValues(float* values, unsigned number_of_values) {
  CalculateFinalValues(values, number_of_values, automation_rate_ == AutomationRate::kAudio);
}

bool AudioParamHandler::HasSampleAccurateValues() {
  return timeline_.HasValues(DestinationHandler().CurrentSampleFrame(), DestinationHandler().SampleRate(),
                             DeferredTaskHandler::RenderQuantumFrames()) ||
         NumberOfRenderingConnections() > 0;
}

void AudioParamHandler::CalculateFinalValues(float* values, unsigned number_of_values, bool sample_accurate) {
  const size_t start_frame = DestinationHandler().CurrentSampleFrame();
  const double sample_rate = DestinationHandler().SampleRate();
  if (sample_accurate) {
    const float last = timeline_.ValuesForFrameRange(start_frame, start_frame + number_of_values, IntrinsicValue(),
                                                     values, number_of_values, sample_rate, sample_rate, min_value_,
                                                     max_value_, DeferredTaskHandler::RenderQuantumFrames());
    SetValue(last);
  } else {
    float v = IntrinsicValue();
    auto [has_value, timeline_value] = timeline_.ValueForContextTime(
        start_frame, sample_rate, v, min_value_, max_value_, DeferredTaskHandler::RenderQuantumFrames());
    if (has_value) {
      v = timeline_value;
    }
    std::fill(values, values + number_of_values, v);
    SetValue(v);
  }
  if (!NumberOfRenderingConnections()) {
    return;
  }
  // Audio-rate modulation: every connected output adds into the values, a
  // multichannel one mixed down to the one channel.
  summing_bus_->SetChannelMemory(0, values, sample_accurate ? number_of_values : 1);
  for (unsigned i = 0; i < NumberOfRenderingConnections(); ++i) {
    AudioBus* connection_bus = RenderingOutput(i)->Pull(nullptr, DeferredTaskHandler::RenderQuantumFrames());
    summing_bus_->SumFrom(*connection_bus);
  }
  if (!sample_accurate) {
    std::fill(values + 1, values + number_of_values, values[0]);
  }
}

}  // namespace blink
