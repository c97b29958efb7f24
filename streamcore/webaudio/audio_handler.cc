// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_handler.h"

#include <fmt/format.h>

#include "base/check.h"
#include "base/logging.h"
#include "streamcore/webaudio/audio_node.h"
#include "streamcore/webaudio/audio_node_input.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/base_audio_context.h"
#include "streamcore/webaudio/deferred_task_handler.h"
#include "streamcore/webaudio/wtf/allocator/partitions.h"

namespace blink {

namespace {
constexpr const char* kNodeTypeNames[] = {
    nullptr,
    "AudioDestinationNode",
    "OscillatorNode",
    "AudioBufferSourceNode",
    "MediaElementAudioSourceNode",
    "MediaStreamAudioDestinationNode",
    "MediaStreamAudioSourceNode",
    "ScriptProcessorNode",
    "BiquadFilterNode",
    "PannerNode",
    "StereoPannerNode",
    "ConvolverNode",
    "DelayNode",
    "GainNode",
    "ChannelSplitterNode",
    "ChannelMergerNode",
    "AnalyserNode",
    "DynamicsCompressorNode",
    "SimpleCompressorNode",
    "WaveShaperNode",
    "IIRFilterNode",
    "ConstantSourceNode",
    "AudioStreamSource",
    "AudioInputProxy",
    "AudioInterceptor",
    "Passthrough",
    "LevelAnalyzer",
    "WebRTCAudioProcessor",
    "VstPlugin",
};
static_assert(std::size(kNodeTypeNames) == AudioHandler::kNodeTypeEnd);
}  // namespace

void* AudioHandler::operator new(size_t size) {
  return WTF::Partitions::FastMalloc(size, "blink::AudioHandler");
}

void AudioHandler::operator delete(void* ptr) {
  WTF::Partitions::FastFree(ptr);
}

AudioHandler::AudioHandler(NodeType node_type, AudioNode& node)
    : node_type_(node_type),
      node_(&node),
      context_(node.context()),
      deferred_task_handler_(&node.context()->GetDeferredTaskHandler()) {}

scoped_refptr<DeferredTaskHandler> AudioHandler::GetDeferredTaskHandlerRef() const {
  return deferred_task_handler_;
}

AudioHandler::~AudioHandler() {
  // Outputs first: they may still point at inputs of other handlers.
  outputs_.clear();
  inputs_.clear();
}

// static
const char* AudioHandler::NodeTypeName(NodeType type) {
  CHECK(type > kNodeTypeUnknown && type < kNodeTypeEnd) << "NodeTypeName of an unknown node type";
  return kNodeTypeNames[type];
}

std::string AudioHandler::NodeTypeName() const {
  return NodeTypeName(node_type_);
}

void AudioHandler::Dispose() {
  deferred_task_handler_->RemoveChangedChannelCountMode(this);
  deferred_task_handler_->RemoveChangedChannelInterpretation(this);
  deferred_task_handler_->RemoveAutomaticPullNode(this);
  for (auto& output : outputs_) {
    output->Dispose();
  }
}

void AudioHandler::AddClampedStereoInputAndOutput() {
  AddInput();
  AddOutput(2);
  AudioHandler::SetChannelCount(2);
  SetInternalChannelCountMode(ChannelCountMode::kClampedMax);
  SetInternalChannelInterpretation(AudioBus::kSpeakers);
}

void AudioHandler::AddInput() {
  inputs_.push_back(std::make_unique<AudioNodeInput>(*this));
}

void AudioHandler::AddOutput(unsigned number_of_channels) {
  outputs_.push_back(std::make_unique<AudioNodeOutput>(this, number_of_channels));
  node_->DidAddOutput(NumberOfOutputs());
}

AudioNodeInput& AudioHandler::Input(unsigned i) {
  CHECK(i < inputs_.size()) << "i < size()";
  return *inputs_[i];
}

AudioNodeOutput& AudioHandler::Output(unsigned i) {
  CHECK(i < outputs_.size()) << "i < size()";
  return *outputs_[i];
}

uint64_t AudioHandler::ContextSampleFrame() const {
  return context_ ? context_->CurrentSampleFrame() : 0;
}

double AudioHandler::ContextSampleRate() const {
  return context_ ? context_->sampleRate() : 0;
}

double AudioHandler::ContextCurrentTime() const {
  const double rate = ContextSampleRate();
  return rate > 0 ? ContextSampleFrame() / rate : 0;
}

void AudioHandler::ProcessIfNecessary(uint32_t frames_to_process) {
  if (!is_initialized_) {
    return;
  }
  const double current_time = ContextCurrentTime();
  if (last_processing_time_ == current_time) {
    return;  // Already processed this quantum (fan-out or a feedback loop).
  }
  last_processing_time_ = current_time;
  PullInputs(frames_to_process);
  const bool silent_inputs = InputsAreSilent();
  if (silent_inputs && PropagatesSilence()) {
    SilenceOutputs();
    ProcessOnlyAudioParams(frames_to_process);
  } else {
    UnsilenceOutputs();
    Process(frames_to_process);
  }
  if (!silent_inputs) {
    const double rate = ContextSampleRate();
    last_non_silent_time_ = rate > 0 ? (ContextSampleFrame() + frames_to_process) / rate : 0;
  }
  if (!is_processing_announced_) {
    is_processing_announced_ = true;
    SendLogMessage(fmt::format("{} => (processing is alive [frames={}])", "ProcessIfNecessary", frames_to_process));
  }
}

void AudioHandler::CheckNumberOfChannelsForInput(AudioNodeInput* input) {
  input->UpdateInternalBus();
}

bool AudioHandler::PropagatesSilence() const {
  return last_non_silent_time_ + LatencyTime() + TailTime() < ContextCurrentTime();
}

void AudioHandler::PullInputs(uint32_t frames_to_process) {
  for (auto& input : inputs_) {
    input->Pull(nullptr, frames_to_process);
  }
}

bool AudioHandler::InputsAreSilent() const {
  for (const auto& input : inputs_) {
    if (!input->Bus()->IsSilent()) {
      return false;
    }
  }
  return true;
}

void AudioHandler::SilenceOutputs() {
  for (auto& output : outputs_) {
    output->Bus()->Zero();
  }
}

void AudioHandler::PassInputThrough() {
  AudioBus* input = Input(0).Bus();
  AudioBus* output = Output(0).Bus();
  if (input != output) {
    output->CopyFrom(*input);
  }
}

void AudioHandler::UnsilenceOutputs() {
  for (auto& output : outputs_) {
    output->Bus()->ClearSilentFlag();
  }
}

void AudioHandler::SetChannelCount(unsigned channel_count) {
  DeferredTaskHandler::GraphAutoLocker locker(*deferred_task_handler_);
  CHECK(channel_count > 0) << "channel_count > 0";
  CHECK(channel_count <= BaseAudioContext::MaxNumberOfChannels())
      << "channel_count <= BaseAudioContext::MaxNumberOfChannels()";
  if (channel_count_ == channel_count) {
    return;
  }
  channel_count_ = channel_count;
  if (channel_count_mode_ != ChannelCountMode::kMax) {
    UpdateChannelsForInputs();
  }
}

void AudioHandler::SetChannelCountMode(ChannelCountMode mode) {
  DeferredTaskHandler::GraphAutoLocker locker(*deferred_task_handler_);
  new_channel_count_mode_ = mode;
  if (new_channel_count_mode_ != channel_count_mode_) {
    deferred_task_handler_->AddChangedChannelCountMode(this);
  }
}

void AudioHandler::SetChannelInterpretation(AudioBus::ChannelInterpretation interpretation) {
  DeferredTaskHandler::GraphAutoLocker locker(*deferred_task_handler_);
  if (interpretation != AudioBus::kSpeakers && interpretation != AudioBus::kDiscrete) {
    LOG(ERROR) << "SetChannelInterpretation: invalid interpretation " << static_cast<int>(interpretation);
    return;
  }
  new_channel_interpretation_ = interpretation;
  if (new_channel_interpretation_ != channel_interpretation_) {
    deferred_task_handler_->AddChangedChannelInterpretation(this);
  }
}

void AudioHandler::SetInternalChannelCountMode(ChannelCountMode mode) {
  channel_count_mode_ = new_channel_count_mode_ = mode;
}

void AudioHandler::SetInternalChannelInterpretation(AudioBus::ChannelInterpretation interpretation) {
  channel_interpretation_ = new_channel_interpretation_ = interpretation;
}

void AudioHandler::UpdateChannelCountMode() {
  channel_count_mode_ = new_channel_count_mode_;
  UpdateChannelsForInputs();
}

void AudioHandler::UpdateChannelInterpretation() {
  channel_interpretation_ = new_channel_interpretation_;
}

void AudioHandler::UpdateChannelsForInputs() {
  for (auto& input : inputs_) {
    input->ChangedOutputs();
  }
}

void AudioHandler::MakeConnection() {
  ++connection_ref_count_;
  EnableOutputsIfNecessary();
}

void AudioHandler::BreakConnectionWithLock() {
  --connection_ref_count_;
  if (connection_ref_count_ == 0) {
    DisableOutputsIfNecessary();
  }
}

void AudioHandler::EnableOutputsIfNecessary() {
  deferred_task_handler_->RemoveTailProcessingHandler(this, /*disable_outputs=*/false);
  if (is_disabled_ && connection_ref_count_ > 0) {
    is_disabled_ = false;
    for (auto& output : outputs_) {
      output->Enable();
    }
  }
}

void AudioHandler::DisableOutputsIfNecessary() {
  if (connection_ref_count_ > 1 || is_disabled_) {
    return;
  }
  if (RequiresTailProcessing()) {
    if (deferred_task_handler_->AcceptsTailProcessing()) {
      deferred_task_handler_->AddTailProcessingHandler(scoped_refptr<AudioHandler>(this));
    }
  } else {
    DisableOutputs();
  }
}

void AudioHandler::DisableOutputs() {
  is_disabled_ = true;
  for (auto& output : outputs_) {
    output->Disable();
  }
}

void AudioHandler::SendLogMessage(const std::string& message) const {
  VLOG(3) << message;
}

}  // namespace blink
