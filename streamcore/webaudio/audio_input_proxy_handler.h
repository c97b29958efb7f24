// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_INPUT_PROXY_HANDLER_H_
#define STREAMCORE_WEBAUDIO_AUDIO_INPUT_PROXY_HANDLER_H_

// One track's view of a shared captured source, inside the graph: maps the
// source's channels to the track's layout with its own matrix, delays them
// (up to 2 s) and applies the track's gain (constant or automated values
// scale alike, negative ones included). An input not of the source layout
// gives silence.
// Threading: built and configured on the main thread (delay, matrix, error
// callback without the graph lock); processed on the render thread, which
// alone owns the delay lines. Locks (never nested): mixer, error relay.
// Ownership: owns its mixer, wrappers and delay lines; shares the gain's
// handler.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/memory/scoped_refptr.h"
#include "base/time/time.h"
#include "media/base/audio_bus.h"
#include "media/base/channel_layout_config.h"
#include "streamcore/channel_mixer.h"
#include "streamcore/webaudio/audio_handler.h"
#include "streamcore/webaudio/audio_input_error_relay.h"
#include "streamcore/webaudio/audio_param_handler.h"
#include "streamcore/webaudio/platform/audio/audio_array.h"
#include "streamcore/webaudio/platform/audio/multi_channel_delay.h"

namespace blink {

class AudioInputProxyHandler final : public AudioHandler {
 public:
  static scoped_refptr<AudioInputProxyHandler> Create(const media::ChannelLayoutConfig& input_layout,
                                                      const media::ChannelLayoutConfig& output_layout,
                                                      AudioNode& node,
                                                      AudioParamHandler& gain);

  void Process(uint32_t number_of_frames) override;
  void ProcessOnlyAudioParams(uint32_t number_of_frames) override;
  bool RequiresTailProcessing() const override { return false; }
  double TailTime() const override { return 2.0; }
  double LatencyTime() const override { return 0; }

  void SetDelay(base::TimeDelta delay) { delay_us_.store(delay.InMicroseconds(), std::memory_order_relaxed); }
  void setMixingMatrix(std::vector<std::vector<float>> matrix);
  void SetAudioErrorCallback(base::OnceCallback<void(std::string)> callback) { error_relay_.Set(std::move(callback)); }
  void OnAudioError(const std::string& message) { error_relay_.Report(message); }

 private:
  AudioInputProxyHandler(const media::ChannelLayoutConfig& input_layout,
                         const media::ChannelLayoutConfig& output_layout,
                         AudioNode& node,
                         AudioParamHandler& gain);

  const media::ChannelLayoutConfig input_layout_;
  const media::ChannelLayoutConfig output_layout_;
  AudioInputErrorRelay error_relay_;
  scoped_refptr<AudioParamHandler> gain_;
  AudioFloatArray gain_values_;
  std::atomic<int64_t> delay_us_{0};
  MultiChannelDelay delay_;
  std::unique_ptr<media::AudioBus> input_wrapper_;
  std::unique_ptr<media::AudioBus> output_wrapper_;
  std::mutex mixer_lock_;
  streamcore::ChannelMixer mixer_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_INPUT_PROXY_HANDLER_H_
