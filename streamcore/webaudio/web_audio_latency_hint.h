// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_WEB_AUDIO_LATENCY_HINT_H_
#define STREAMCORE_WEBAUDIO_WEB_AUDIO_LATENCY_HINT_H_

// How much output latency a context asks for: a category, or exact seconds.

#include <cstdint>

namespace blink {

class WebAudioLatencyHint {
 public:
  enum AudioContextLatencyCategory : int32_t {
    kCategoryInteractive = 0,
    kCategoryBalanced = 1,
    kCategoryPlayback = 2,
    kCategoryExact = 3,
    kLastValue = kCategoryExact,
  };

  WebAudioLatencyHint() = default;
  explicit WebAudioLatencyHint(AudioContextLatencyCategory category) : category_(category) {}
  explicit WebAudioLatencyHint(double seconds) : category_(kCategoryExact), seconds_(seconds) {}

  AudioContextLatencyCategory Category() const { return category_; }
  double Seconds() const { return seconds_; }

 private:
  AudioContextLatencyCategory category_ = kCategoryInteractive;
  double seconds_ = 0;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_WEB_AUDIO_LATENCY_HINT_H_
