// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_processor_handler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/check.h"
#include "base/trace_event/trace_event.h"
#include "streamcore/webaudio/audio_node_input.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/deferred_task_handler.h"

namespace blink {
namespace {

constexpr float kStrengthOfLevel[] = {0.25f, 0.85f, 0.95f, 1.0f};
constexpr char kInputFifoName[] = "AudioProcessorHandler input FIFO";
constexpr char kOutputFifoName[] = "AudioProcessorHandler output FIFO";

bool IsSupportedRate(double sample_rate) {
  return std::lround(sample_rate) == NoiseSuppressor::kSampleRate;
}

}  // namespace

AudioProcessorHandler::ProcessingFIFO::ProcessingFIFO(unsigned length, unsigned number_of_channels,
                                                      const char* name)
    : name_(name), fifo_length_(length), fifo_bus_(AudioBus::Create(number_of_channels, length)) {}

unsigned AudioProcessorHandler::ProcessingFIFO::PushFIFO(const AudioBus& input_bus) {
  const unsigned input_length = input_bus.length();
  CHECK(input_length <= fifo_length_) << "input_bus.length() <= fifo_length_";
  CHECK(index_write_ < fifo_length_) << "index_write_ < fifo_length_";
  const size_t first = std::min<size_t>(input_length, fifo_length_ - index_write_);
  for (unsigned c = 0; c < fifo_bus_->NumberOfChannels(); ++c) {
    float* ring = fifo_bus_->Channel(c)->MutableData();
    const float* source = input_bus.Channel(c)->Data();
    std::memcpy(ring + index_write_, source, first * sizeof(float));
    std::memcpy(ring, source + first, (input_length - first) * sizeof(float));
    fifo_bus_->Channel(c)->ClearSilentFlag();
  }
  index_write_ = (index_write_ + input_length) % fifo_length_;
  unsigned overflow_frames = 0;
  if (fifo_length_ - frames_available_ < input_length) {
    overflow_frames = input_length + frames_available_ - fifo_length_;
    index_read_ = index_write_;
    ++overflow_count_;
    TRACE_EVENT_INSTANT2("webaudio", "AudioProcessorHandler::ProcessingFIFO overflow", TRACE_EVENT_SCOPE_THREAD,
                         "trace_name", name_ ? name_ : "NULL", "overflow_frames", overflow_frames);
  }
  frames_available_ = std::min(fifo_length_, frames_available_ + input_length);
  TRACE_COUNTER_ID1("webaudio", name_ ? name_ : "NULL", this, frames_available_);
  return overflow_frames;
}

unsigned AudioProcessorHandler::ProcessingFIFO::PullFIFO(AudioBus& output_bus, unsigned frames_requested) {
  CHECK(frames_requested <= output_bus.length()) << "frames_requested <= output_bus.length()";
  CHECK(frames_requested <= fifo_length_) << "frames_requested <= fifo_length_";
  CHECK(index_read_ < fifo_length_) << "index_read_ < fifo_length_";
  const unsigned frames_to_fill = std::min(frames_available_, frames_requested);
  const unsigned silent_frames = frames_requested - frames_to_fill;
  const size_t first = std::min<size_t>(frames_to_fill, fifo_length_ - index_read_);
  for (unsigned c = 0; c < fifo_bus_->NumberOfChannels(); ++c) {
    const float* ring = fifo_bus_->Channel(c)->Data();
    float* destination = output_bus.Channel(c)->MutableData();
    std::memcpy(destination, ring + index_read_, first * sizeof(float));
    std::memcpy(destination + first, ring, (frames_to_fill - first) * sizeof(float));
    std::memset(destination + frames_to_fill, 0, silent_frames * sizeof(float));
  }
  index_read_ = (index_read_ + frames_to_fill) % fifo_length_;
  if (frames_available_ < frames_requested) {
    index_write_ = index_read_;
    ++underflow_count_;
    TRACE_EVENT_INSTANT2("webaudio", "AudioProcessorHandler::ProcessingFIFO underflow", TRACE_EVENT_SCOPE_THREAD,
                         "trace_name", name_ ? name_ : "NULL", "underflow_frames", silent_frames);
  }
  frames_available_ -= frames_to_fill;
  TRACE_COUNTER_ID1("webaudio", name_ ? name_ : "NULL", this, frames_available_);
  return silent_frames;
}

AudioProcessorHandler::AudioProcessorHandler(AudioNode& node)
    : AudioHandler(kNodeTypeWebRTCAudioProcessor, node) {
  ResetBuffers(1);
  AddInput();
  AddOutput(1);
  {
    base::AutoLock locker(settings_lock_);
    strength_ = kStrengthOfLevel[level_];
  }
  ResetSuppressors(1);
  Initialize();
}

AudioProcessorHandler::~AudioProcessorHandler() = default;

// static
scoped_refptr<AudioProcessorHandler> AudioProcessorHandler::Create(AudioNode& node) {
  return base::WrapRefCounted(new AudioProcessorHandler(node));
}

void AudioProcessorHandler::SetNoiseSuppressionLevel(NoiseSuppressionLevel level) {
  const int clamped = std::clamp(static_cast<int>(level), static_cast<int>(kLow), static_cast<int>(kVeryHigh));
  base::AutoLock locker(settings_lock_);
  level_ = static_cast<NoiseSuppressionLevel>(clamped);
  strength_ = kStrengthOfLevel[clamped];
}

AudioProcessorHandler::NoiseSuppressionLevel AudioProcessorHandler::GetNoiseSuppressionLevel() const {
  base::AutoLock locker(settings_lock_);
  return level_;
}

float AudioProcessorHandler::suppression_strength() const {
  base::AutoLock locker(settings_lock_);
  return strength_;
}

void AudioProcessorHandler::SetAgcEnabled(bool enabled) {
  base::AutoLock locker(settings_lock_);
  if (agc_enabled_ == enabled) {
    return;
  }
  agc_enabled_ = enabled;
  agc_config_changed_ = true;
}

bool AudioProcessorHandler::GetAgcEnabled() const {
  base::AutoLock locker(settings_lock_);
  return agc_enabled_;
}

double AudioProcessorHandler::LatencyTime() const {
  if (!IsSupportedRate(ContextSampleRate())) {
    return 0;
  }
  // The FIFO path (512 frames) and the suppressor's latency, rounded up.
  return 0.018;
}

void AudioProcessorHandler::ResetBuffers(unsigned number_of_channels) {
  input_fifo_ = std::make_unique<ProcessingFIFO>(kFifoLength, number_of_channels, kInputFifoName);
  output_fifo_ = std::make_unique<ProcessingFIFO>(kFifoLength, number_of_channels, kOutputFifoName);
  block_input_bus_ = AudioBus::Create(number_of_channels, kFixedFrameSize);
  block_output_bus_ = AudioBus::Create(number_of_channels, kFixedFrameSize);
}

void AudioProcessorHandler::ResetSuppressors(unsigned number_of_channels) {
  while (!suppressors_.empty()) {
    suppressors_.pop_back();
  }
  suppressors_.reserve(number_of_channels);
  for (unsigned c = 0; c < number_of_channels; ++c) {
    suppressors_.push_back(std::make_unique<NoiseSuppressor>());
  }
  dry_delay_bus_ = AudioBus::Create(number_of_channels, kFixedFrameSize);
  dry_delay_bus_->Zero();
  dry_delay_primed_ = false;
  ResetGainControl();
}

void AudioProcessorHandler::ResetGainControl() {
  // The gain control's defaults are the levelling this node wants: 5 dB of
  // headroom, 15 dB to start, at most 50 dB, 6 dB/s, noise kept below
  // -50 dBFS.
  gain_control_ = std::make_unique<AdaptiveDigitalGain>(AdaptiveDigitalGain::Config(),
                                                        static_cast<float>(NoiseSuppressor::kSampleRate));
}

void AudioProcessorHandler::CheckNumberOfChannelsForInput(AudioNodeInput* input) {
  DCHECK(GetDeferredTaskHandler().IsGraphOwner());
  const unsigned channels = input->NumberOfChannels();
  if (channels != Output(0).NumberOfChannels()) {
    Output(0).SetNumberOfChannels(channels);
    ResetBuffers(channels);
    ResetSuppressors(channels);
  }
  AudioHandler::CheckNumberOfChannelsForInput(input);
}

void AudioProcessorHandler::Process(uint32_t frames_to_process) {
  TRACE_EVENT0("disabled-by-default-webaudio.audionode", "AudioProcessorHandler::Process");
  AudioBus* output_bus = Output(0).Bus();
  CHECK(output_bus != nullptr) << "Output(0).Bus() != nullptr";
  if (!IsInitialized() || Input(0).NumberOfRenderingConnections() == 0) {
    output_bus->Zero();
    return;
  }
  AudioBus* input_bus = Input(0).Bus();
  const double sample_rate = ContextSampleRate();
  if (!IsSupportedRate(sample_rate)) {
    if (!unsupported_rate_reported_) {
      bool tracing = false;
      TRACE_EVENT_CATEGORY_GROUP_ENABLED("webaudio", &tracing);
      if (tracing) {
        TRACE_EVENT_INSTANT1("webaudio", "AudioProcessorHandler unsupported sample rate", TRACE_EVENT_SCOPE_THREAD,
                             "sample_rate", static_cast<float>(sample_rate));
        unsupported_rate_reported_ = true;
      }
    }
    PassInputThrough();
    return;
  }
  DCHECK_EQ(frames_to_process, 128u);
  input_fifo_->PushFIFO(*input_bus);
  if (input_fifo_->frames_available() >= kFixedFrameSize) {
    ProcessBlock();
  }
  output_bus->Zero();
  if (output_fifo_->frames_available() >= frames_to_process) {
    output_fifo_->PullFIFO(*output_bus, frames_to_process);
  }
}

void AudioProcessorHandler::ProcessBlock() {
  const unsigned number_of_channels = Output(0).NumberOfChannels();
  const bool bypassed = bypass();
  float strength;
  bool agc_enabled;
  bool agc_changed;
  {
    base::AutoLock locker(settings_lock_);
    strength = strength_;
    agc_enabled = agc_enabled_;
    agc_changed = agc_config_changed_;
    agc_config_changed_ = false;
  }
  if (agc_changed && agc_enabled) {
    // Switching the gain control on starts it afresh from its initial gain.
    ResetGainControl();
  }
  input_fifo_->PullFIFO(*block_input_bus_, kFixedFrameSize);
  CHECK(suppressors_.size() == number_of_channels) << "rnnoise_states_.size() == number_of_channels";
  CHECK(dry_delay_bus_->NumberOfChannels() == number_of_channels)
      << "rnnoise_dry_delay_bus_->NumberOfChannels() == number_of_channels";
  const bool was_primed = dry_delay_primed_;

  // Suppression always runs so that the suppressors keep adapting while the
  // node is bypassed; bypass only chooses what reaches the output.
  bool has_voice = false;
  for (unsigned c = 0; c < number_of_channels; ++c) {
    suppressors_[c]->SetSuppressionStrength(strength);
    float* out = block_output_bus_->Channel(c)->MutableData();
    has_voice |= suppressors_[c]->ProcessFrame(out, block_input_bus_->Channel(c)->Data()) > 0;
  }
  if (bypassed) {
    block_output_bus_->CopyFrom(was_primed ? *dry_delay_bus_ : *block_input_bus_);
  } else if (agc_enabled) {
    float* channels_on_stack[AudioBus::kMaxNumberOfChannels];
    for (unsigned c = 0; c < number_of_channels; ++c) {
      channels_on_stack[c] = block_output_bus_->Channel(c)->MutableData();
    }
    gain_control_->Process(channels_on_stack, number_of_channels, kFixedFrameSize, has_voice);
  }
  dry_delay_bus_->CopyFrom(*block_input_bus_);
  dry_delay_primed_ = true;
  output_fifo_->PushFIFO(*block_output_bus_);
}

}  // namespace blink
