// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_SIMPLE_COMPRESSOR_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_SIMPLE_COMPRESSOR_H_

// A feed-forward peak compressor: threshold, soft knee, ratio, attack,
// release and make-up gain, with stereo-linked detection on the signal or on
// a side-chain key. The gain is recomputed every 32 frames and is constant
// within such a block (steps between blocks).
// Threading: render thread only. Ownership: owns its channel pointer arrays,
// sized when the channel count is set, so processing never allocates.

#include <cstdint>
#include <memory>

namespace blink {

class AudioBus;

enum SimpleCompressorParam : unsigned {
  kThreshold = 0,
  kKnee = 1,
  kRatio = 2,
  kAttack = 3,
  kRelease = 4,
  kOutputGain = 5,
  kReduction = 6,
  kParamLast = 7,
};

class SimpleCompressor {
 public:
  static constexpr unsigned kBlockFrames = 32;

  SimpleCompressor(float sample_rate, unsigned number_of_channels);
  SimpleCompressor(const SimpleCompressor&) = delete;
  SimpleCompressor& operator=(const SimpleCompressor&) = delete;

  void SetNumberOfChannels(unsigned number_of_channels);
  void Reset();
  // Ignored when not positive or unchanged.
  void SetSampleRate(float sample_rate);
  void SetParameterValue(SimpleCompressorParam param, float value) { parameters_[param] = value; }
  float ParameterValue(SimpleCompressorParam param) const { return parameters_[param]; }
  // The gain in dB (never positive) for a detector level in dB.
  float ComputeGainDb(float level_db) const;
  // `key` may be null: the source is then its own key.
  void Process(const AudioBus* source, AudioBus* destination, unsigned frames_to_process, const AudioBus* key);

  float envelope() const { return envelope_; }

 private:
  void UpdateTimeConstantsIfNeeded();

  unsigned number_of_channels_;
  float sample_rate_;
  float parameters_[kParamLast] = {-24, 0, 12, 0.003f, 0.25f, 0, 0};
  float envelope_ = 0;
  float attack_time_ = -1;
  float release_time_ = -1;
  float attack_coefficient_ = 0;
  float release_coefficient_ = 0;
  float attack_coefficient_block_ = 0;
  float release_coefficient_block_ = 0;
  std::unique_ptr<const float*[]> source_channels_;
  std::unique_ptr<const float*[]> key_channels_;
  std::unique_ptr<float*[]> destination_channels_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_SIMPLE_COMPRESSOR_H_
