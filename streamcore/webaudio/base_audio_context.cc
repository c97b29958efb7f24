// Copyright Orvo Studio authors.
#include "streamcore/webaudio/base_audio_context.h"

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/metrics/histogram_functions.h"
#include "streamcore/webaudio/audio_buffer.h"
#include "streamcore/webaudio/audio_scheduled_source_handler.h"
#include "streamcore/stt_audio_pipe.h"
#include "streamcore/webaudio/audio_buffer_source_node.h"
#include "streamcore/webaudio/audio_destination_node.h"
#include "streamcore/webaudio/audio_interceptor_node.h"
#include "streamcore/webaudio/audio_stream_source_node.h"
#include "streamcore/webaudio/channel_merger_node.h"
#include "streamcore/webaudio/channel_splitter_node.h"
#include "streamcore/webaudio/convolver_node.h"
#include "streamcore/webaudio/gain_node.h"
#include "streamcore/webaudio/level_analyzer_node.h"
#include "streamcore/webaudio/passthrough_node.h"
#include "streamcore/webaudio/simple_compressor_node.h"
#include "streamcore/webaudio/audio_processor_node.h"
#include "streamcore/webaudio/stereo_panner_node.h"
#include "streamcore/webaudio/audio_listener.h"
#include "streamcore/webaudio/platform/audio/fft_frame.h"

