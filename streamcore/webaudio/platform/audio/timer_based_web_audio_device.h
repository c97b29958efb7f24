// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_TIMER_BASED_WEB_AUDIO_DEVICE_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_TIMER_BASED_WEB_AUDIO_DEVICE_H_

// The engine's render clock. A thread named "BroadcastAudioThread" (asked
// for real-time FIFO scheduling; with one warning it runs at normal priority
// where that is refused) renders one device buffer at a time at absolute
// deadlines start + k × buffer duration, so the graph and its taps keep the
// sample rate's pace whether or not a loudspeaker exists. A pump is never
// early; late pumps run back to back until the count has caught up; a stop
// and a later start begin a new run.
//
// With an output device, each rendered buffer is also pushed into a FIFO of
// two buffers from which the device's stream pulls on its own thread, so
// neither clock waits for the other (missing frames play as silence, excess
// frames drop the oldest).
//
// Threading: constructed, started, stopped and destroyed on the main thread;
// renders on "BroadcastAudioThread"; Render() (the stream's side) on the
// output stream's thread. The FIFO lock is the only lock.
// Ownership: owns the pump and the output device; borrows the render
// callback (the destination), which must outlive the device.

#include <atomic>
#include <memory>
#include <optional>

#include "base/functional/callback.h"
#include "base/threading/thread.h"
#include "base/time/time.h"
#include "base/timer/deadline_timer.h"
#include "media/base/audio_parameters.h"
#include "media/base/audio_renderer_sink.h"
#include "streamcore/webaudio/platform/audio/push_pull_fifo.h"
#include "streamcore/webaudio/platform/audio/push_pull_fifo_metrics_reporter.h"
#include "streamcore/webaudio/platform/audio/web_audio_device.h"
#include "streamcore/webaudio/web_audio_sink_descriptor.h"

namespace media {
class AudioBus;
}

namespace blink {

class AudioBus;
class AudioOutputDevice;

class TimerBasedWebAudioDevice : public WebAudioDevice, public media::AudioRendererSink::RenderCallback {
 public:
  // The pump thread and its timer.
  class BroadcastAudioPump : public base::Thread {
   public:
    static constexpr char kThreadName[] = "BroadcastAudioThread";

    BroadcastAudioPump(const media::AudioParameters& params,
                       media::AudioRendererSink::RenderCallback* callback,
                       base::RepeatingCallback<void(media::AudioBus*)> on_rendered);
    ~BroadcastAudioPump() override;

    // Starts the thread and waits until it runs.
    void StartThread();
    void StartPumping();
    void StopPumping();

    // Deadline of pump `pump_count` of a run that started at `start`.
    static base::TimeTicks Deadline(base::TimeTicks start, int64_t pump_count, const media::AudioParameters& params);

   private:
    void Init() override;
    void CleanUp() override;
    void StartOnThread();
    void StopOnThread();
    void ScheduleNextPump();
    void Pump();

    const media::AudioParameters params_;
    media::AudioRendererSink::RenderCallback* const callback_;
    const std::unique_ptr<media::AudioBus> pump_buffer_;
    const base::RepeatingCallback<void(media::AudioBus*)> on_rendered_;
    // Pump-thread state.
    base::TimeTicks start_time_;
    std::optional<base::TimeTicks> last_pump_time_;
    int64_t pump_count_ = 0;
    std::unique_ptr<base::DeadlineTimer> timer_;
  };

  TimerBasedWebAudioDevice(const media::AudioParameters& params, media::AudioRendererSink::RenderCallback* callback);
  ~TimerBasedWebAudioDevice() override;

  // Starts the pump thread early; optional, Start() does it too.
  void Initialize();

  // WebAudioDevice:
  void Start() override;
  void Stop() override;
  void Pause() override;
  void Resume() override;
  double SampleRate() override;
  int FramesPerBuffer() override;
  int MaxChannelCount() override;
  void SetDetectSilence(bool) override {}

  // Must be called while the pump thread is not running.
  void SetOutputDevice(std::unique_ptr<AudioOutputDevice> output_device);
  bool has_output_device() const { return output_device_ != nullptr; }

  // media::AudioRendererSink::RenderCallback, for the output stream:
  int Render(base::TimeDelta delay,
             base::TimeTicks delay_timestamp,
             const media::AudioGlitchInfo& glitch_info,
             media::AudioBus* dest) override;
  void OnRenderError() override;

 private:
  void OnRendered(media::AudioBus* bus);

  const media::AudioParameters params_;
  PushPullFIFO fifo_;
  PushPullFIFOMetricsReporter fifo_reporter_;
  scoped_refptr<AudioBus> stream_wrapper_;
  scoped_refptr<AudioBus> pump_wrapper_;
  std::atomic<bool> output_started_{false};
  std::unique_ptr<AudioOutputDevice> output_device_;
  std::unique_ptr<BroadcastAudioPump> pump_;
};

// Always a timer-driven device; with an audible sink also an output device
// on the named sink, when one can be opened (otherwise an error is logged
// and the timer alone clocks the graph).
std::unique_ptr<TimerBasedWebAudioDevice> CreateAudioOutputDevice(const WebAudioSinkDescriptor& sink,
                                                                  const media::AudioParameters& params,
                                                                  media::AudioRendererSink::RenderCallback* callback);

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_TIMER_BASED_WEB_AUDIO_DEVICE_H_
