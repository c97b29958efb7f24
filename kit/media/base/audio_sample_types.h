// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_AUDIO_SAMPLE_TYPES_H_
#define MEDIA_BASE_AUDIO_SAMPLE_TYPES_H_

// How one interleaved sample type converts to and from the float samples of
// an AudioBus. Floats are nominally within [-1, 1]; conversion to an integer
// type clips, conversion from one maps its full range onto [-1, 1).
// Example: bus->FromInterleaved<SignedInt16SampleTypeTraits>(pcm, frames).

#include <cmath>
#include <cstdint>
#include <limits>

namespace media {

template <typename SampleType>
class FixedSampleTypeTraits {
 public:
  using ValueType = SampleType;
  static constexpr SampleType kMinValue = std::numeric_limits<SampleType>::min();
  static constexpr SampleType kMaxValue = std::numeric_limits<SampleType>::max();
  // The zero point: the middle of an unsigned range, 0 for a signed one.
  static constexpr SampleType kZeroPointValue =
      std::numeric_limits<SampleType>::is_signed ? 0 : kMaxValue / 2 + 1;

  static float ToFloat(SampleType value) {
    // Negative and positive halves scale differently so that both ends map
    // exactly onto -1 and (nearly) 1.
    const double centred = static_cast<double>(value) - kZeroPointValue;
    return static_cast<float>(centred < 0 ? centred / (kZeroPointValue - static_cast<double>(kMinValue))
                                          : centred / (static_cast<double>(kMaxValue) - kZeroPointValue));
  }

  static SampleType FromFloat(float value) {
    if (!(value > -1.0f)) {  // Also catches NaN, mapped to the lowest value.
      return std::isnan(value) ? kZeroPointValue : kMinValue;
    }
    if (value >= 1.0f) {
      return kMaxValue;
    }
    const double scaled =
        value < 0 ? value * (kZeroPointValue - static_cast<double>(kMinValue))
                  : value * (static_cast<double>(kMaxValue) - kZeroPointValue);
    return static_cast<SampleType>(std::lround(scaled) + kZeroPointValue);
  }
};

using UnsignedInt8SampleTypeTraits = FixedSampleTypeTraits<uint8_t>;
using SignedInt16SampleTypeTraits = FixedSampleTypeTraits<int16_t>;
using SignedInt32SampleTypeTraits = FixedSampleTypeTraits<int32_t>;

// Float to float: clipped to [-1, 1] on the way out (devices and encoders
// must not see larger values), passed through on the way in.
class Float32SampleTypeTraits {
 public:
  using ValueType = float;
  static float ToFloat(float value) { return value; }
  static float FromFloat(float value) {
    if (std::isnan(value)) {
      return 0.0f;
    }
    return value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
  }
};

// Float to float without clipping, for consumers that take any float.
class Float32SampleTypeTraitsNoClip {
 public:
  using ValueType = float;
  static float ToFloat(float value) { return value; }
  static float FromFloat(float value) { return value; }
};

}  // namespace media

#endif  // MEDIA_BASE_AUDIO_SAMPLE_TYPES_H_
