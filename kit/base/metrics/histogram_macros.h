// Copyright Orvo Studio authors.
#ifndef BASE_METRICS_HISTOGRAM_MACROS_H_
#define BASE_METRICS_HISTOGRAM_MACROS_H_

// Records samples into usage histograms (flag kUmaTargetedHistogramFlag).
// Each call site looks its histogram up once and caches the pointer, so these
// are cheap enough for hot paths, but the name must be a constant of the
// call site: for names built at run time use histogram_functions.h.
//
//   UMA_HISTOGRAM_BOOLEAN("Orvo.SessionStorage.CommittedPendingWrite", true);
//   UMA_HISTOGRAM_ENUMERATION("Orvo.Foo.Result", result);  // enum with kMaxValue
//   UMA_HISTOGRAM_TIMES("Orvo.Foo.LoadMs", elapsed);         // 1 ms .. 10 s
//   SCOPED_UMA_HISTOGRAM_TIMER("Orvo.Foo.ScopeMs");          // time to end of scope
//
// Count ranges: "max" starts the overflow bucket; samples below "min" go to
// the underflow bucket [0, min). Any thread.

#include "base/metrics/histogram_functions.h"
#include "base/metrics/histogram_macros_internal.h"
#include "base/time/time.h"

#define UMA_HISTOGRAM_BOOLEAN(name, sample)                            \
  STATIC_HISTOGRAM_POINTER_BLOCK(name, AddBoolean(sample),             \
                                 ::base::BooleanHistogram::FactoryGet( \
                                     name, ::base::HistogramBase::kUmaTargetedHistogramFlag))

// (name, sample) for an enum with kMaxValue; (name, sample, boundary) with an
// exclusive boundary of the same enum type or an integer otherwise.
#define UMA_HISTOGRAM_ENUMERATION(name, ...)                            \
  INTERNAL_UMA_HISTOGRAM_ENUMERATION_GET_MACRO(                         \
      __VA_ARGS__, INTERNAL_UMA_HISTOGRAM_ENUMERATION_SPECIFY_BOUNDARY, \
      INTERNAL_UMA_HISTOGRAM_ENUMERATION_DEDUCE_BOUNDARY)               \
  (name, __VA_ARGS__, ::base::HistogramBase::kUmaTargetedHistogramFlag)

// Values 0 .. value_max - 1 each with a bucket of their own.
#define UMA_HISTOGRAM_EXACT_LINEAR(name, sample, value_max)          \
  INTERNAL_HISTOGRAM_EXACT_LINEAR_WITH_FLAG(name, sample, value_max, \
                                            ::base::HistogramBase::kUmaTargetedHistogramFlag)

#define UMA_HISTOGRAM_PERCENTAGE(name, percent_as_int) \
  UMA_HISTOGRAM_EXACT_LINEAR(name, percent_as_int, 101)

#define UMA_HISTOGRAM_CUSTOM_COUNTS(name, sample, min, max, bucket_count)          \
  INTERNAL_HISTOGRAM_CUSTOM_COUNTS_WITH_FLAG(name, sample, min, max, bucket_count, \
                                             ::base::HistogramBase::kUmaTargetedHistogramFlag)

#define UMA_HISTOGRAM_COUNTS_100(name, sample) UMA_HISTOGRAM_CUSTOM_COUNTS(name, sample, 1, 100, 50)
#define UMA_HISTOGRAM_COUNTS_1000(name, sample) \
  UMA_HISTOGRAM_CUSTOM_COUNTS(name, sample, 1, 1000, 50)
#define UMA_HISTOGRAM_COUNTS_10000(name, sample) \
  UMA_HISTOGRAM_CUSTOM_COUNTS(name, sample, 1, 10000, 50)
#define UMA_HISTOGRAM_COUNTS_100000(name, sample) \
  UMA_HISTOGRAM_CUSTOM_COUNTS(name, sample, 1, 100000, 50)
#define UMA_HISTOGRAM_COUNTS_1M(name, sample) \
  UMA_HISTOGRAM_CUSTOM_COUNTS(name, sample, 1, 1000000, 50)
#define UMA_HISTOGRAM_COUNTS_10M(name, sample) \
  UMA_HISTOGRAM_CUSTOM_COUNTS(name, sample, 1, 10000000, 50)

#define UMA_HISTOGRAM_MEMORY_KB(name, sample) \
  UMA_HISTOGRAM_CUSTOM_COUNTS(name, sample, 1000, 500000, 50)
#define UMA_HISTOGRAM_MEMORY_MB(name, sample) UMA_HISTOGRAM_CUSTOM_COUNTS(name, sample, 1, 1000, 50)
#define UMA_HISTOGRAM_MEMORY_MEDIUM_MB(name, sample) \
  UMA_HISTOGRAM_CUSTOM_COUNTS(name, sample, 1, 4000, 100)
#define UMA_HISTOGRAM_MEMORY_LARGE_MB(name, sample) \
  UMA_HISTOGRAM_CUSTOM_COUNTS(name, sample, 1, 64000, 100)

// Durations (base::TimeDelta) with millisecond granularity.
#define UMA_HISTOGRAM_CUSTOM_TIMES(name, sample, min, max, bucket_count)          \
  INTERNAL_HISTOGRAM_CUSTOM_TIMES_WITH_FLAG(name, sample, min, max, bucket_count, \
                                            ::base::HistogramBase::kUmaTargetedHistogramFlag)
