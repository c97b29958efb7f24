// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/cone_effect.h"

#include <cmath>

namespace blink {

double ConeEffect::Gain(const Vector3& source_position,
                        const Vector3& source_orientation,
                        const Vector3& listener_position) const {
  // An undirected source, or cones all round, is heard alike from anywhere.
  if (source_orientation.IsZero() || (inner_angle_ == 360.0 && outer_angle_ == 360.0)) {
    return 1.0;
  }
  const Vector3 source_to_listener = listener_position - source_position;
  const double angle = std::abs(Vector3::AngleInDegrees(source_to_listener, source_orientation));
  const double abs_inner_angle = std::abs(inner_angle_) / 2;
  const double abs_outer_angle = std::abs(outer_angle_) / 2;
  if (angle <= abs_inner_angle) {
    return 1.0;
  }
  if (angle >= abs_outer_angle) {
    return outer_gain_;
  }
  const double x = (angle - abs_inner_angle) / (abs_outer_angle - abs_inner_angle);
  return (1 - x) + outer_gain_ * x;
}

}  // namespace blink
