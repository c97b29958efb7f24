// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/audio_destination.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/metrics/histogram_functions.h"
#include "media/base/audio_bus.h"
#include "streamcore/webaudio/platform/audio/audio_bus.h"
#include "streamcore/webaudio/platform/audio/audio_utilities.h"
#include "streamcore/webaudio/platform/audio/media_multi_channel_resampler.h"
#include "streamcore/webaudio/platform/audio/push_pull_fifo.h"
#include "streamcore/webaudio/platform/audio/timer_based_web_audio_device.h"
#include "streamcore/webaudio/wtf/allocator/partitions.h"

namespace blink {

namespace {
// The destination FIFO holds at least this many frames.
constexpr uint32_t kMinFIFOLength = 16384;
}  // namespace

void* AudioDestination::operator new(size_t size) {
  return WTF::Partitions::FastMalloc(size, "blink::AudioDestination");
}

void AudioDestination::operator delete(void* ptr) {
  WTF::Partitions::FastFree(ptr);
}

// static
scoped_refptr<AudioDestination> AudioDestination::Create(AudioIOCallback& callback,
                                                         const WebAudioSinkDescriptor& sink_descriptor,
                                                         const media::AudioParameters& sink_params,
                                                         const WebAudioLatencyHint& latency_hint,
                                                         std::optional<float> context_sample_rate,
                                                         unsigned render_quantum_frames) {
  return base::WrapRefCounted(new AudioDestination(callback, sink_descriptor, sink_params, latency_hint,
                                                   context_sample_rate, render_quantum_frames));
}

AudioDestination::AudioDestination(AudioIOCallback& callback,
                                   const WebAudioSinkDescriptor& sink_descriptor,
                                   const media::AudioParameters& sink_params,
                                   const WebAudioLatencyHint&,
                                   std::optional<float> context_sample_rate,
                                   unsigned render_quantum_frames)
    : render_quantum_frames_(render_quantum_frames), callback_(callback) {
  web_audio_device_ = CreateAudioOutputDevice(sink_descriptor, sink_params, this);
  CHECK(web_audio_device_) << "web_audio_device_";
  callback_buffer_size_ = static_cast<uint32_t>(web_audio_device_->FramesPerBuffer());
  number_of_output_channels_ = static_cast<unsigned>(sink_params.channels());
  device_sample_rate_ = static_cast<float>(web_audio_device_->SampleRate());
  const double device_rate = device_sample_rate_;
  context_sample_rate_ = context_sample_rate.value_or(device_sample_rate_);

  fifo_ = std::make_unique<PushPullFIFO>(number_of_output_channels_,
                                         std::max(kMinFIFOLength, callback_buffer_size_ + render_quantum_frames_),
                                         render_quantum_frames_);
  output_bus_ = AudioBus::Create(number_of_output_channels_, render_quantum_frames_, /*allocate=*/false);
  render_bus_ = AudioBus::Create(number_of_output_channels_, render_quantum_frames_);

  VLOG(3) << fmt::format("{}({{output_channels={}}})", "AudioDestination", number_of_output_channels_);
  VLOG(3) << fmt::format("{} => (device callback buffer size={} frames)", "AudioDestination", callback_buffer_size_);
  VLOG(3) << fmt::format("{} => (device sample rate={:.0f} Hz)", "AudioDestination", device_rate);

  metric_reporter_.Initialize(static_cast<int>(callback_buffer_size_), static_cast<float>(device_rate));

  // Prime the FIFO so the first device request is served without underflow.
  const int priming_pushes =
      static_cast<int>(std::ceil(callback_buffer_size_ / static_cast<float>(render_quantum_frames_)));
  for (int i = 0; i < priming_pushes; ++i) {
    fifo_->Push(render_bus_.get());
  }

  const double ratio = context_sample_rate_ / device_rate;
  if (context_sample_rate_ != device_rate) {
    VLOG(3) << fmt::format("{} => (resampling from {:.0f} Hz to {:.0f} Hz)", "AudioDestination",
                           context_sample_rate_, device_rate);
    resampler_ = std::make_unique<MediaMultiChannelResampler>(
        static_cast<int>(number_of_output_channels_), ratio, render_quantum_frames_,
        base::BindRepeating(&AudioDestination::ProvideResamplerInput, base::Unretained(this)));
    resampler_bus_ = media::AudioBus::CreateWrapper(static_cast<int>(render_bus_->NumberOfChannels()));
    for (unsigned i = 0; i < render_bus_->NumberOfChannels(); ++i) {
      resampler_bus_->SetChannelData(static_cast<int>(i), render_bus_->Channel(i)->MutableData());
    }
    resampler_bus_->set_frames(static_cast<int>(render_bus_->length()));
  } else {
    VLOG(3) << fmt::format("{} => (no resampling: context sample rate set to {:.0f} Hz)", "AudioDestination",
                           context_sample_rate_);
  }

  base::UmaHistogramSparse("WebAudio.AudioDestination.CallbackBufferSize", static_cast<int>(callback_buffer_size_));
  base::UmaHistogramSparse("WebAudio.AudioContext.HardwareSampleRate", static_cast<int>(device_rate));
  if (context_sample_rate) {
    base::UmaHistogramSparse("WebAudio.AudioContextOptions.sampleRate", static_cast<int>(*context_sample_rate));
    base::UmaHistogramSparse("WebAudio.AudioContextOptions.sampleRateRatio",
                             resampler_ ? static_cast<int>(100.0 * ratio + 0.5) : 100);
  }
}

AudioDestination::~AudioDestination() {
  Stop();
  // Stops and joins "BroadcastAudioThread". A pump already under way still
  // calls Render() until then, with web_audio_device_ already null: reset()
  // clears the pointer before it destroys the device.
  web_audio_device_.reset();
  fifo_reporter_.Flush();
}

int AudioDestination::FramesPerBuffer() const {
  return web_audio_device_->FramesPerBuffer();
}

int AudioDestination::MaxChannelCount() const {
  return web_audio_device_->MaxChannelCount();
}

base::TimeDelta AudioDestination::GetPlatformBufferDuration() const {
  return audio_utilities::FramesToTime(web_audio_device_->FramesPerBuffer(),
                                       static_cast<float>(web_audio_device_->SampleRate()));
}

void AudioDestination::SetDetectSilence(bool detect_silence) {
  VLOG(3) << fmt::format("{}(detect_silence = {})", "SetDetectSilence", detect_silence);
  web_audio_device_->SetDetectSilence(detect_silence);
}

int AudioDestination::Render(base::TimeDelta delay,
                             base::TimeTicks delay_timestamp,
                             const media::AudioGlitchInfo& glitch_info,
                             media::AudioBus* dest) {
  const uint32_t number_of_frames = static_cast<uint32_t>(dest->frames());
  CHECK(static_cast<size_t>(dest->channels()) == number_of_output_channels_)
      << "static_cast<size_t>(dest->channels()) == number_of_output_channels_";
  CHECK(number_of_frames == callback_buffer_size_) << "number_of_frames == callback_buffer_size_";

  if (!is_latency_metric_collected_ && delay.is_positive()) {
    base::UmaHistogramExactLinear("WebAudio.AudioDestination.HardwareOutputLatency",
                                  static_cast<int>(delay.InMilliseconds()), 100);
    is_latency_metric_collected_ = true;
  }
  if (fifo_->length() < number_of_frames) {
    // Cannot happen with the lengths chosen above; a buffer that is left as
    // it came would replay stale audio, so it is silenced.
    dest->Zero();
    return 0;
  }
  for (unsigned i = 0; i < number_of_output_channels_; ++i) {
    output_bus_->SetChannelMemory(i, dest->channel(static_cast<int>(i)), number_of_frames);
  }
  const size_t frames_to_render = fifo_->Pull(output_bus_.get(), number_of_frames);
  const float device_rate = device_sample_rate_;
  const base::TimeDelta fifo_delay = audio_utilities::FramesToTime(fifo_->GetFramesAvailable(), device_rate);
  RequestRender(number_of_frames, frames_to_render, delay + audio_utilities::FramesToTime(number_of_frames, device_rate),
                delay_timestamp, glitch_info);
  fifo_reporter_.ReportCallback(fifo_delay, fifo_->TakeAndResetMetrics());
  return static_cast<int>(number_of_frames);
}

void AudioDestination::RequestRender(size_t frames_requested,
                                     size_t frames_to_render,
                                     base::TimeDelta delay,
                                     base::TimeTicks delay_timestamp,
                                     const media::AudioGlitchInfo& glitch_info) {
  if (!state_change_lock_.Try()) {
    return;
  }
  if (device_state_ != DeviceState::kRunning) {
    state_change_lock_.Release();
    return;
  }
  metric_reporter_.BeginTrace(base::TimeTicks::Now());
  if (frames_elapsed_ == 0) {
    VLOG(3) << fmt::format("{} => (rendering is now alive)", "RequestRender");
  }
  const float device_rate = device_sample_rate_;
  delay_to_report_ = delay + audio_utilities::FramesToTime(fifo_->GetFramesAvailable(), device_rate);
  glitch_info_accumulator_.Add(glitch_info);

  output_position_.position = frames_elapsed_ / static_cast<double>(device_rate) - delay.InSecondsF();
  output_position_.timestamp = (delay_timestamp - base::TimeTicks()).InSecondsF();
  output_position_.hardware_output_latency = delay.InSecondsF();
  const base::TimeTicks t0 = base::TimeTicks::Now();

  for (size_t pushed = 0; pushed < frames_to_render; pushed += render_quantum_frames_) {
    if (callback_buffer_size_ > render_quantum_frames_ * 2) {
      const double elapsed = (base::TimeTicks::Now() - t0).InSecondsF();
      output_position_.position += elapsed;
      output_position_.timestamp += elapsed;
    }
    if (output_position_.position < 0) {
      output_position_.position = 0;
    }
    if (resampler_) {
      resampler_->ResampleInternal(static_cast<int>(render_quantum_frames_), resampler_bus_.get());
    } else {
      callback_.Render(render_bus_.get(), render_quantum_frames_, output_position_, metric_reporter_.GetMetric(),
                       delay_to_report_, glitch_info_accumulator_.GetAndReset());
    }
    fifo_->Push(render_bus_.get());
  }
  frames_elapsed_ += frames_requested;
  metric_reporter_.EndTrace(base::TimeTicks::Now());
  state_change_lock_.Release();
}

void AudioDestination::ProvideResamplerInput(int resampler_frame_delay, AudioBus* dest) {
  callback_.Render(dest, render_quantum_frames_, output_position_, metric_reporter_.GetMetric(),
                   audio_utilities::FramesToTime(resampler_frame_delay, context_sample_rate_) + delay_to_report_,
                   glitch_info_accumulator_.GetAndReset());
}

void AudioDestination::OnRenderError() {
  callback_.OnRenderError();
}

void AudioDestination::SetDeviceState(DeviceState state) {
  base::AutoLock locked(state_change_lock_);
  device_state_ = state;
}

void AudioDestination::Start() {
  VLOG(3) << "Start";
  if (device_state_ != DeviceState::kStopped) {
    return;
  }
  web_audio_device_->Start();
  SetDeviceState(DeviceState::kRunning);
}

void AudioDestination::Stop() {
  VLOG(3) << "Stop";
  if (device_state_ == DeviceState::kStopped) {
    return;
  }
  web_audio_device_->Stop();
  SetDeviceState(DeviceState::kStopped);
}

void AudioDestination::Pause() {
  VLOG(3) << "Pause";
  if (device_state_ != DeviceState::kRunning) {
    return;
  }
  web_audio_device_->Pause();
  SetDeviceState(DeviceState::kPaused);
}

void AudioDestination::Resume() {
  VLOG(3) << "Resume";
  if (device_state_ != DeviceState::kPaused) {
    return;
  }
  web_audio_device_->Resume();
  SetDeviceState(DeviceState::kRunning);
}

}  // namespace blink
