// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_STREAM_SOURCE_HANDLER_H_
#define STREAMCORE_WEBAUDIO_AUDIO_STREAM_SOURCE_HANDLER_H_

// The render side of a captured-audio source. A capturer pushes fixed-size
// blocks on its own thread: each is remapped to the node's layout, delayed
// if asked (one line per channel, at most 2 s) and queued; each quantum the
// render thread converts queued audio to the context's rate and applies the
// gain. A constant gain scales the block exactly as automation would
// (negative values included).
// It knows the context's rate only once the destination runs: until then it
// is uninitialised and drops pushed blocks.
// Threading: built and configured on the main thread (delay, matrix, error
// callback without the graph lock); OnCapturedAudio on the capture thread
// (the delay lines are that thread's alone); Process on the render thread.
// Locks (never nested): the mixer lock, the sink's lock, the error lock.
// Ownership: owns the sink, mixer and delay lines; shares the gain's
// handler; registers with the realtime destination, which outlives it.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/time/time.h"
#include "media/base/audio_parameters.h"
#include "streamcore/captured_audio_receiver.h"
#include "streamcore/channel_mixer.h"
#include "streamcore/webaudio/audio_handler.h"
#include "streamcore/webaudio/audio_input_error_relay.h"
#include "streamcore/webaudio/audio_param_handler.h"
#include "streamcore/webaudio/platform/audio/audio_array.h"
#include "streamcore/webaudio/platform/audio/multi_channel_delay.h"
#include "streamcore/webaudio/platform/mediastream/web_audio_media_stream_audio_sink.h"
#include "streamcore/webaudio/realtime_audio_destination_handler.h"

namespace blink {

class AudioStreamSourceHandler final : public AudioHandler,
                                       public streamcore::CapturedAudioReceiver,
                                       public RealtimeAudioDestinationHandler::Observer {
 public:
  static scoped_refptr<AudioStreamSourceHandler> Create(const media::AudioParameters& params,
                                                        const media::ChannelLayoutConfig& layout,
                                                        AudioNode& node,
                                                        AudioParamHandler& gain);

  // streamcore::CapturedAudioReceiver:
  void OnCapturedAudio(const media::AudioBus& audio, base::TimeTicks capture_time) override;
  void OnAudioError(const std::string& message) override;
  // RealtimeAudioDestinationHandler::Observer:
  void OnStarted() override;

  void Process(uint32_t number_of_frames) override;
  void ProcessOnlyAudioParams(uint32_t number_of_frames) override;
  void Initialize() override;
  bool RequiresTailProcessing() const override { return false; }
  double TailTime() const override { return 2.0; }
  double LatencyTime() const override { return 0; }
  bool PropagatesSilence() const override { return false; }

  void SetDelay(base::TimeDelta delay) { delay_us_.store(delay.InMicroseconds(), std::memory_order_relaxed); }
  void setMixingMatrix(std::vector<std::vector<float>> matrix);
  void SetAudioErrorCallback(base::OnceCallback<void(std::string)> callback);

  const WebAudioMediaStreamAudioSink& sink() const { return *sink_; }

 private:
  AudioStreamSourceHandler(const media::AudioParameters& params,
                           const media::ChannelLayoutConfig& layout,
                           AudioNode& node,
                           AudioParamHandler& gain);
  ~AudioStreamSourceHandler() override;

  const media::AudioParameters captured_params_;
  const media::ChannelLayoutConfig layout_;
  AudioInputErrorRelay error_relay_;
  scoped_refptr<AudioParamHandler> gain_;
  AudioFloatArray gain_values_;
  std::atomic<int64_t> delay_us_{0};
  MultiChannelDelay delay_;  // The capture thread's alone.
  std::mutex mixer_lock_;
  streamcore::ChannelMixer mixer_;
  RealtimeAudioDestinationHandler* observed_destination_ = nullptr;
  std::unique_ptr<WebAudioMediaStreamAudioSink> sink_;
  bool alive_ = false;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_STREAM_SOURCE_HANDLER_H_
