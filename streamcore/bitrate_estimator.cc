// Copyright Orvo Studio authors.
#include "streamcore/bitrate_estimator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace streamcore {

namespace {

// Bits per second as kbit/s; the extreme values stand for the infinities.
double ToKbps(int64_t bits_per_second) {
  if (bits_per_second == std::numeric_limits<int64_t>::max())
    return std::numeric_limits<double>::infinity();
  if (bits_per_second == std::numeric_limits<int64_t>::min())
    return -std::numeric_limits<double>::infinity();
  return static_cast<double>(bits_per_second) * 0.001;
}

}  // namespace

BitrateEstimator::BitrateEstimator() = default;

void BitrateEstimator::Update(base::TimeTicks now, int64_t size) {
  const int64_t window =
      (estimate_kbps_ < 0 ? first_window_ : steady_window_).InMilliseconds();
  const int64_t now_ms = (now - base::TimeTicks()).InMicroseconds() / 1000;
  if (now_ms < last_update_ms_) {
    // Time went backwards: start the window again.
    window_bytes_ = 0;
    window_elapsed_ms_ = 0;
  } else if (last_update_ms_ >= 0) {
    const int64_t gap = now_ms - last_update_ms_;
    window_elapsed_ms_ += gap;
    if (gap > window) {
      window_bytes_ = 0;
      window_elapsed_ms_ %= window;
    }
  }
  last_update_ms_ = now_ms;

  if (window_elapsed_ms_ < window) {
    window_bytes_ = static_cast<int32_t>(
        std::min<int64_t>(int64_t{window_bytes_} + size, std::numeric_limits<int32_t>::max()));
    return;
  }
  const int32_t completed_bytes = window_bytes_;
  const float sample = static_cast<float>(completed_bytes) * 8.0f / static_cast<float>(window);
  window_elapsed_ms_ -= window;
  window_bytes_ = static_cast<int32_t>(std::min<int64_t>(size, std::numeric_limits<int32_t>::max()));

  if (sample < 0)
    return;
  if (estimate_kbps_ < 0) {
    estimate_kbps_ = sample;
    return;
  }
  const double scale = (sample < estimate_kbps_ && completed_bytes < small_sample_bytes_)
                           ? small_sample_scale_
                           : sample_scale_;
  const double uncertainty = scale * std::abs(estimate_kbps_ - sample) /
                             (estimate_kbps_ + std::min<double>(ToKbps(symmetry_cap_), sample));
  const double sample_variance = uncertainty * uncertainty;
  const double predicted_variance = estimate_variance_ + 5.0;
  const double estimate =
      (sample_variance * estimate_kbps_ + predicted_variance * sample) /
      (sample_variance + predicted_variance);
  estimate_kbps_ = static_cast<float>(std::max(ToKbps(floor_), estimate));
  estimate_variance_ = static_cast<float>(sample_variance * predicted_variance /
                                          (sample_variance + predicted_variance));
}

std::optional<int64_t> BitrateEstimator::bitrate() const {
  if (estimate_kbps_ < 0)
    return std::nullopt;
  const double bps = static_cast<double>(estimate_kbps_) * 1000.0;
  if (bps >= static_cast<double>(std::numeric_limits<int64_t>::max()))
    return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(bps);
}

}  // namespace streamcore
