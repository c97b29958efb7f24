// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/timer_based_web_audio_device.h"

#include <errno.h>
#include <pthread.h>
#include <sched.h>
#include <string.h>

#include <atomic>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/metrics/histogram_functions.h"
#include "media/base/audio_bus.h"
#include "media/base/audio_timestamp_helper.h"
#include "streamcore/webaudio/platform/audio/audio_bus.h"
#include "streamcore/webaudio/platform/audio/audio_output_device.h"

namespace blink {

namespace {

// A low real-time priority: above every normal thread, below the sound
// server's own real-time threads, so our rendering cannot starve them.
constexpr int kRealtimePriority = 10;

// Real-time scheduling needs CAP_SYS_NICE or an RLIMIT_RTPRIO; without
// either the kernel says EPERM. Warned about once per process.
void RequestRealtimeScheduling() {
  sched_param param = {};
  param.sched_priority = kRealtimePriority;
  const int rv = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
  if (rv == 0) {
    return;
  }
  static std::atomic<bool> warned{false};
  if (!warned.exchange(true)) {
    LOG(WARNING) << TimerBasedWebAudioDevice::BroadcastAudioPump::kThreadName
                 << ": real-time scheduling refused (" << strerror(rv) << "); rendering at normal priority";
  }
}

void PointWrapperAt(AudioBus* wrapper, media::AudioBus* bus) {
  for (unsigned i = 0; i < wrapper->NumberOfChannels(); ++i) {
    wrapper->SetChannelMemory(i, bus->channel(static_cast<int>(i)), static_cast<uint32_t>(bus->frames()));
  }
}

}  // namespace

// ---- BroadcastAudioPump ----------------------------------------------------

TimerBasedWebAudioDevice::BroadcastAudioPump::BroadcastAudioPump(
    const media::AudioParameters& params,
    media::AudioRendererSink::RenderCallback* callback,
    base::RepeatingCallback<void(media::AudioBus*)> on_rendered)
    : base::Thread(kThreadName),
      params_(params),
      callback_(callback),
      pump_buffer_(media::AudioBus::Create(params)),
      on_rendered_(std::move(on_rendered)) {}

TimerBasedWebAudioDevice::BroadcastAudioPump::~BroadcastAudioPump() {
  if (IsRunning()) {
    StopPumping();
    Stop();  // Runs the posted stop first, then joins.
  }
}

// static
base::TimeTicks TimerBasedWebAudioDevice::BroadcastAudioPump::Deadline(base::TimeTicks start,
                                                                        int64_t pump_count,
                                                                        const media::AudioParameters& params) {
  // From the start and the count, never from the previous deadline: no
  // rounding accumulates and the clock cannot drift.
  return start + media::AudioTimestampHelper::FramesToTime(params.frames_per_buffer() * pump_count,
                                                           params.sample_rate());
}

void TimerBasedWebAudioDevice::BroadcastAudioPump::StartThread() {
  base::Thread::Options options;
  options.thread_type = base::ThreadType::kRealtimeAudio;
  CHECK(StartWithOptions(std::move(options)));
  CHECK(WaitUntilThreadStarted());
}

void TimerBasedWebAudioDevice::BroadcastAudioPump::Init() {
  RequestRealtimeScheduling();
  timer_ = std::make_unique<base::DeadlineTimer>();
}

void TimerBasedWebAudioDevice::BroadcastAudioPump::CleanUp() {
  // The timer belongs to this thread's sequence.
  timer_.reset();
}

void TimerBasedWebAudioDevice::BroadcastAudioPump::StartPumping() {
  task_runner()->PostTask(FROM_HERE, base::BindOnce(&BroadcastAudioPump::StartOnThread, base::Unretained(this)));
}

void TimerBasedWebAudioDevice::BroadcastAudioPump::StopPumping() {
  task_runner()->PostTask(FROM_HERE, base::BindOnce(&BroadcastAudioPump::StopOnThread, base::Unretained(this)));
}

void TimerBasedWebAudioDevice::BroadcastAudioPump::StartOnThread() {
  if (timer_->IsRunning()) {
    return;
  }
  start_time_ = base::TimeTicks::Now();
  pump_count_ = 0;
  last_pump_time_.reset();
  ScheduleNextPump();
}

void TimerBasedWebAudioDevice::BroadcastAudioPump::StopOnThread() {
  timer_->Stop();
}

void TimerBasedWebAudioDevice::BroadcastAudioPump::ScheduleNextPump() {
  // The timer owns the task and drops it when stopped or destroyed, which
  // happens on this thread before the pump goes away.
  timer_->Start(FROM_HERE, Deadline(start_time_, pump_count_, params_),
                base::BindOnce(&BroadcastAudioPump::Pump, base::Unretained(this)));
}

void TimerBasedWebAudioDevice::BroadcastAudioPump::Pump() {
  const base::TimeTicks now = base::TimeTicks::Now();
  if (last_pump_time_) {
    base::UmaHistogramCustomMicrosecondsTimes("streamcore.WebAudioRender.IntervalMicros", now - *last_pump_time_,
                                              base::Microseconds(2000), base::Microseconds(25000), 40);
  }
  last_pump_time_ = now;
  const base::TimeTicks t0 = base::TimeTicks::Now();
  callback_->Render(base::TimeDelta(), now, media::AudioGlitchInfo(), pump_buffer_.get());
  if (!on_rendered_.is_null()) {
    on_rendered_.Run(pump_buffer_.get());
  }
  base::UmaHistogramCustomMicrosecondsTimes("streamcore.WebAudioRender.DurationMicros",
                                            base::TimeTicks::Now() - t0, base::Microseconds(1),
                                            base::Microseconds(1000000), 50);
  ++pump_count_;
  ScheduleNextPump();
}

// ---- TimerBasedWebAudioDevice ----------------------------------------------

TimerBasedWebAudioDevice::TimerBasedWebAudioDevice(const media::AudioParameters& params,
                                                   media::AudioRendererSink::RenderCallback* callback)
    : params_(params),
      fifo_(params.channels(), 2 * params.frames_per_buffer(), params.frames_per_buffer()),
      fifo_reporter_("WebAudio.TimerBasedWebAudioDevice"),
      stream_wrapper_(AudioBus::Create(params.channels(), params.frames_per_buffer(), /*allocate=*/false)),
      pump_wrapper_(AudioBus::Create(params.channels(), params.frames_per_buffer(), /*allocate=*/false)),
      pump_(std::make_unique<BroadcastAudioPump>(
          params,
          callback,
          base::BindRepeating(&TimerBasedWebAudioDevice::OnRendered, base::Unretained(this)))) {}

TimerBasedWebAudioDevice::~TimerBasedWebAudioDevice() {
  output_started_.exchange(false);
  if (output_device_) {
    output_device_->Stop();
  }
  if (pump_->IsRunning()) {
    pump_->StopPumping();
    pump_->Stop();
  }
  fifo_reporter_.Flush();
  pump_.reset();
  output_device_.reset();
}

void TimerBasedWebAudioDevice::Initialize() {
  pump_->StartThread();
}

void TimerBasedWebAudioDevice::Start() {
  if (output_device_) {
    output_device_->Start();
  }
  if (!pump_->IsRunning()) {
    pump_->StartThread();
  }
  pump_->StartPumping();
}

void TimerBasedWebAudioDevice::Stop() {
  if (output_device_) {
    output_device_->Stop();
  }
  if (pump_->IsRunning()) {
    pump_->StopPumping();
  }
}

void TimerBasedWebAudioDevice::Pause() {
  if (output_device_) {
    output_device_->Pause();
  }
  if (pump_->IsRunning()) {
    pump_->StopPumping();
  }
}

void TimerBasedWebAudioDevice::Resume() {
  if (output_device_) {
    output_device_->Resume();
  }
  if (!pump_->IsRunning()) {
    pump_->StartThread();
  }
  pump_->StartPumping();
}

double TimerBasedWebAudioDevice::SampleRate() {
  return params_.sample_rate();
}

int TimerBasedWebAudioDevice::FramesPerBuffer() {
  return params_.frames_per_buffer();
}

int TimerBasedWebAudioDevice::MaxChannelCount() {
  return params_.channels();
}

void TimerBasedWebAudioDevice::SetOutputDevice(std::unique_ptr<AudioOutputDevice> output_device) {
  CHECK(!pump_->IsRunning()) << "!pump_->IsRunning()";
  output_device_ = std::move(output_device);
}

void TimerBasedWebAudioDevice::OnRendered(media::AudioBus* bus) {
  if (!output_started_.load()) {
    return;
  }
  PointWrapperAt(pump_wrapper_.get(), bus);
  fifo_.Push(pump_wrapper_.get());
}

int TimerBasedWebAudioDevice::Render(base::TimeDelta,
                                     base::TimeTicks,
                                     const media::AudioGlitchInfo&,
                                     media::AudioBus* dest) {
  if (!output_started_.exchange(true)) {
    // Nothing has been pushed yet. The buffer is silenced rather than left
    // as it came: a stream buffer may hold whatever played before.
    dest->Zero();
    return 0;
  }
  PointWrapperAt(stream_wrapper_.get(), dest);
  fifo_.Pull(stream_wrapper_.get(), static_cast<uint32_t>(dest->frames()));
  const double delay_us = fifo_.GetFramesAvailable() * 1000000.0 / params_.sample_rate();
  fifo_reporter_.ReportCallback(base::Microseconds(static_cast<int64_t>(delay_us)), fifo_.TakeAndResetMetrics());
  return dest->frames();
}

void TimerBasedWebAudioDevice::OnRenderError() {
  LOG(ERROR) << "Render error received.";
}

std::unique_ptr<TimerBasedWebAudioDevice> CreateAudioOutputDevice(const WebAudioSinkDescriptor& sink,
                                                                  const media::AudioParameters& params,
                                                                  media::AudioRendererSink::RenderCallback* callback) {
  auto device = std::make_unique<TimerBasedWebAudioDevice>(params, callback);
  if (sink.Type() != WebAudioSinkDescriptor::kAudible) {
    return device;
  }
  std::unique_ptr<AudioOutputDevice> output = AudioOutputDevice::Create(sink.SinkId(), params, device.get());
  if (output) {
    device->SetOutputDevice(std::move(output));
  } else {
    LOG(ERROR) << "Unable to open audio output device for an unknown reason. You will not be able to hear any "
                  "audio and we will attempt to fallback to a fake audio device.";
  }
  return device;
}

}  // namespace blink
