// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_stream_source_handler.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/check.h"
#include "base/logging.h"
#include "base/trace_event/trace_event.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/input_gain.h"
#include "streamcore/webaudio/realtime_audio_destination_node.h"

namespace blink {
namespace {
constexpr unsigned kQuantumFrames = 128;
}  // namespace

AudioStreamSourceHandler::AudioStreamSourceHandler(const media::AudioParameters& params,
                                                   const media::ChannelLayoutConfig& layout,
                                                   AudioNode& node,
                                                   AudioParamHandler& gain)
    : AudioHandler(kNodeTypeAudioStreamSource, node),
      captured_params_(params),
      layout_(layout),
      gain_(&gain),
      gain_values_(kQuantumFrames),
      mixer_(params.channel_layout_config(), layout),
      sink_(std::make_unique<WebAudioMediaStreamAudioSink>()) {
  AddOutput(static_cast<unsigned>(layout.channels()));
  // The one context kind with a destination that starts is AudioContext.
  observed_destination_ = static_cast<AudioContext*>(Context())->ObserveStartUnlessPulling(this);
  if (!observed_destination_) {
    Initialize();
  }
}

AudioStreamSourceHandler::~AudioStreamSourceHandler() {
  sink_.reset();
  if (observed_destination_) {
    observed_destination_->RemoveObserver(this);
  }
}

// static
scoped_refptr<AudioStreamSourceHandler> AudioStreamSourceHandler::Create(const media::AudioParameters& params,
                                                                         const media::ChannelLayoutConfig& layout,
                                                                         AudioNode& node,
                                                                         AudioParamHandler& gain) {
  return base::WrapRefCounted(new AudioStreamSourceHandler(params, layout, node, gain));
}

void AudioStreamSourceHandler::OnStarted() {
  if (!IsInitialized()) {
    Initialize();
  }
}

void AudioStreamSourceHandler::Initialize() {
  const media::AudioParameters source(captured_params_.format(), layout_, captured_params_.sample_rate(),
                                      captured_params_.frames_per_buffer());
  const media::AudioParameters output(media::AudioParameters::AUDIO_PCM_LOW_LATENCY, layout_,
                                      static_cast<int>(ContextSampleRate()), kQuantumFrames);
  auto* context = static_cast<AudioContext*>(Context());
  sink_->Initialize(source, output, context->PlatformBufferDuration());
  AudioHandler::Initialize();
}

void AudioStreamSourceHandler::OnCapturedAudio(const media::AudioBus& audio, base::TimeTicks capture_time) {
  TRACE_EVENT2("disabled-by-default-webaudio.audionode", "AudioStreamSourceHandler::OnCapturedAudio", "frames",
               audio.frames(), "capture_time", capture_time.since_origin().InMicroseconds());
  CHECK(audio.frames() == captured_params_.frames_per_buffer())
      << "audio.frames() == captured_params_.frames_per_buffer()";
  std::unique_ptr<media::AudioBus> converted = media::AudioBus::Create(layout_.channels(), audio.frames());
  {
    std::lock_guard<std::mutex> locked(mixer_lock_);
    mixer_.Transform(&audio, converted.get(), 1.0f);
  }
  delay_.Process(*converted, base::Microseconds(delay_us_.load(std::memory_order_relaxed)),
                 static_cast<float>(captured_params_.sample_rate()));
  sink_->OnData(*converted, capture_time);
}

void AudioStreamSourceHandler::Process(uint32_t number_of_frames) {
  TRACE_EVENT2("disabled-by-default-webaudio.audionode", "AudioStreamSourceHandler::Process", "this",
               reinterpret_cast<uintptr_t>(this), "number_of_frames", number_of_frames);
  AudioBus* output = Output(0).Bus();
  if (!IsInitialized() || output->NumberOfChannels() != static_cast<unsigned>(layout_.channels())) {
    output->Zero();
    return;
  }
  std::unique_ptr<media::AudioBus> wrapped = media::AudioBus::CreateWrapper(static_cast<int>(output->NumberOfChannels()));
  for (unsigned c = 0; c < output->NumberOfChannels(); ++c) {
    wrapped->SetChannelData(static_cast<int>(c), output->Channel(c)->MutableData());
  }
  wrapped->set_frames(static_cast<int>(number_of_frames));
  CHECK(wrapped->frames() == static_cast<int>(number_of_frames))
      << "wrapped_audio_bus->frames() == base::checked_cast<int>(number_of_frames)";
  sink_->ProvideInput(wrapped.get());

  if (!ApplyInputGain(*gain_, *output, number_of_frames, gain_values_.Data())) {
    return;
  }
  if (!alive_) {
    VLOG(3) << fmt::format("{}({{number_of_frames={}}})", "Process", number_of_frames);
    VLOG(3) << fmt::format("{} => (audio source is now alive and audio frames are sent to the output)", "Process");
    alive_ = true;
  }
}

void AudioStreamSourceHandler::ProcessOnlyAudioParams(uint32_t number_of_frames) {
  float scratch[kQuantumFrames];
  gain_->CalculateSampleAccurateValues(scratch, std::min<uint32_t>(number_of_frames, kQuantumFrames));
}

void AudioStreamSourceHandler::setMixingMatrix(std::vector<std::vector<float>> matrix) {
  std::lock_guard<std::mutex> locked(mixer_lock_);
  mixer_.setMatrix(std::move(matrix));
}

void AudioStreamSourceHandler::SetAudioErrorCallback(base::OnceCallback<void(std::string)> callback) {
  error_relay_.Set(std::move(callback));
}

void AudioStreamSourceHandler::OnAudioError(const std::string& message) {
  error_relay_.Report(message);
}

}  // namespace blink
