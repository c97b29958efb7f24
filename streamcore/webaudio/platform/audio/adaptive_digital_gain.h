// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_ADAPTIVE_DIGITAL_GAIN_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_ADAPTIVE_DIGITAL_GAIN_H_

// Levels a voice: estimates the speech level over frames that carry voice and
// moves a digital gain toward the one that puts speech `headroom_db` below
// full scale, at most `max_gain_change_db_per_second` fast, never above
// `max_gain_db` and never so high that the noise between words exceeds
// `max_output_noise_level_dbfs`. Frames without voice leave the speech
// estimate alone and only update the noise estimate. Samples are clamped to
// −1..1 after the gain. It does not limit peaks any other way.
// Threading: one thread at a time (the render thread).

#include <cstdint>

namespace blink {

class AdaptiveDigitalGain {
 public:
  struct Config {
    float headroom_db = 5;
    float max_gain_db = 50;
    float initial_gain_db = 15;
    float max_gain_change_db_per_second = 6;
    float max_output_noise_level_dbfs = -50;
  };

  AdaptiveDigitalGain(const Config& config, float sample_rate);

  // Applies the gain to `frames` samples of each of `channels`, in place.
  // `has_voice` is the voice decision for these frames.
  void Process(float* const* channels, unsigned number_of_channels, uint32_t frames, bool has_voice);

  float gain_db() const { return gain_db_; }

 private:
  const Config config_;
  const float sample_rate_;
  float gain_db_;
  // Unknown until the first voice frame, and the noise until the first frame
  // without voice.
  bool has_speech_level_ = false;
  bool has_noise_level_ = false;
  float speech_level_dbfs_ = -90;
  float noise_level_dbfs_ = -90;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_ADAPTIVE_DIGITAL_GAIN_H_
