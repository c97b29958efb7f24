// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_NOISE_SUPPRESSOR_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_NOISE_SUPPRESSOR_H_

// Removes stationary background noise from one channel of 48 kHz audio, in
// frames of 480 samples (10 ms), with an adjustable strength: 0 leaves the
// signal as it is, 1 is the full suppression of libwebrtc-audio-processing's
// suppressor at its most aggressive level. Between the two the output is
// s·NS(x) + (1 − s)·x, with the dry path delayed by the suppressor's own
// latency so that the two paths line up sample for sample. A changed strength
// is reached gradually (22.1 % of the remaining gap per frame) so that level
// changes do not click; the first strength given takes effect at once.
// Does not resample: other rates are the caller's business.
// Threading: one thread at a time (the render thread). Ownership: owns its
// suppressor instance.

#include <array>
#include <memory>

namespace webrtc {
class AudioProcessing;
}

namespace blink {

class NoiseSuppressor {
 public:
  static constexpr unsigned kFrameSize = 480;
  static constexpr int kSampleRate = 48000;
  // The delay, in frames at 48 kHz, of the suppressor's band split, analysis
  // window and synthesis: measured as the lag at which a broadband signal
  // passing the suppressor correlates best with its input.
  static constexpr unsigned kLatencyFrames = 334;
  // 1 − e^(−1/4): each frame closes this share of the strength gap, so a step
  // is 92 % done after 10 frames (100 ms).
  static constexpr float kStrengthSmoothing = 0.22119921f;

  NoiseSuppressor();
  ~NoiseSuppressor();
  NoiseSuppressor(const NoiseSuppressor&) = delete;
  NoiseSuppressor& operator=(const NoiseSuppressor&) = delete;

  // Clamps `strength` to 0..1 and makes it the target.
  void SetSuppressionStrength(float strength);
  // Suppresses one frame of `kFrameSize` samples in the −1..1 scale; `out`
  // may equal `in`. Returns the suppressor's voice decision for the frame
  // (1 for voice, 0 otherwise).
  float ProcessFrame(float* out, const float* in);

  // The strength the last processed frame used.
  float smoothed_strength() const { return smoothed_strength_; }
  float target_strength() const { return target_strength_; }

 private:
  std::unique_ptr<webrtc::AudioProcessing> processing_;
  float target_strength_ = 1.0f;
  float smoothed_strength_ = 1.0f;
  bool strength_set_ = false;
  // The last `kLatencyFrames` input samples, oldest first.
  std::array<float, kLatencyFrames> dry_history_{};
  std::array<float, kFrameSize> wet_{};
  std::array<float, kFrameSize + kLatencyFrames> dry_{};
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_NOISE_SUPPRESSOR_H_
