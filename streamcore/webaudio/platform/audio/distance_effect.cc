// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/distance_effect.h"

#include <algorithm>
#include <cmath>

#include "base/check.h"

namespace blink {

double DistanceEffect::Gain(double distance) const {
  switch (model_) {
    case kModelLinear:
      return LinearGain(distance);
    case kModelInverse:
      return InverseGain(distance);
    case kModelExponential:
      return ExponentialGain(distance);
  }
  CHECK(false) << "Gain";
  return 0;
}

double DistanceEffect::LinearGain(double distance) const {
  const double dref = std::min(ref_distance_, max_distance_);
  const double dmax = std::max(ref_distance_, max_distance_);
  // Equal distances leave no range to fade over; the rolloff is applied
  // unclamped, as the standard says.
  if (dref == dmax) {
    return 1 - rolloff_factor_;
  }
  distance = std::clamp(distance, dref, dmax);
  return 1 - std::clamp(rolloff_factor_, 0.0, 1.0) * (distance - dref) / (dmax - dref);
}

double DistanceEffect::InverseGain(double distance) const {
  if (ref_distance_ == 0) {
    return 0;
  }
  distance = std::max(distance, ref_distance_);
  return ref_distance_ / (ref_distance_ + std::max(rolloff_factor_, 0.0) * (distance - ref_distance_));
}

double DistanceEffect::ExponentialGain(double distance) const {
  if (ref_distance_ == 0) {
    return 0;
  }
  distance = std::max(distance, ref_distance_);
  return std::pow(distance / ref_distance_, -std::max(rolloff_factor_, 0.0));
}

}  // namespace blink
