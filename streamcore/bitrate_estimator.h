// Copyright Orvo Studio authors.
#ifndef STREAMCORE_BITRATE_ESTIMATOR_H_
#define STREAMCORE_BITRATE_ESTIMATOR_H_

// The running estimate of a media bitrate from the sizes and arrival times
// of packets: bytes are summed over a window (500 ms until the first
// estimate, then 150 ms), and each completed window is a sample that pulls
// the estimate towards itself with a weight that shrinks as it departs
// from it (a scalar Kalman-like update).
//
// Threading: the owner's sequence; no lock.

#include <cstdint>
#include <optional>

#include "base/time/time.h"

namespace streamcore {

class BitrateEstimator {
 public:
  BitrateEstimator();

  void Update(base::TimeTicks now, int64_t size);
  // Bits per second; none until the first window has completed.
  std::optional<int64_t> bitrate() const;

 private:
  int32_t window_bytes_ = 0;
  base::TimeDelta first_window_ = base::Milliseconds(500);
  base::TimeDelta steady_window_ = base::Milliseconds(150);
  double sample_scale_ = 10.0;
  double small_sample_scale_ = 10.0;
  int64_t small_sample_bytes_ = 0;
  int64_t symmetry_cap_ = 0;  // Bits per second.
  int64_t floor_ = 0;         // Bits per second.
  int64_t window_elapsed_ms_ = 0;
  int64_t last_update_ms_ = -1;
  float estimate_kbps_ = -1.0f;
  float estimate_variance_ = 50.0f;
};

}  // namespace streamcore

#endif  // STREAMCORE_BITRATE_ESTIMATOR_H_
