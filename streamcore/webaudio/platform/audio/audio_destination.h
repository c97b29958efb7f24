// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_DESTINATION_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_DESTINATION_H_

// Stands between the graph and the render device. The device asks for
// buffers of its own size at its own rate; the graph renders 128-frame quanta
// at the context's rate. A FIFO (primed with silence so the first request is
// served) sits between them; after each device request the destination
// renders as many quanta as the FIFO needs, through a resampler when the two
// rates differ, and tells the graph where playback stands.
//
// Guarantees: the render thread never waits for the main thread: it only
// tries the state lock and renders nothing when that fails or the device is
// not running. A device buffer is always fully written.
// Threading: created, started, stopped and destroyed on the main thread;
// Render() and the resampler callback on the device's thread
// ("BroadcastAudioThread").
// Ownership: reference counted; owns the device, FIFO and resampler; borrows
// the callback (the realtime destination handler), which must outlive it.

#include <atomic>
#include <memory>
#include <optional>

#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/synchronization/lock.h"
#include "media/base/audio_glitch_info.h"
#include "media/base/audio_parameters.h"
#include "media/base/audio_renderer_sink.h"
#include "streamcore/webaudio/platform/audio/audio_callback_metric_reporter.h"
#include "streamcore/webaudio/platform/audio/audio_io_callback.h"
#include "streamcore/webaudio/platform/audio/push_pull_fifo_metrics_reporter.h"
#include "streamcore/webaudio/web_audio_latency_hint.h"
#include "streamcore/webaudio/web_audio_sink_descriptor.h"

namespace media {
class AudioBus;
}

namespace blink {

class AudioBus;
class MediaMultiChannelResampler;
class PushPullFIFO;
class TimerBasedWebAudioDevice;

class AudioDestination : public media::AudioRendererSink::RenderCallback,
                         public base::RefCountedThreadSafe<AudioDestination> {
 public:
  enum class DeviceState { kRunning = 0, kPaused = 1, kStopped = 2 };

  static scoped_refptr<AudioDestination> Create(AudioIOCallback& callback,
                                                const WebAudioSinkDescriptor& sink_descriptor,
                                                const media::AudioParameters& sink_params,
                                                const WebAudioLatencyHint& latency_hint,
                                                std::optional<float> context_sample_rate,
                                                unsigned render_quantum_frames);

  AudioDestination(const AudioDestination&) = delete;
  AudioDestination& operator=(const AudioDestination&) = delete;

  static void* operator new(size_t size);
  static void operator delete(void* ptr);

  void Start();
  void Stop();
  void Pause();
  void Resume();
  bool IsPlaying() const { return device_state_ == DeviceState::kRunning; }

  float SampleRate() const { return context_sample_rate_; }
  uint32_t CallbackBufferSize() const { return callback_buffer_size_; }
  int FramesPerBuffer() const;
  int MaxChannelCount() const;
  base::TimeDelta GetPlatformBufferDuration() const;
  void SetDetectSilence(bool detect_silence);

  // media::AudioRendererSink::RenderCallback:
  int Render(base::TimeDelta delay,
             base::TimeTicks delay_timestamp,
             const media::AudioGlitchInfo& glitch_info,
             media::AudioBus* dest) override;
  void OnRenderError() override;

 private:
  friend class base::RefCountedThreadSafe<AudioDestination>;
  AudioDestination(AudioIOCallback& callback,
                   const WebAudioSinkDescriptor& sink_descriptor,
                   const media::AudioParameters& sink_params,
                   const WebAudioLatencyHint& latency_hint,
                   std::optional<float> context_sample_rate,
                   unsigned render_quantum_frames);
  ~AudioDestination() override;

  void RequestRender(size_t frames_requested,
                     size_t frames_to_render,
                     base::TimeDelta delay,
                     base::TimeTicks delay_timestamp,
                     const media::AudioGlitchInfo& glitch_info);
  void ProvideResamplerInput(int resampler_frame_delay, AudioBus* dest);
  void SetDeviceState(DeviceState state);

  // Main thread only: the render path never reads it, since the destructor
  // clears it while the device's thread may still be rendering.
  std::unique_ptr<TimerBasedWebAudioDevice> web_audio_device_;
  float device_sample_rate_ = 0;
  uint32_t callback_buffer_size_ = 0;
  unsigned number_of_output_channels_ = 0;
  const unsigned render_quantum_frames_;
  float context_sample_rate_ = 0;
  std::unique_ptr<PushPullFIFO> fifo_;
  scoped_refptr<AudioBus> output_bus_;
  scoped_refptr<AudioBus> render_bus_;
  AudioIOCallback& callback_;
  size_t frames_elapsed_ = 0;
  std::unique_ptr<MediaMultiChannelResampler> resampler_;
  std::unique_ptr<media::AudioBus> resampler_bus_;
  AudioIOPosition output_position_;
  media::AudioGlitchInfo::Accumulator glitch_info_accumulator_;
  base::TimeDelta delay_to_report_;
  base::Lock state_change_lock_;
  std::atomic<DeviceState> device_state_{DeviceState::kStopped};
  AudioCallbackMetricReporter metric_reporter_;
  PushPullFIFOMetricsReporter fifo_reporter_{"WebAudio.AudioDestination"};
  bool is_latency_metric_collected_ = false;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_DESTINATION_H_
