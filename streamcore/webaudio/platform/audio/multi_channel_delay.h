// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_MULTI_CHANNEL_DELAY_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_MULTI_CHANNEL_DELAY_H_

// Delays every channel of a block in place by one shared delay, up to 2 s.
// The lines exist only while the delay is positive: a delay of zero or less
// frees them, so a later positive delay starts from silence. They are
// rebuilt (silent) when the channel count changes.
// Threading: one thread at a time (the capture or the render thread).

#include <memory>
#include <vector>

#include "base/time/time.h"
#include "media/base/audio_bus.h"
#include "streamcore/webaudio/platform/audio/delay.h"

namespace blink {

class MultiChannelDelay {
 public:
  static constexpr double kMaxDelaySeconds = 2.0;

  MultiChannelDelay();
  ~MultiChannelDelay();

  void Process(media::AudioBus& bus, base::TimeDelta delay, float sample_rate);
  size_t line_count() const { return lines_.size(); }

 private:
  std::vector<std::unique_ptr<Delay>> lines_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_MULTI_CHANNEL_DELAY_H_
