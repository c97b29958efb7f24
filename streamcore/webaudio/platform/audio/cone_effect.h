// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_CONE_EFFECT_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_CONE_EFFECT_H_

// A directional source's sound cones, as the Web Audio standard defines
// them: full gain inside the inner cone, `outer_gain` outside the outer one,
// a linear blend between. Angles are whole cone angles in degrees.
// A plain value object.

#include "streamcore/webaudio/platform/audio/vector3.h"

namespace blink {

class ConeEffect {
 public:
  double Gain(const Vector3& source_position, const Vector3& source_orientation, const Vector3& listener_position) const;

  double InnerAngle() const { return inner_angle_; }
  void SetInnerAngle(double angle) { inner_angle_ = angle; }
  double OuterAngle() const { return outer_angle_; }
  void SetOuterAngle(double angle) { outer_angle_ = angle; }
  double OuterGain() const { return outer_gain_; }
  void SetOuterGain(double gain) { outer_gain_ = gain; }

 private:
  double inner_angle_ = 360.0;
  double outer_angle_ = 360.0;
  double outer_gain_ = 0.0;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_CONE_EFFECT_H_
