// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_REALTIME_AUDIO_DESTINATION_HANDLER_H_
#define STREAMCORE_WEBAUDIO_REALTIME_AUDIO_DESTINATION_HANDLER_H_

// Connects a context's graph to a platform destination: each callback of the
// destination renders exactly one quantum by pulling the handler's input,
// then processes the automatically pulled nodes (taps). Owns the choice of
// sink: SetSinkDescriptor replaces the platform destination; when the old
// one was rendering the new one starts rendering too.
//
// Threading: main thread for set-up, sink changes and start/stop; Render on
// the platform destination's thread ("BroadcastAudioThread").
// Ownership: owns (a reference to) the platform destination, which borrows
// this handler as its callback and is stopped and released before it.

#include <atomic>
#include <optional>

#include "base/memory/scoped_refptr.h"
#include "media/base/audio_parameters.h"
#include "streamcore/observer_list_thread_safe.h"
#include "streamcore/webaudio/audio_destination_handler.h"
#include "streamcore/webaudio/platform/audio/audio_io_callback.h"
#include "streamcore/webaudio/web_audio_latency_hint.h"
#include "streamcore/webaudio/web_audio_sink_descriptor.h"

namespace blink {

class AudioContext;
class AudioDestination;

class RealtimeAudioDestinationHandler final : public AudioDestinationHandler, public AudioIOCallback {
 public:
  class Observer {
   public:
    virtual ~Observer() = default;
    virtual void OnStarted() = 0;
  };

  static scoped_refptr<RealtimeAudioDestinationHandler> Create(AudioNode& node,
                                                               const WebAudioSinkDescriptor& sink_descriptor,
                                                               const WebAudioLatencyHint& latency_hint,
                                                               std::optional<float> sample_rate);

  // AudioHandler:
  void Dispose() override;
  void Initialize() override;
  void Uninitialize() override;
  bool RequiresTailProcessing() const override { return false; }
  double TailTime() const override { return 0; }
  double LatencyTime() const override { return 0; }
  void SetChannelCount(unsigned channel_count) override;

  // AudioDestinationHandler:
  void StartRendering() override { StartPlatformDestination(); }
  void StopRendering() override { StopPlatformDestination(); }
  void Pause() override;
  void Resume() override;
  double SampleRate() const override;
  unsigned MaxChannelCount() const override;

  // AudioIOCallback:
  void Render(AudioBus* destination_bus,
              uint32_t frames_to_process,
              const AudioIOPosition& output_position,
              const AudioCallbackMetric& metric,
              base::TimeDelta playout_delay,
              const media::AudioGlitchInfo& glitch_info) override;
  void OnRenderError() override;

  void SetSinkDescriptor(const WebAudioSinkDescriptor& sink_descriptor, const media::AudioParameters& params);
  const media::AudioParameters& GetOuputParams() const { return output_params_; }
  uint32_t GetCallbackBufferSize() const;
  int GetFramesPerBuffer() const;
  base::TimeDelta GetPlatformBufferDuration() const;
  bool IsPullingAudioGraphAllowed() const { return allow_pulling_audio_graph_.load(std::memory_order_acquire); }

  void AddObserver(Observer* observer);
  void RemoveObserver(Observer* observer);

 private:
  RealtimeAudioDestinationHandler(AudioNode& node,
                                  const WebAudioSinkDescriptor& sink_descriptor,
                                  const WebAudioLatencyHint& latency_hint,
                                  std::optional<float> sample_rate);
  ~RealtimeAudioDestinationHandler() override;

  AudioContext* GetAudioContext() const;
  // The sink's parameters, or the unavailable-device ones before a sink was
  // given (a destination cannot run at rate 0).
  media::AudioParameters EffectiveOutputParams() const;
  void CreatePlatformDestination();
  void StartPlatformDestination();
  void StopPlatformDestination();

  WebAudioSinkDescriptor sink_descriptor_;
  media::AudioParameters output_params_;
  const WebAudioLatencyHint latency_hint_;
  scoped_refptr<AudioDestination> platform_destination_;
  const std::optional<float> sample_rate_;
  std::atomic<bool> allow_pulling_audio_graph_{false};
  scoped_refptr<streamcore::ObserverListThreadSafe<Observer>> observers_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_REALTIME_AUDIO_DESTINATION_HANDLER_H_
