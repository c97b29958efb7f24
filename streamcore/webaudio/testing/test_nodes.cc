// Copyright Orvo Studio authors.
#include "streamcore/webaudio/testing/test_nodes.h"

#include <algorithm>

#include "streamcore/webaudio/audio_node_input.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/base_audio_context.h"

namespace blink::testing {

RecordingHandler::RecordingHandler(AudioNode& node, unsigned inputs, double tail_time)
    : AudioHandler(kNodeTypePassthrough, node), tail_time_(tail_time) {
  for (unsigned i = 0; i < inputs; ++i) {
    AddInput();
  }
  AddOutput(2);
  Initialize();
}

void RecordingHandler::Process(uint32_t) {
  const uint64_t frame = Context() ? Context()->CurrentSampleFrame() : 0;
  QuantumHook hook;
  {
    std::lock_guard<std::mutex> locked(lock_);
    processed_frames_.push_back(frame);
    hook = hook_;
  }
  AudioBus* out = Output(0).Bus();
  out->Zero();
  for (unsigned i = 0; i < NumberOfInputs(); ++i) {
    out->SumFrom(*Input(i).Bus());
  }
  if (hook) {
    hook(frame / 128);
  }
}

void RecordingHandler::set_hook(QuantumHook hook) {
  std::lock_guard<std::mutex> locked(lock_);
  hook_ = std::move(hook);
}

std::vector<uint64_t> RecordingHandler::processed_frames() const {
  std::lock_guard<std::mutex> locked(lock_);
  return processed_frames_;
}

// static
std::unique_ptr<RecordingNode> RecordingNode::Create(BaseAudioContext& context, unsigned inputs,
                                                     double tail_time) {
  std::unique_ptr<RecordingNode> node(new RecordingNode(context));
  node->SetHandler(base::WrapRefCounted(new RecordingHandler(*node, inputs, tail_time)));
  return node;
}

ConstantBurstHandler::ConstantBurstHandler(AudioNode& node, float value, uint64_t audible_quanta)
    : AudioHandler(kNodeTypeConstantSource, node), value_(value), audible_quanta_(audible_quanta) {
  AddOutput(2);
  Initialize();
}

void ConstantBurstHandler::Process(uint32_t frames_to_process) {
  AudioBus* out = Output(0).Bus();
  if (processed_++ < audible_quanta_) {
    for (unsigned c = 0; c < out->NumberOfChannels(); ++c) {
      float* d = out->Channel(c)->MutableData();
      for (uint32_t i = 0; i < frames_to_process; ++i) {
        d[i] = value_;
      }
    }
  } else {
    out->Zero();
  }
}

// static
std::unique_ptr<ConstantBurstNode> ConstantBurstNode::Create(BaseAudioContext& context, float value,
                                                             uint64_t audible_quanta) {
  std::unique_ptr<ConstantBurstNode> node(new ConstantBurstNode(context));
  node->SetHandler(base::WrapRefCounted(new ConstantBurstHandler(*node, value, audible_quanta)));
  return node;
}

ParamReaderHandler::ParamReaderHandler(AudioNode& node, scoped_refptr<AudioParamHandler> param)
    : AudioHandler(kNodeTypeGain, node), param_(std::move(param)) {
  AddInput();
  AddOutput(1);
  Initialize();
}

void ParamReaderHandler::Process(uint32_t frames_to_process) {
  float values[128];
  if (param_->HasSampleAccurateValues()) {
    param_->CalculateSampleAccurateValues(values, frames_to_process);
  } else {
    values[0] = param_->Value();
  }
  std::lock_guard<std::mutex> locked(lock_);
  first_values_.push_back(values[0]);
}

std::vector<float> ParamReaderHandler::first_values() const {
  std::lock_guard<std::mutex> locked(lock_);
  return first_values_;
}

// static
std::unique_ptr<ParamReaderNode> ParamReaderNode::Create(BaseAudioContext& context, double default_value) {
  std::unique_ptr<ParamReaderNode> node(new ParamReaderNode(context));
  node->param_ = AudioParam::Create(context, AudioParamHandler::kParamTypeGainGain, default_value,
                                    AutomationRate::kAudio, AutomationRateMode::kVariable);
  node->SetHandler(base::WrapRefCounted(new ParamReaderHandler(*node, &node->param_->Handler())));
  return node;
}

SampleFeedHandler::SampleFeedHandler(AudioNode& node, std::vector<std::vector<float>> channels)
    : AudioHandler(kNodeTypeAudioBufferSource, node), channels_(std::move(channels)) {
  AddOutput(static_cast<unsigned>(channels_.size()));
  Initialize();
}

void SampleFeedHandler::Process(uint32_t frames_to_process) {
  AudioBus* out = Output(0).Bus();
  out->Zero();
  const size_t length = channels_.empty() ? 0 : channels_[0].size();
  const size_t available = position_ < length ? std::min<size_t>(length - position_, frames_to_process) : 0;
  if (available > 0) {
    for (unsigned c = 0; c < out->NumberOfChannels() && c < channels_.size(); ++c) {
      std::copy_n(channels_[c].data() + position_, available, out->Channel(c)->MutableData());
    }
  }
  position_ += frames_to_process;
}

// static
std::unique_ptr<SampleFeedNode> SampleFeedNode::Create(BaseAudioContext& context,
                                                       std::vector<std::vector<float>> channels) {
  std::unique_ptr<SampleFeedNode> node(new SampleFeedNode(context));
  node->SetHandler(base::WrapRefCounted(new SampleFeedHandler(*node, std::move(channels))));
  return node;
}

}  // namespace blink::testing