#define UMA_HISTOGRAM_TIMES(name, sample) \
  UMA_HISTOGRAM_CUSTOM_TIMES(name, sample, ::base::Milliseconds(1), ::base::Seconds(10), 50)
#define UMA_HISTOGRAM_MEDIUM_TIMES(name, sample) \
  UMA_HISTOGRAM_CUSTOM_TIMES(name, sample, ::base::Milliseconds(10), ::base::Minutes(3), 50)
#define UMA_HISTOGRAM_LONG_TIMES(name, sample) \
  UMA_HISTOGRAM_CUSTOM_TIMES(name, sample, ::base::Milliseconds(1), ::base::Hours(1), 50)
#define UMA_HISTOGRAM_LONG_TIMES_100(name, sample) \
  UMA_HISTOGRAM_CUSTOM_TIMES(name, sample, ::base::Milliseconds(1), ::base::Hours(1), 100)

// Durations with microsecond granularity.
#define UMA_HISTOGRAM_CUSTOM_MICROSECONDS_TIMES(name, sample, min, max, bucket_count) \
  INTERNAL_HISTOGRAM_CUSTOM_MICROSECONDS_TIMES_WITH_FLAG(                             \
      name, sample, min, max, bucket_count, ::base::HistogramBase::kUmaTargetedHistogramFlag)

// Each distinct value its own bucket (no caching: sparse histograms are
// looked up per call, as the function does).
#define UMA_HISTOGRAM_SPARSE(name, sample) ::base::UmaHistogramSparse(name, sample)

// Buckets at the given boundaries (a std::vector<int>).
#define UMA_HISTOGRAM_CUSTOM_ENUMERATION(name, sample, custom_ranges) \
  STATIC_HISTOGRAM_POINTER_BLOCK(                                     \
      name, Add(sample),                                              \
      ::base::CustomHistogram::FactoryGet(name, custom_ranges,        \
                                          ::base::HistogramBase::kUmaTargetedHistogramFlag))

// The time from here to the end of the enclosing scope.
#define SCOPED_UMA_HISTOGRAM_TIMER(name) \
  INTERNAL_SCOPED_UMA_HISTOGRAM_TIMER_EXPANDER(name, UMA_HISTOGRAM_TIMES, __COUNTER__)
#define SCOPED_UMA_HISTOGRAM_LONG_TIMER(name) \
  INTERNAL_SCOPED_UMA_HISTOGRAM_TIMER_EXPANDER(name, UMA_HISTOGRAM_LONG_TIMES, __COUNTER__)
// 1 µs to 1 s in 50 buckets.
#define SCOPED_UMA_HISTOGRAM_TIMER_MICROS(name) \
  INTERNAL_SCOPED_UMA_HISTOGRAM_TIMER_EXPANDER(name, INTERNAL_UMA_MICROS_1US_TO_1S, __COUNTER__)
#define INTERNAL_UMA_MICROS_1US_TO_1S(name, sample)                              \
  UMA_HISTOGRAM_CUSTOM_MICROSECONDS_TIMES(name, sample, ::base::Microseconds(1), \
                                          ::base::Seconds(1), 50)

// Local histograms: the same, without the usage-metrics flag.
#define LOCAL_HISTOGRAM_BOOLEAN(name, sample) \
  STATIC_HISTOGRAM_POINTER_BLOCK(             \
      name, AddBoolean(sample),               \
      ::base::BooleanHistogram::FactoryGet(name, ::base::HistogramBase::kNoFlags))
#define LOCAL_HISTOGRAM_ENUMERATION(name, ...)                          \
  INTERNAL_UMA_HISTOGRAM_ENUMERATION_GET_MACRO(                         \
      __VA_ARGS__, INTERNAL_UMA_HISTOGRAM_ENUMERATION_SPECIFY_BOUNDARY, \
      INTERNAL_UMA_HISTOGRAM_ENUMERATION_DEDUCE_BOUNDARY)               \
  (name, __VA_ARGS__, ::base::HistogramBase::kNoFlags)
#define LOCAL_HISTOGRAM_CUSTOM_COUNTS(name, sample, min, max, bucket_count)        \
  INTERNAL_HISTOGRAM_CUSTOM_COUNTS_WITH_FLAG(name, sample, min, max, bucket_count, \
                                             ::base::HistogramBase::kNoFlags)
#define LOCAL_HISTOGRAM_COUNTS_100(name, sample) \
  LOCAL_HISTOGRAM_CUSTOM_COUNTS(name, sample, 1, 100, 50)
#define LOCAL_HISTOGRAM_COUNTS_1000000(name, sample) \
  LOCAL_HISTOGRAM_CUSTOM_COUNTS(name, sample, 1, 1000000, 50)
#define LOCAL_HISTOGRAM_TIMES(name, sample)                                        \
  INTERNAL_HISTOGRAM_CUSTOM_TIMES_WITH_FLAG(name, sample, ::base::Milliseconds(1), \
                                            ::base::Seconds(10), 50,               \
                                            ::base::HistogramBase::kNoFlags)

#endif  // BASE_METRICS_HISTOGRAM_MACROS_H_
