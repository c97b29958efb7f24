// Copyright Orvo Studio authors.
#include "streamcore/webaudio/simple_compressor_handler.h"

#include <algorithm>

#include "base/check.h"
#include "base/trace_event/trace_event.h"
#include "streamcore/webaudio/audio_node_input.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/deferred_task_handler.h"

namespace blink {

SimpleCompressorHandler::SimpleCompressorHandler(AudioNode& node, scoped_refptr<AudioParamHandler> params[6])
    : AudioHandler(kNodeTypeSimpleCompressor, node) {
  for (unsigned i = 0; i < 6; ++i) {
    params_[i] = std::move(params[i]);
  }
  AddInput();
  AddInput();
  AddOutput(2);
  AudioHandler::SetChannelCount(2);
  SetInternalChannelCountMode(ChannelCountMode::kClampedMax);
  Initialize();
}

// static
scoped_refptr<SimpleCompressorHandler> SimpleCompressorHandler::Create(AudioNode& node,
                                                                       AudioParamHandler& threshold,
                                                                       AudioParamHandler& knee,
                                                                       AudioParamHandler& ratio,
                                                                       AudioParamHandler& attack,
                                                                       AudioParamHandler& release,
                                                                       AudioParamHandler& output_gain) {
  scoped_refptr<AudioParamHandler> params[6] = {&threshold, &knee, &ratio, &attack, &release, &output_gain};
  return base::WrapRefCounted(new SimpleCompressorHandler(node, params));
}

void SimpleCompressorHandler::Initialize() {
  if (IsInitialized()) {
    return;
  }
  AudioHandler::Initialize();
  compressor_ = std::make_unique<SimpleCompressor>(static_cast<float>(ContextSampleRate()), 2);
}

void SimpleCompressorHandler::Process(uint32_t frames_to_process) {
  TRACE_EVENT0("disabled-by-default-webaudio.audionode", "SimpleCompressorHandler::Process");
  if (reset_requested_.exchange(false)) {
    compressor_->Reset();
  }
  compressor_->SetSampleRate(static_cast<float>(ContextSampleRate()));
  for (unsigned i = 0; i < 6; ++i) {
    compressor_->SetParameterValue(static_cast<SimpleCompressorParam>(i), params_[i]->FinalValue());
  }
  if (bypass()) {
    PassInputThrough();
    return;
  }
  const AudioBus* key = Input(1).NumberOfRenderingConnections() > 0 ? Input(1).Bus() : nullptr;
  compressor_->Process(Input(0).Bus(), Output(0).Bus(), frames_to_process, key);
  reduction_.store(compressor_->ParameterValue(kReduction), std::memory_order_relaxed);
}

void SimpleCompressorHandler::ProcessOnlyAudioParams(uint32_t frames_to_process) {
  float scratch[128];
  const uint32_t frames = std::min<uint32_t>(frames_to_process, 128);
  for (auto& param : params_) {
    param->CalculateSampleAccurateValues(scratch, frames);
  }
}

void SimpleCompressorHandler::SetChannelCount(unsigned channel_count) {
  DeferredTaskHandler::GraphAutoLocker locker(GetDeferredTaskHandler());
  CHECK(channel_count >= 1u) << "channel_count >= 1u";
  CHECK(channel_count <= 2u) << "channel_count <= 2u";
  AudioHandler::SetChannelCount(channel_count);
}

void SimpleCompressorHandler::SetChannelCountMode(ChannelCountMode mode) {
  DeferredTaskHandler::GraphAutoLocker locker(GetDeferredTaskHandler());
  CHECK(mode != ChannelCountMode::kMax) << "Not supported.";
  AudioHandler::SetChannelCountMode(mode);
}

}  // namespace blink
