// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_DISTANCE_EFFECT_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_DISTANCE_EFFECT_H_

// How a source's gain falls with its distance from the listener: the
// linear, inverse and exponential models of the Web Audio standard.
// A plain value object.

namespace blink {

class DistanceEffect {
 public:
  enum ModelType { kModelLinear = 0, kModelInverse = 1, kModelExponential = 2 };

  // The gain at distance `distance`. A model above 2 is a fatal check.
  double Gain(double distance) const;

  ModelType Model() const { return model_; }
  void SetModel(ModelType model) { model_ = model; }
  double RefDistance() const { return ref_distance_; }
  void SetRefDistance(double distance) { ref_distance_ = distance; }
  double MaxDistance() const { return max_distance_; }
  void SetMaxDistance(double distance) { max_distance_ = distance; }
  double RolloffFactor() const { return rolloff_factor_; }
  void SetRolloffFactor(double factor) { rolloff_factor_ = factor; }

 private:
  double LinearGain(double distance) const;
  double InverseGain(double distance) const;
  double ExponentialGain(double distance) const;

  ModelType model_ = kModelInverse;
  double ref_distance_ = 1.0;
  double max_distance_ = 10000.0;
  double rolloff_factor_ = 1.0;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_DISTANCE_EFFECT_H_
