// Copyright Orvo Studio authors.
#include "streamcore/webaudio/realtime_audio_destination_handler.h"

#include <pmmintrin.h>
#include <xmmintrin.h>

#include "base/functional/bind.h"
#include "base/location.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/audio_node_input.h"
#include "streamcore/webaudio/deferred_task_handler.h"
#include "streamcore/webaudio/platform/audio/audio_bus.h"
#include "streamcore/webaudio/platform/audio/audio_destination.h"

namespace blink {

namespace {

// Flushes denormals to zero for one render call: decaying tails would
// otherwise slow every multiply down by orders of magnitude.
class ScopedDenormalFlush {
 public:
  ScopedDenormalFlush() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | 0x8040); }  // FTZ | DAZ
  ~ScopedDenormalFlush() { _mm_setcsr(saved_); }

 private:
  const unsigned saved_;
};

}  // namespace

// static
scoped_refptr<RealtimeAudioDestinationHandler> RealtimeAudioDestinationHandler::Create(
    AudioNode& node,
    const WebAudioSinkDescriptor& sink_descriptor,
    const WebAudioLatencyHint& latency_hint,
    std::optional<float> sample_rate) {
  return base::WrapRefCounted(new RealtimeAudioDestinationHandler(node, sink_descriptor, latency_hint, sample_rate));
}

RealtimeAudioDestinationHandler::RealtimeAudioDestinationHandler(AudioNode& node,
                                                                 const WebAudioSinkDescriptor& sink_descriptor,
                                                                 const WebAudioLatencyHint& latency_hint,
                                                                 std::optional<float> sample_rate)
    : AudioDestinationHandler(node),
      sink_descriptor_(sink_descriptor),
      latency_hint_(latency_hint),
      sample_rate_(sample_rate),
      observers_(base::MakeRefCounted<streamcore::ObserverListThreadSafe<Observer>>()) {
  // Two channels, explicit: the device keeps the sink's layout.
  SetInternalChannelCountMode(ChannelCountMode::kExplicit);
  SetInternalChannelInterpretation(AudioBus::kSpeakers);
}

RealtimeAudioDestinationHandler::~RealtimeAudioDestinationHandler() = default;

AudioContext* RealtimeAudioDestinationHandler::GetAudioContext() const {
  return static_cast<AudioContext*>(Context());
}

media::AudioParameters RealtimeAudioDestinationHandler::EffectiveOutputParams() const {
  return output_params_.IsValid() ? output_params_ : media::AudioParameters::UnavailableDeviceParams();
}

void RealtimeAudioDestinationHandler::Dispose() {
  Uninitialize();
  AudioDestinationHandler::Dispose();
}

void RealtimeAudioDestinationHandler::Initialize() {
  if (IsInitialized()) {
    return;
  }
  CreatePlatformDestination();
  AudioDestinationHandler::Initialize();
}

void RealtimeAudioDestinationHandler::Uninitialize() {
  if (!IsInitialized()) {
    return;
  }
  StopPlatformDestination();
  AudioDestinationHandler::Uninitialize();
}

void RealtimeAudioDestinationHandler::CreatePlatformDestination() {
  platform_destination_ = AudioDestination::Create(*this, sink_descriptor_, EffectiveOutputParams(), latency_hint_,
                                                   sample_rate_, DeferredTaskHandler::RenderQuantumFrames());
}

void RealtimeAudioDestinationHandler::StartPlatformDestination() {
  CHECK(platform_destination_) << "platform_destination_";
  if (platform_destination_->IsPlaying()) {
    return;
  }
  platform_destination_->Start();
  observers_->Notify(FROM_HERE, base::BindRepeating([](Observer* observer) { observer->OnStarted(); }));
  allow_pulling_audio_graph_.store(true, std::memory_order_release);
}

void RealtimeAudioDestinationHandler::StopPlatformDestination() {
  allow_pulling_audio_graph_.store(false, std::memory_order_release);
  if (platform_destination_ && platform_destination_->IsPlaying()) {
    platform_destination_->Stop();
  }
}

void RealtimeAudioDestinationHandler::Pause() {
  if (platform_destination_) {
    platform_destination_->Pause();
  }
}

void RealtimeAudioDestinationHandler::Resume() {
  if (platform_destination_) {
    platform_destination_->Resume();
  }
}

