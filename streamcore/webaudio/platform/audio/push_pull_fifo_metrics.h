// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_PUSH_PULL_FIFO_METRICS_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_PUSH_PULL_FIFO_METRICS_H_

// What a PushPullFIFO lost since its metrics were last taken.

#include <cstdint>

namespace blink {

struct PushPullFIFOMetrics {
  uint32_t overflow_count = 0;
  uint32_t overflow_frames = 0;
  uint32_t underflow_count = 0;
  uint32_t underflow_frames = 0;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_PUSH_PULL_FIFO_METRICS_H_
