// Copyright Orvo Studio authors.
#ifndef BASE_METRICS_HISTOGRAM_FUNCTIONS_H_
#define BASE_METRICS_HISTOGRAM_FUNCTIONS_H_

// Records one sample into the usage histogram `name` (flag
// kUmaTargetedHistogramFlag), making it on first use. Unlike the macros these
// take names built at run time; each call looks the histogram up by name, so
// on hot paths cache the pointer or use a macro.
//
// The ranges match the macros of the same name: "Times" 1 ms to 10 s, "Medium
// Times" 10 ms to 3 min, "Long Times" 1 ms to 1 h, "Microseconds Times"
// 1 µs to 10 s; 50 buckets unless stated. Any thread.

#include <climits>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "base/metrics/histogram.h"
#include "base/metrics/histogram_base.h"
#include "base/metrics/sparse_histogram.h"
#include "base/time/time.h"

namespace base {

// Values 0 .. exclusive_max - 1 each get a bucket; larger ones overflow.
void UmaHistogramExactLinear(std::string_view name, int sample, int exclusive_max);

// For an enum with kMaxValue (the largest value, not a count).
template <typename T>
void UmaHistogramEnumeration(std::string_view name, T sample) {
  static_assert(std::is_enum_v<T>, "Non-enum passed to UmaHistogramEnumeration");
  using Underlying = std::underlying_type_t<T>;
  static_assert(static_cast<uintmax_t>(T::kMaxValue) <= static_cast<uintmax_t>(INT_MAX) - 1,
                "Enumerator too large");
  UmaHistogramExactLinear(name, static_cast<int>(static_cast<Underlying>(sample)),
                          static_cast<int>(static_cast<Underlying>(T::kMaxValue)) + 1);
}
// For an enum with a "count" value instead: `enum_size` is the exclusive bound.
template <typename T>
void UmaHistogramEnumeration(std::string_view name, T sample, T enum_size) {
  static_assert(std::is_enum_v<T>, "Non-enum passed to UmaHistogramEnumeration");
  using Underlying = std::underlying_type_t<T>;
  UmaHistogramExactLinear(name, static_cast<int>(static_cast<Underlying>(sample)),
                          static_cast<int>(static_cast<Underlying>(enum_size)));
}

void UmaHistogramBoolean(std::string_view name, bool sample);

// 0 to 100 (101 values), each its own bucket.
void UmaHistogramPercentage(std::string_view name, int percent);

void UmaHistogramCustomCounts(std::string_view name,
                              int sample,
                              int min,
                              int exclusive_max,
                              size_t buckets);
void UmaHistogramCounts100(std::string_view name, int sample);
void UmaHistogramCounts1000(std::string_view name, int sample);
void UmaHistogramCounts10000(std::string_view name, int sample);
void UmaHistogramCounts100000(std::string_view name, int sample);
void UmaHistogramCounts1M(std::string_view name, int sample);
void UmaHistogramCounts10M(std::string_view name, int sample);

// Millisecond granularity.
void UmaHistogramCustomTimes(std::string_view name,
                             TimeDelta sample,
                             TimeDelta min,
                             TimeDelta max,
                             size_t buckets);
void UmaHistogramTimes(std::string_view name, TimeDelta sample);
void UmaHistogramMediumTimes(std::string_view name, TimeDelta sample);
void UmaHistogramLongTimes(std::string_view name, TimeDelta sample);
// 1 ms to 1 h in 100 buckets.
void UmaHistogramLongTimes100(std::string_view name, TimeDelta sample);

// Microsecond granularity.
void UmaHistogramCustomMicrosecondsTimes(std::string_view name,
                                         TimeDelta sample,
                                         TimeDelta min,
                                         TimeDelta max,
                                         size_t buckets);
void UmaHistogramMicrosecondsTimes(std::string_view name, TimeDelta sample);

// Kilobytes 1000 to 500 000; megabytes 1 to 1000; large megabytes 1 to 64 000
// in 100 buckets.
void UmaHistogramMemoryKB(std::string_view name, int sample);
void UmaHistogramMemoryMB(std::string_view name, int sample);
void UmaHistogramMemoryLargeMB(std::string_view name, int sample);

// Each distinct value its own bucket.
void UmaHistogramSparse(std::string_view name, int sample);

}  // namespace base

#endif  // BASE_METRICS_HISTOGRAM_FUNCTIONS_H_
