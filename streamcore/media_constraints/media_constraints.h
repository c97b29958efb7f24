// Copyright Orvo Studio authors.
#ifndef STREAMCORE_MEDIA_CONSTRAINTS_MEDIA_CONSTRAINTS_H_
#define STREAMCORE_MEDIA_CONSTRAINTS_MEDIA_CONSTRAINTS_H_

// Track constraints as a capture request states them: per property an ideal
// value and hard bounds (exact, min, max), grouped in a basic set and
// ordered advanced sets. Only the properties the camera models ask for
// exist here: width, height, frame rate and device id.
//
// Threading: plain values; any thread.

#include <optional>
#include <string>
#include <vector>

namespace blink {

template <typename T>
struct NumericConstraint {
  std::optional<T> ideal;
  std::optional<T> exact;
  std::optional<T> min;
  std::optional<T> max;

  bool IsUnconstrained() const { return !ideal && !exact && !min && !max; }
  // Whether `value` meets exact, min and max.
  bool Matches(T value) const {
    if (exact && value != *exact)
      return false;
    if (min && value < *min)
      return false;
    if (max && value > *max)
      return false;
    return true;
  }
};

using LongConstraint = NumericConstraint<long>;
using DoubleConstraint = NumericConstraint<double>;

struct StringConstraint {
  std::vector<std::string> ideal;
  std::vector<std::string> exact;

  bool IsUnconstrained() const { return ideal.empty() && exact.empty(); }
  // An empty exact list matches any value.
  bool Matches(const std::string& value) const;
};

struct MediaTrackConstraintSetPlatform {
  LongConstraint width;
  LongConstraint height;
  DoubleConstraint frameRate;
  StringConstraint deviceId;

  bool IsUnconstrained() const;
  // "{width: {ideal: 1920}, height: {ideal: 1080}, ...}" of the constrained
  // properties only.
  std::string ToString() const;
};

class MediaConstraints {
 public:
  MediaConstraints() = default;

  void Initialize(MediaTrackConstraintSetPlatform basic,
                  std::vector<MediaTrackConstraintSetPlatform> advanced);
  // True until Initialize() ran.
  bool IsNull() const { return !initialized_; }
  const MediaTrackConstraintSetPlatform& Basic() const { return basic_; }
  const std::vector<MediaTrackConstraintSetPlatform>& Advanced() const { return advanced_; }
  std::string ToString() const;

 private:
  bool initialized_ = false;
  MediaTrackConstraintSetPlatform basic_;
  std::vector<MediaTrackConstraintSetPlatform> advanced_;
};

}  // namespace blink

#endif  // STREAMCORE_MEDIA_CONSTRAINTS_MEDIA_CONSTRAINTS_H_