namespace blink {

BaseAudioContext::BaseAudioContext()
    : task_runner_(base::SingleThreadTaskRunner::HasCurrentDefault() ? base::SingleThreadTaskRunner::GetCurrentDefault()
                                                                    : nullptr),
      deferred_task_handler_(DeferredTaskHandler::Create(task_runner_)) {}

BaseAudioContext::~BaseAudioContext() {
  deferred_task_handler_->ClearContextFromOrphanHandlers();
  {
    DeferredTaskHandler::GraphAutoLocker locker(*deferred_task_handler_);
    destination_handler_ = nullptr;
  }
  deferred_task_handler_->ContextWillBeDestroyed();
  listener_.reset();
}

AudioDestinationHandler& BaseAudioContext::GetDestinationHandler() const {
  if (destination_handler_) {
    return *destination_handler_;
  }
  return destination_node_->GetAudioDestinationHandler();
}

uint64_t BaseAudioContext::CurrentSampleFrame() const {
  return destination_handler_ ? destination_handler_->CurrentSampleFrame() : 0;
}

double BaseAudioContext::currentTime() const {
  const float rate = sampleRate();
  return rate > 0 ? CurrentSampleFrame() / static_cast<double>(rate) : 0;
}

float BaseAudioContext::sampleRate() const {
  // Before initialisation the destination node's handler answers with the
  // requested rate.
  if (!destination_handler_ && !destination_node_) {
    return 0;
  }
  return static_cast<float>(GetDestinationHandler().SampleRate());
}

std::string BaseAudioContext::state() const {
  switch (context_state_) {
    case kSuspended:
      return "suspended";
    case kRunning:
      return "running";
    case kClosed:
      return "closed";
  }
  CHECK(false) << "bad context state";
  return "";
}

void BaseAudioContext::SetContextState(AudioContextState state) {
  if (state == context_state_) {
    return;
  }
  context_state_ = state;
  if (state == kClosed) {
    deferred_task_handler_->StopAcceptingTailProcessing();
  }
}

void BaseAudioContext::StartRendering() {
  if (context_state_ == kSuspended) {
    destination_node_->GetAudioDestinationHandler().StartRendering();
  }
}

void BaseAudioContext::Initialize() {
  if (destination_node_ && destination_node_->GetAudioDestinationHandler().IsInitialized()) {
    return;
  }
  if (destination_node_) {
    destination_node_->GetAudioDestinationHandler().Initialize();
    destination_handler_ = &destination_node_->GetAudioDestinationHandler();
    listener_ = std::make_unique<AudioListener>(*this);
    FFTFrame::Initialize(sampleRate());
  }
  is_initialized_ = true;
}

void BaseAudioContext::Uninitialize() {
  if (!destination_node_ || !destination_node_->GetAudioDestinationHandler().IsInitialized()) {
    return;
  }
  destination_node_->GetAudioDestinationHandler().Uninitialize();
  deferred_task_handler_->FinishTailProcessing();
  ReleaseActiveSourceNodes();
  RejectPendingResolvers();
  if (listener_) {
    listener_->WaitForHRTFDatabaseLoaderThreadCompletion();
  }
  is_cleared_ = true;
}

void BaseAudioContext::Dispose() {
  deferred_task_handler_->ClearContextFromOrphanHandlers();
}

void BaseAudioContext::NotifySourceNodeStartedProcessing(AudioNode* node) {
  DeferredTaskHandler::GraphAutoLocker locker(*deferred_task_handler_);
  AudioHandler& handler = node->Handler();
  deferred_task_handler_->NotifySourceNodeStartedProcessing(base::WrapRefCounted(&handler));
  handler.MakeConnection();
}

void BaseAudioContext::NotifySourceNodeFinishedProcessing(AudioHandler* handler) {
  deferred_task_handler_->NotifySourceNodeFinishedProcessing(base::WrapRefCounted(handler));
}

void BaseAudioContext::HandleStoppableSourceNodes() {
  for (const scoped_refptr<AudioHandler>& handler : deferred_task_handler_->ActiveSourceHandlers()) {
    switch (handler->GetNodeType()) {
      case AudioHandler::kNodeTypeOscillator:
      case AudioHandler::kNodeTypeAudioBufferSource:
      case AudioHandler::kNodeTypeConstantSource:
        static_cast<AudioScheduledSourceHandler&>(*handler).HandleStoppableSourceNode();
        break;
      default:
        break;
    }
  }
}

void BaseAudioContext::ReleaseActiveSourceNodes() {
  DeferredTaskHandler::GraphAutoLocker locker(*deferred_task_handler_);
  for (const scoped_refptr<AudioHandler>& handler : deferred_task_handler_->ActiveSourceHandlers()) {
    handler->BreakConnectionWithLock();
  }
}

void BaseAudioContext::ScheduleMainThreadCleanup() {
  if (is_cleanup_posted_ || !task_runner_) {
    return;
  }
  task_runner_->PostTask(FROM_HERE, base::BindOnce(&BaseAudioContext::PerformCleanupOnMainThread,
                                                   base::Unretained(this)));
  is_cleanup_posted_ = true;
}

void BaseAudioContext::PerformCleanupOnMainThread() {
  DeferredTaskHandler::GraphAutoLocker locker(*deferred_task_handler_);
  is_cleanup_posted_ = false;
}

scoped_refptr<AudioBuffer> BaseAudioContext::createBuffer(unsigned number_of_channels,
                                                          uint32_t number_of_frames,
                                                          float sample_rate) {
  scoped_refptr<AudioBuffer> buffer = AudioBuffer::Create(number_of_channels, number_of_frames, sample_rate);
  if (!buffer) {
    return nullptr;
  }
  base::UmaHistogramSparse("WebAudio.AudioBuffer.NumberOfChannels", static_cast<int>(number_of_channels));
  base::UmaHistogramCounts1M("WebAudio.AudioBuffer.Length", static_cast<int>(number_of_frames));
  base::UmaHistogramCustomCounts("WebAudio.AudioBuffer.SampleRate384kHz", static_cast<int>(sample_rate), 3000,
                                 384000, 60);
  if (!IsContextCleared() && sampleRate() > 0) {
    const int ratio = static_cast<int>(100.0 * sample_rate / sampleRate() + 0.5);
    base::UmaHistogramCustomCounts("WebAudio.AudioBuffer.SampleRateRatio384kHz", ratio, 1, 12800, 50);
  }
  return buffer;
}

void BaseAudioContext::SendLogMessage(const std::string& message) const {
  VLOG(3) << message;
}

std::unique_ptr<AudioInterceptorNode> BaseAudioContext::createAudioInterceptorNode(
    scoped_refptr<streamcore::SttAudioPipe> pipe,
    scoped_refptr<streamcore::SttCaptureGate> gate) {
  return AudioInterceptorNode::Create(*this, std::move(pipe), std::move(gate));
}

std::unique_ptr<AudioStreamSourceNode> BaseAudioContext::createAudioStreamSource(
    const media::AudioParameters& params, const media::ChannelLayoutConfig& layout) {
  return AudioStreamSourceNode::Create(params, layout, *this);
}

std::unique_ptr<AudioBufferSourceNode> BaseAudioContext::createBufferSource() {
  return AudioBufferSourceNode::Create(*this);
}

std::unique_ptr<GainNode> BaseAudioContext::createGain() {
  return GainNode::Create(*this);
}

std::unique_ptr<PassthroughNode> BaseAudioContext::createPassthrough() {
  return PassthroughNode::Create(*this);
}

std::unique_ptr<LevelAnalyzerNode> BaseAudioContext::createLevelAnalyzer() {
  return LevelAnalyzerNode::Create(*this);
}

std::unique_ptr<StereoPannerNode> BaseAudioContext::createStereoPanner() {
  return StereoPannerNode::Create(*this);
}

std::unique_ptr<SimpleCompressorNode> BaseAudioContext::createSimpleCompressor() {
  return SimpleCompressorNode::Create(*this);
}

std::unique_ptr<AudioProcessorNode> BaseAudioContext::createAudioProcessorNode() {
  return AudioProcessorNode::Create(*this);
}

std::unique_ptr<ConvolverNode> BaseAudioContext::createConvolver() {
  return ConvolverNode::Create(*this);
}

std::unique_ptr<ChannelSplitterNode> BaseAudioContext::createChannelSplitter(unsigned number_of_outputs) {
  return ChannelSplitterNode::Create(*this, number_of_outputs);
}

std::unique_ptr<ChannelMergerNode> BaseAudioContext::createChannelMerger(unsigned number_of_inputs) {
  return ChannelMergerNode::Create(*this, number_of_inputs);
}

}  // namespace blink
