// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_IO_CALLBACK_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_IO_CALLBACK_H_

// What a destination asks of the graph once per render quantum, and what it
// tells the graph about playback.

#include <cstdint>

#include "base/time/time.h"
#include "media/base/audio_glitch_info.h"

namespace blink {

class AudioBus;

struct AudioIOPosition {
  double position = 0;  // Seconds of audio already played out.
  double timestamp = 0;  // Monotonic-clock seconds when it was measured.
  double hardware_output_latency = 0;  // Seconds.
};

struct AudioCallbackMetric {
  uint64_t number_of_render_calls = 0;
  double render_capacity = 0;  // Previous render duration ÷ current interval.
  double expected_callback_interval = 0;  // Seconds.
  double mean_callback_interval = 0;  // Seconds, smoothed.
  double variance_of_callback_interval = 0;  // Seconds², smoothed.
};

class AudioIOCallback {
 public:
  // Fills `destination_bus` with `frames_to_process` frames (one quantum).
  virtual void Render(AudioBus* destination_bus,
                      uint32_t frames_to_process,
                      const AudioIOPosition& output_position,
                      const AudioCallbackMetric& metric,
                      base::TimeDelta delay,
                      const media::AudioGlitchInfo& glitch_info) = 0;
  virtual void OnRenderError() = 0;
  virtual ~AudioIOCallback() = default;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_IO_CALLBACK_H_
