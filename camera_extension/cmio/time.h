// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_CMIO_TIME_H_
#define CAMERA_EXTENSION_CMIO_TIME_H_

// A rational time, `value / timescale` seconds, as media timing is written
// on the device's streams. Invalid (the default) stands for "no time" (a
// decode time that is not given). A plain value; any thread.

#include <cstdint>

namespace cmio {

struct Time {
  int64_t value = 0;
  int32_t timescale = 0;
  bool valid = false;

  static constexpr Time Make(int64_t value, int32_t timescale) {
    return Time{value, timescale, true};
  }
  static constexpr Time Invalid() { return Time{}; }
  // Valid with a positive time scale: a number one can compute with.
  constexpr bool IsNumeric() const { return valid && timescale > 0; }
  constexpr double Seconds() const {
    return IsNumeric() ? static_cast<double>(value) / timescale : 0.0;
  }
  // Exact comparison of two numeric times (cross-multiplied in 128 bits).
  static constexpr int Compare(const Time& a, const Time& b) {
    const __int128 left = static_cast<__int128>(a.value) * b.timescale;
    const __int128 right = static_cast<__int128>(b.value) * a.timescale;
    return left < right ? -1 : (left > right ? 1 : 0);
  }
  friend constexpr bool operator==(const Time&, const Time&) = default;
};

}  // namespace cmio

#endif  // CAMERA_EXTENSION_CMIO_TIME_H_
