// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_CONTEXT_H_
#define STREAMCORE_WEBAUDIO_AUDIO_CONTEXT_H_

// The realtime audio context: the one graph of the process, rendered by its
// realtime destination on "BroadcastAudioThread". Initialize() starts
// rendering; graph changes made on the main thread reach the render thread
// at quantum boundaries.
//
// Threading: created, initialised, edited and destroyed on the main thread;
// the pre- and post-render steps on the render thread (they only try the
// graph lock). Ownership: owned by the platform services.

#include <memory>
#include <optional>

#include "base/memory/weak_ptr.h"
#include "streamcore/webaudio/audio_context_options.h"
#include "streamcore/webaudio/base_audio_context.h"
#include "streamcore/webaudio/realtime_audio_destination_handler.h"
#include "streamcore/webaudio/platform/audio/audio_io_callback.h"
#include "streamcore/webaudio/web_audio_latency_hint.h"
#include "streamcore/webaudio/web_audio_sink_descriptor.h"

namespace blink {

class AudioBus;
class RealtimeAudioDestinationNode;

class AudioContext final : public BaseAudioContext {
 public:
  // The sample rate must be present and valid for an audio buffer (3000 to
  // 768000 Hz); anything else is a bug of the caller and stops the process.
  static std::unique_ptr<AudioContext> Create(const AudioContextOptions& options);
  ~AudioContext() override;

  // BaseAudioContext:
  bool IsPullingAudioGraph() const override;
  bool HasRealtimeConstraint() override { return true; }
  void StartRendering() override;
  // Marks that a source has started, unless the context is closed.
  void NotifySourceNodeStart() override;
  void Initialize() override;
  void Uninitialize() override;

  // Realtime contexts made and not yet uninitialised, in this process.
  static int HardwareContextCount();
  int context_id() const { return context_id_; }
  bool source_node_started() const { return source_node_started_; }

  RealtimeAudioDestinationNode* GetRealtimeAudioDestinationNode() const;
  // For handlers that need the running rate: null when the graph is already
  // pulled (initialise now); otherwise `observer` is registered with the
  // destination, which is returned so that the observer can leave it.
  RealtimeAudioDestinationHandler* ObserveStartUnlessPulling(RealtimeAudioDestinationHandler::Observer* observer);
  const WebAudioLatencyHint& GetLatencyHint() const { return latency_hint_; }
  double baseLatency() const { return base_latency_; }
  double outputLatency() const;
  AudioIOPosition OutputPosition() const;
  AudioCallbackMetric GetCallbackMetric() const;
  base::TimeDelta PlatformBufferDuration() const;
  int MaxChannelCount() const;
  int CallbackBufferSize() const;
  uint64_t total_audible_renders() const { return total_audible_renders_.load(); }
  bool render_error_occurred() const { return render_error_occurred_; }

  // Render thread.
  bool HandlePreRenderTasks(uint32_t frames_to_process,
                            const AudioIOPosition& output_position,
                            const AudioCallbackMetric& metric,
                            base::TimeDelta playout_delay,
                            const media::AudioGlitchInfo& glitch_info);
  void HandlePostRenderTasks();
  void HandleAudibility(AudioBus* destination_bus);
  void OnRenderError();

  // Running → suspended: the destination stops pulling the graph.
  void SuspendRendering();
  // Suspended or running → closed.
  void StopRendering();
  void DidClose();

 private:
  AudioContext(const WebAudioLatencyHint& latency_hint,
               std::optional<float> sample_rate,
               const WebAudioSinkDescriptor& sink_descriptor);

  // Main thread: the trace of sound starting or stopping.
  void NotifyAudibleAudioStarted();
  void NotifyAudibleAudioStopped();

  const int context_id_;
  AudioIOPosition output_position_;
  AudioCallbackMetric callback_metric_;
  bool source_node_started_ = false;
  double base_latency_ = 0;
  bool is_audible_ = false;
  std::atomic<uint64_t> total_audible_renders_{0};
  const WebAudioLatencyHint latency_hint_;
  const WebAudioSinkDescriptor sink_descriptor_;
  bool render_error_occurred_ = false;
  // Made on the main thread, copied by the audio thread into posted tasks.
  base::WeakPtr<AudioContext> weak_this_;
  base::WeakPtrFactory<AudioContext> weak_factory_{this};
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_CONTEXT_H_
