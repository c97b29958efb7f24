// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_context.h"

#include <atomic>
#include <cmath>

#include <fmt/format.h>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/metrics/histogram_functions.h"
#include "base/trace_event/trace_event.h"
#include "streamcore/webaudio/audio_listener.h"
#include "streamcore/webaudio/platform/audio/audio_bus.h"
#include "streamcore/webaudio/platform/audio/audio_utilities.h"
#include "streamcore/webaudio/platform/audio/vector_math.h"
#include "streamcore/webaudio/realtime_audio_destination_node.h"

namespace blink {

namespace {

std::atomic<int> g_context_id{0};
std::atomic<int> g_hardware_context_count{0};

constexpr const char* kLatencyCategoryNames[] = {"interactive", "balanced", "playback", "exact"};

constexpr char kAudibleTraceCategory[] = "disabled-by-default-webaudio.audionode";

// Output latency is reported in whole milliseconds.
constexpr double kOutputLatencyQuantizingFactor = 0.001;

}  // namespace

// static
std::unique_ptr<AudioContext> AudioContext::Create(const AudioContextOptions& options) {
  WebAudioLatencyHint latency_hint;
  if (options.latency_hint_seconds) {
    latency_hint = WebAudioLatencyHint(*options.latency_hint_seconds);
    base::UmaHistogramTimes("WebAudio.AudioContext.latencyHintMilliSeconds",
                            base::Microseconds(static_cast<int64_t>(*options.latency_hint_seconds * 1e6)));
  } else {
    switch (options.latency_hint) {
      case AudioContextOptions::LatencyHint::kBalanced:
        latency_hint = WebAudioLatencyHint(WebAudioLatencyHint::kCategoryBalanced);
        break;
      case AudioContextOptions::LatencyHint::kInteractive:
        latency_hint = WebAudioLatencyHint(WebAudioLatencyHint::kCategoryInteractive);
        break;
      case AudioContextOptions::LatencyHint::kPlayback:
        latency_hint = WebAudioLatencyHint(WebAudioLatencyHint::kCategoryPlayback);
        break;
    }
  }
  base::UmaHistogramExactLinear("WebAudio.AudioContext.latencyHintCategory", latency_hint.Category(), 4);
  const WebAudioSinkDescriptor sink(options.audible ? WebAudioSinkDescriptor::kAudible : WebAudioSinkDescriptor::kSilent,
                                    options.sink_id.value_or(std::string()));
  CHECK(options.sample_rate.has_value()) << "sample_rate.has_value()";
  CHECK(audio_utilities::IsValidAudioBufferSampleRate(*options.sample_rate))
      << "audio_utilities::IsValidAudioBufferSampleRate(sample_rate.value())";
  const base::TimeTicks start = base::TimeTicks::Now();
  std::unique_ptr<AudioContext> context(new AudioContext(latency_hint, options.sample_rate, sink));
  ++g_hardware_context_count;
  base::UmaHistogramSparse("WebAudio.AudioContext.MaxChannelsAvailable",
                           static_cast<int>(context->destination()->maxChannelCount()));
  base::UmaHistogramCustomTimes("WebAudio.AudioContext.CreateTime", base::TimeTicks::Now() - start,
                                base::Milliseconds(1), base::Seconds(10), 50);
  return context;
}

AudioContext::AudioContext(const WebAudioLatencyHint& latency_hint,
                           std::optional<float> sample_rate,
                           const WebAudioSinkDescriptor& sink_descriptor)
    : context_id_(g_context_id++), latency_hint_(latency_hint), sink_descriptor_(sink_descriptor) {
  base::UmaHistogramExactLinear("WebAudio.AudioContext.Operation", 0, 3);
  std::string message = fmt::format("AudioContext({{latency_hint={}", kLatencyCategoryNames[latency_hint.Category()]);
  if (latency_hint.Category() == WebAudioLatencyHint::kCategoryExact) {
    message += fmt::format(", {{seconds={:.3f}}}", latency_hint.Seconds());
  }
  if (sample_rate) {
    message += fmt::format(", {{sample_rate={:.0f}}}", *sample_rate);
  }
  message += "})";
  SendLogMessage(message);
  destination_node_ = RealtimeAudioDestinationNode::Create(*this, sink_descriptor, latency_hint, sample_rate);
  weak_this_ = weak_factory_.GetWeakPtr();
}

AudioContext::~AudioContext() {
  Uninitialize();
  destination_node_.reset();
  base::UmaHistogramExactLinear("WebAudio.AudioContext.Operation", 2, 3);
}

RealtimeAudioDestinationNode* AudioContext::GetRealtimeAudioDestinationNode() const {
  return static_cast<RealtimeAudioDestinationNode*>(destination_node_.get());
}

RealtimeAudioDestinationHandler* AudioContext::ObserveStartUnlessPulling(
    RealtimeAudioDestinationHandler::Observer* observer) {
  if (IsPullingAudioGraph()) {
    return nullptr;
  }
  RealtimeAudioDestinationHandler* destination = &GetRealtimeAudioDestinationNode()->GetOwnHandler();
  destination->AddObserver(observer);
  return destination;
}

bool AudioContext::IsPullingAudioGraph() const {
  return destination_node_ && GetRealtimeAudioDestinationNode()->GetOwnHandler().IsPullingAudioGraphAllowed();
}

void AudioContext::StartRendering() {
  SendLogMessage("StartRendering");
  BaseAudioContext::StartRendering();
}

void AudioContext::NotifySourceNodeStart() {
  if (context_state_ != kClosed) {
    source_node_started_ = true;
  }
}

// static
int AudioContext::HardwareContextCount() {
  return g_hardware_context_count.load();
}

void AudioContext::SuspendRendering() {
  SendLogMessage("SuspendRendering");
  if (context_state_ != kRunning) {
    return;
  }
  destination_node_->GetAudioDestinationHandler().StopRendering();
  SetContextState(kSuspended);
}

void AudioContext::DidClose() {
  SetContextState(kClosed);
}

void AudioContext::StopRendering() {
  SendLogMessage("StopRendering");
  if (context_state_ == kClosed) {
    return;
  }
  destination_node_->GetAudioDestinationHandler().StopRendering();
  SetContextState(kClosed);
  deferred_task_handler_->ClearHandlersToBeDeleted();
}

void AudioContext::Initialize() {
  if (IsInitialized()) {
    return;
  }
  BaseAudioContext::Initialize();
  RealtimeAudioDestinationHandler& handler = GetRealtimeAudioDestinationNode()->GetOwnHandler();
  base_latency_ = handler.GetFramesPerBuffer() / static_cast<double>(sampleRate());
  SendLogMessage(fmt::format("{} => (base latency={:.3f} seconds))", "Initialize", base_latency_));
  StartRendering();
  SetContextState(kRunning);
}

void AudioContext::Uninitialize() {
  if (is_cleared_) {
    return;
  }
  SendLogMessage("Uninitialize");
  --g_hardware_context_count;
  StopRendering();
  SetContextState(kClosed);
  BaseAudioContext::Uninitialize();
  is_cleared_ = true;
}

double AudioContext::outputLatency() const {
  DeferredTaskHandler::GraphAutoLocker locker(*deferred_task_handler_);
  const double factor = kOutputLatencyQuantizingFactor;
  return std::round(output_position_.hardware_output_latency / factor) * factor;
}

AudioIOPosition AudioContext::OutputPosition() const {
  DeferredTaskHandler::GraphAutoLocker locker(*deferred_task_handler_);
  return output_position_;
}

AudioCallbackMetric AudioContext::GetCallbackMetric() const {
  DeferredTaskHandler::GraphAutoLocker locker(*deferred_task_handler_);
  return callback_metric_;
}

base::TimeDelta AudioContext::PlatformBufferDuration() const {
  return GetRealtimeAudioDestinationNode()->GetOwnHandler().GetPlatformBufferDuration();
}

int AudioContext::MaxChannelCount() const {
  if (!destination_node_ || !destination_node_->GetAudioDestinationHandler().IsInitialized()) {
    return -1;
  }
  return static_cast<int>(destination_node_->GetAudioDestinationHandler().MaxChannelCount());
}

int AudioContext::CallbackBufferSize() const {
  if (!destination_node_ || !destination_node_->GetAudioDestinationHandler().IsInitialized()) {
    return -1;
  }
  return static_cast<int>(GetRealtimeAudioDestinationNode()->GetOwnHandler().GetCallbackBufferSize());
}

bool AudioContext::HandlePreRenderTasks(uint32_t,
                                        const AudioIOPosition& output_position,
                                        const AudioCallbackMetric& metric,
                                        base::TimeDelta,
                                        const media::AudioGlitchInfo&) {
  if (deferred_task_handler_->TryLock()) {
    deferred_task_handler_->HandleDeferredTasks();
    HandleStoppableSourceNodes();
    if (listener_) {
      listener_->UpdateState();
    }
    output_position_ = output_position;
    callback_metric_ = metric;
    deferred_task_handler_->unlock();
  }
  return true;
}

void AudioContext::HandlePostRenderTasks() {
  if (deferred_task_handler_->TryLock()) {
    deferred_task_handler_->BreakConnections();
    deferred_task_handler_->HandleDeferredTasks();
    deferred_task_handler_->RequestToDeleteHandlersOnMainThread();
    deferred_task_handler_->unlock();
  }
}

void AudioContext::HandleAudibility(AudioBus* destination_bus) {
  float energy = 0;
  for (unsigned k = 0; k < destination_bus->NumberOfChannels(); ++k) {
    float channel_energy = 0;
    vector_math::Vsvesq(destination_bus->Channel(k)->Data(), 1, &channel_energy, destination_bus->length());
    energy += channel_energy;
  }
  const bool is_audible = energy > 0;
  if (is_audible) {
    ++total_audible_renders_;
  }
  if (is_audible == is_audible_) {
    return;
  }
  is_audible_ = is_audible;
  // Only a change is told, so silence costs no task per quantum.
  if (task_runner_) {
    task_runner_->PostTask(FROM_HERE, base::BindOnce(is_audible ? &AudioContext::NotifyAudibleAudioStarted
                                                                : &AudioContext::NotifyAudibleAudioStopped,
                                                     weak_this_));
  }
}

void AudioContext::NotifyAudibleAudioStarted() {
  TRACE_EVENT_NESTABLE_ASYNC_BEGIN0(kAudibleTraceCategory, "AudioContext Audible", TRACE_ID_LOCAL(this));
}

void AudioContext::NotifyAudibleAudioStopped() {
  TRACE_EVENT_NESTABLE_ASYNC_END0(kAudibleTraceCategory, "AudioContext Audible", TRACE_ID_LOCAL(this));
}

void AudioContext::OnRenderError() {
  render_error_occurred_ = true;
  LOG(ERROR) << "The AudioContext encountered an error from the audio device or the WebAudio renderer.";
}

}  // namespace blink
