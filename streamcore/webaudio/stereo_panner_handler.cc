// Copyright Orvo Studio authors.
#include "streamcore/webaudio/stereo_panner_handler.h"

#include <algorithm>

#include "base/check.h"
#include "streamcore/webaudio/audio_node_input.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/deferred_task_handler.h"

namespace blink {
namespace {
constexpr unsigned kQuantumFrames = 128;
constexpr unsigned kMinimumOutputChannels = 1;
constexpr unsigned kMaximumOutputChannels = 2;
}  // namespace

StereoPannerHandler::StereoPannerHandler(AudioNode& node, AudioParamHandler& pan)
    : AudioHandler(kNodeTypeStereoPanner, node), pan_(&pan), sample_accurate_pan_values_(kQuantumFrames) {
  AddClampedStereoInputAndOutput();
  Initialize();
}

StereoPannerHandler::~StereoPannerHandler() {
  Uninitialize();
}

// static
scoped_refptr<StereoPannerHandler> StereoPannerHandler::Create(AudioNode& node, AudioParamHandler& pan) {
  return base::WrapRefCounted(new StereoPannerHandler(node, pan));
}

void StereoPannerHandler::Initialize() {
  if (IsInitialized()) {
    return;
  }
  stereo_panner_ = std::make_unique<StereoPanner>(ContextSampleRate());
  AudioHandler::Initialize();
}

void StereoPannerHandler::Process(uint32_t frames_to_process) {
  AudioBus* output = Output(0).Bus();
  if (!IsInitialized() || Input(0).NumberOfRenderingConnections() == 0 || !stereo_panner_) {
    output->Zero();
    return;
  }
  if (bypass()) {
    PassInputThrough();
    return;
  }
  scoped_refptr<AudioBus> input(Input(0).Bus());
  if (!pan_->HasSampleAccurateValues()) {
    stereo_panner_->PanToTargetValue(input.get(), output, pan_->Value(), frames_to_process);
  } else if (pan_->GetAutomationRate() == AutomationRate::kControl) {
    stereo_panner_->PanToTargetValue(input.get(), output, pan_->FinalValue(), frames_to_process);
  } else {
    float* values = sample_accurate_pan_values_.Data();
    pan_->CalculateSampleAccurateValues(values, frames_to_process);
    stereo_panner_->PanWithSampleAccurateValues(input.get(), output, values, frames_to_process);
  }
}

void StereoPannerHandler::ProcessOnlyAudioParams(uint32_t frames_to_process) {
  float scratch[kQuantumFrames];
  pan_->CalculateSampleAccurateValues(scratch, std::min<uint32_t>(frames_to_process, kQuantumFrames));
}

void StereoPannerHandler::SetChannelCount(unsigned channel_count) {
  DeferredTaskHandler::GraphAutoLocker locker(GetDeferredTaskHandler());
  CHECK(channel_count >= kMinimumOutputChannels) << "channel_count >= kMinimumOutputChannels";
  CHECK(channel_count <= kMaximumOutputChannels) << "channel_count <= kMaximumOutputChannels";
  AudioHandler::SetChannelCount(channel_count);
}

void StereoPannerHandler::SetChannelCountMode(ChannelCountMode mode) {
  DeferredTaskHandler::GraphAutoLocker locker(GetDeferredTaskHandler());
  CHECK(mode != ChannelCountMode::kMax) << "Not implemented.";
  AudioHandler::SetChannelCountMode(mode);
}

}  // namespace blink
