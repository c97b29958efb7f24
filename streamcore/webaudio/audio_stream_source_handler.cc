// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_stream_source_handler.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/check.h"
#include "base/logging.h"
#include "base/trace_event/trace_event.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/platform/audio/vector_math.h"
#include "streamcore/webaudio/realtime_audio_destination_node.h"

namespace blink {
namespace {

constexpr unsigned kQuantumFrames = 128;
constexpr double kMaxDelaySeconds = 2.0;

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
  const base::TimeDelta delay = base::Microseconds(delay_us_.load(std::memory_order_relaxed));
  if (delay <= base::TimeDelta()) {
    delay_lines_.clear();
  } else {
    const float rate = static_cast<float>(captured_params_.sample_rate());
    if (delay_lines_.size() != static_cast<size_t>(converted->channels())) {
      delay_lines_.clear();
      for (int c = 0; c < converted->channels(); ++c) {
        delay_lines_.push_back(
            std::make_unique<Delay>(kMaxDelaySeconds, rate, static_cast<unsigned>(converted->frames())));
      }
    }
    for (int c = 0; c < converted->channels(); ++c) {
      Delay& line = *delay_lines_[c];
      line.set_delay_frames(rate * delay.InSecondsF());
      line.ProcessKRate(converted->channel(c), converted->channel(c), static_cast<uint32_t>(converted->frames()));
    }
  }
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

  if (gain_->HasSampleAccurateValues() && gain_->GetAutomationRate() == AutomationRate::kAudio) {
    float* values = gain_values_.Data();
    gain_->CalculateSampleAccurateValues(values, number_of_frames);
    for (unsigned c = 0; c < output->NumberOfChannels(); ++c) {
      float* samples = output->Channel(c)->MutableData();
      vector_math::Vmul(samples, 1, values, 1, samples, 1, number_of_frames);
    }
    return;
  }
  const float gain = gain_->HasSampleAccurateValues() ? gain_->FinalValue() : gain_->Value();
  if (gain == 0) {
    output->Zero();
  } else if (gain != 1) {
    // Every value scales, negative ones included, as the automated path does.
    for (unsigned c = 0; c < output->NumberOfChannels(); ++c) {
      float* samples = output->Channel(c)->MutableData();
      vector_math::Vsmul(samples, 1, gain, samples, 1, number_of_frames);
    }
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
  std::lock_guard<std::mutex> locked(error_lock_);
  error_callback_ = std::move(callback);
}

void AudioStreamSourceHandler::OnAudioError(const std::string& message) {
  base::OnceCallback<void(std::string)> callback;
  {
    std::lock_guard<std::mutex> locked(error_lock_);
    callback = std::move(error_callback_);
  }
  if (callback) {
    std::move(callback).Run(message);
  }
}

}  // namespace blink
