// Copyright Orvo Studio authors.
#include "base/metrics/bucket_ranges.h"

#include <algorithm>

#include "base/check_op.h"

namespace base {

BucketRanges::BucketRanges(size_t num_ranges) : ranges_(num_ranges, 0) {
  CHECK_GE(num_ranges, 2u);
}

BucketRanges::~BucketRanges() = default;

void BucketRanges::set_range(size_t i, HistogramBase::Sample value) {
  CHECK_LT(i, ranges_.size());
  ranges_[i] = value;
}

size_t BucketRanges::BucketIndex(HistogramBase::Sample value) const {
  value = std::clamp(value, ranges_.front(), ranges_.back() - 1);
  // The last boundary not above `value`.
  const auto it = std::upper_bound(ranges_.begin(), ranges_.end(), value);
  return static_cast<size_t>(it - ranges_.begin()) - 1;
}

bool BucketRanges::IsValid() const {
  for (size_t i = 1; i < ranges_.size(); ++i) {
    if (ranges_[i] <= ranges_[i - 1])
      return false;
  }
  return true;
}

}  // namespace base