double RealtimeAudioDestinationHandler::SampleRate() const {
  if (platform_destination_) {
    return platform_destination_->SampleRate();
  }
  return sample_rate_.value_or(0);
}

unsigned RealtimeAudioDestinationHandler::MaxChannelCount() const {
  return platform_destination_ ? static_cast<unsigned>(platform_destination_->MaxChannelCount()) : 0;
}

uint32_t RealtimeAudioDestinationHandler::GetCallbackBufferSize() const {
  CHECK(platform_destination_) << "platform_destination_";
  return platform_destination_->CallbackBufferSize();
}

int RealtimeAudioDestinationHandler::GetFramesPerBuffer() const {
  return platform_destination_ ? platform_destination_->FramesPerBuffer() : 0;
}

base::TimeDelta RealtimeAudioDestinationHandler::GetPlatformBufferDuration() const {
  CHECK(platform_destination_) << "platform_destination_";
  return platform_destination_->GetPlatformBufferDuration();
}

void RealtimeAudioDestinationHandler::SetSinkDescriptor(const WebAudioSinkDescriptor& sink_descriptor,
                                                        const media::AudioParameters& params) {
  const bool was_rendering = platform_destination_ && platform_destination_->IsPlaying();
  scoped_refptr<AudioDestination> replacement =
      AudioDestination::Create(*this, sink_descriptor, params.IsValid() ? params : EffectiveOutputParams(),
                               latency_hint_, sample_rate_, DeferredTaskHandler::RenderQuantumFrames());
  StopPlatformDestination();
  AudioHandler::SetChannelCount(static_cast<unsigned>(params.IsValid() ? params.channels() : 2));
  platform_destination_ = std::move(replacement);
  sink_descriptor_ = sink_descriptor;
  output_params_ = params;
  // A running context keeps running on the new sink; otherwise it would stay
  // silent until something started rendering again, which nothing does.
  if (was_rendering) {
    StartPlatformDestination();
  }
}

void RealtimeAudioDestinationHandler::SetChannelCount(unsigned channel_count) {
  CHECK(channel_count <= MaxChannelCount()) << "channel_count <= MaxChannelCount()";
  const unsigned old_channel_count = ChannelCount();
  AudioHandler::SetChannelCount(channel_count);
  if (ChannelCount() != old_channel_count && IsInitialized()) {
    StopPlatformDestination();
    CreatePlatformDestination();
    StartPlatformDestination();
  }
}

void RealtimeAudioDestinationHandler::Render(AudioBus* destination_bus,
                                             uint32_t frames_to_process,
                                             const AudioIOPosition& output_position,
                                             const AudioCallbackMetric& metric,
                                             base::TimeDelta playout_delay,
                                             const media::AudioGlitchInfo& glitch_info) {
  ScopedDenormalFlush flush_denormals;
  AudioContext* context = GetAudioContext();
  if (!context) {
    return;
  }
  GetDeferredTaskHandler().SetAudioThreadToCurrentThread();
  if (!IsInitialized()) {
    destination_bus->Zero();
    return;
  }
  context->HandlePreRenderTasks(frames_to_process, output_position, metric, playout_delay, glitch_info);
  if (IsPullingAudioGraphAllowed()) {
    AudioBus* rendered = Input(0).Pull(destination_bus, frames_to_process);
    if (!rendered) {
      destination_bus->Zero();
    } else if (rendered != destination_bus) {
      destination_bus->CopyFrom(*rendered);
    }
  } else {
    destination_bus->Zero();
  }
  GetDeferredTaskHandler().ProcessAutomaticPullNodes(frames_to_process);
  context->HandlePostRenderTasks();
  context->HandleAudibility(destination_bus);
  AdvanceCurrentSampleFrame(frames_to_process);
}

void RealtimeAudioDestinationHandler::OnRenderError() {
  if (IsInitialized() && GetAudioContext()) {
    GetAudioContext()->OnRenderError();
  }
}

void RealtimeAudioDestinationHandler::AddObserver(Observer* observer) {
  observers_->AddObserver(observer);
}

void RealtimeAudioDestinationHandler::RemoveObserver(Observer* observer) {
  observers_->RemoveObserver(observer);
}

}  // namespace blink
