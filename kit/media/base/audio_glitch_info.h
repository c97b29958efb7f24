// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_AUDIO_GLITCH_INFO_H_
#define MEDIA_BASE_AUDIO_GLITCH_INFO_H_

// How much audio a stream lost since the last report: total duration and
// number of glitches. The Accumulator sums reports until they are taken.

#include "base/time/time.h"

namespace media {

struct AudioGlitchInfo {
  base::TimeDelta duration;
  unsigned count = 0;

  AudioGlitchInfo& operator+=(const AudioGlitchInfo& other) {
    duration += other.duration;
    count += other.count;
    return *this;
  }
  friend bool operator==(const AudioGlitchInfo&, const AudioGlitchInfo&) = default;

  class Accumulator;
};

// Sums reports until they are taken.
class AudioGlitchInfo::Accumulator {
 public:
  void Add(const AudioGlitchInfo& info) { pending_ += info; }
  // Returns the sum since the last take and starts again from zero.
  AudioGlitchInfo GetAndReset() {
    AudioGlitchInfo taken = pending_;
    pending_ = AudioGlitchInfo();
    return taken;
  }

 private:
  AudioGlitchInfo pending_;
};

}  // namespace media

#endif  // MEDIA_BASE_AUDIO_GLITCH_INFO_H_
