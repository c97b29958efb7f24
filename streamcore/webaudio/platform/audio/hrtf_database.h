// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_HRTF_DATABASE_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_HRTF_DATABASE_H_

// The head-related responses of HRTF panning for one sample rate: ten
// elevation slots (-45 to 90 degrees in steps of 15). The responses come
// from the engine's data resources; the application carries no response set,
// so every slot stays empty and HRTF panners pass their input through.
// Threading: built on the loader's thread, then only read.

namespace blink {

class HRTFDatabase {
 public:
  static constexpr unsigned kNumberOfElevations = 10;
  static constexpr double kMinElevation = -45;
  static constexpr double kMaxElevation = 90;

  explicit HRTFDatabase(float sample_rate);
  HRTFDatabase(const HRTFDatabase&) = delete;
  HRTFDatabase& operator=(const HRTFDatabase&) = delete;

  // The slot of `angle`, clamped to [-45, 90]: trunc((angle + 45) / 15).
  static unsigned IndexFromElevationAngle(double angle);

  float sample_rate() const { return sample_rate_; }
  // Whether any elevation holds responses: never, without a response set.
  bool HasKernels() const { return false; }

 private:
  const float sample_rate_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_HRTF_DATABASE_H_
