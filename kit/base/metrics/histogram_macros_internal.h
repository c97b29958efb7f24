// Copyright Orvo Studio authors.
#ifndef BASE_METRICS_HISTOGRAM_MACROS_INTERNAL_H_
#define BASE_METRICS_HISTOGRAM_MACROS_INTERNAL_H_

// Machinery of histogram_macros.h; use those macros, not these.

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>

#include "base/check.h"
#include "base/metrics/histogram.h"
#include "base/metrics/sparse_histogram.h"
#include "base/time/time.h"

// Looks the histogram up once per call site and keeps the pointer in a
// function-local atomic: the name must therefore be the same on every pass
// (checked in debug builds). Two threads racing on the first pass both get
// the one registered histogram.
#define STATIC_HISTOGRAM_POINTER_BLOCK(constant_histogram_name, histogram_add_method_invocation, \
                                       histogram_factory_get_invocation)                         \
  do {                                                                                           \
    static std::atomic<::base::HistogramBase*> atomic_histogram_pointer{nullptr};                \
    ::base::HistogramBase* histogram_pointer =                                                   \
        atomic_histogram_pointer.load(std::memory_order_acquire);                                \
    if (!histogram_pointer) {                                                                    \
      histogram_pointer = histogram_factory_get_invocation;                                      \
      atomic_histogram_pointer.store(histogram_pointer, std::memory_order_release);              \
    }                                                                                            \
    if (DCHECK_IS_ON())                                                                          \
      histogram_pointer->CheckName(constant_histogram_name);                                     \
    histogram_pointer->histogram_add_method_invocation;                                          \
  } while (0)

#define INTERNAL_HISTOGRAM_CUSTOM_COUNTS_WITH_FLAG(name, sample, min, max, bucket_count, flag) \
  STATIC_HISTOGRAM_POINTER_BLOCK(                                                              \
      name, Add(sample), ::base::Histogram::FactoryGet(name, min, max, bucket_count, flag))

#define INTERNAL_HISTOGRAM_EXACT_LINEAR_WITH_FLAG(name, sample, boundary, flag)                   \
  do {                                                                                            \
    static_assert(!std::is_enum_v<std::decay_t<decltype(sample)>>,                                \
                  "|sample| should not be an enum type!");                                        \
    static_assert(!std::is_enum_v<std::decay_t<decltype(boundary)>>,                              \
                  "|boundary| should not be an enum type!");                                      \
    STATIC_HISTOGRAM_POINTER_BLOCK(                                                               \
        name, Add(sample),                                                                        \
        ::base::LinearHistogram::FactoryGet(name, 1, boundary, static_cast<size_t>(boundary) + 1, \
                                            flag));                                               \
  } while (0)

#define INTERNAL_HISTOGRAM_ENUMERATION_WITH_FLAG(name, sample, boundary, flag)            \
  do {                                                                                    \
    using decayed_sample = std::decay_t<decltype(sample)>;                                \
    using decayed_boundary = std::decay_t<decltype(boundary)>;                            \
    static_assert(!std::is_enum_v<decayed_boundary> || std::is_enum_v<decayed_sample>,    \
                  "Unexpected: |boundary| is enum, but |sample| is not.");                \
    static_assert(!std::is_enum_v<decayed_sample> || !std::is_enum_v<decayed_boundary> || \
                      std::is_same_v<decayed_sample, decayed_boundary>,                   \
                  "|sample| and |boundary| shouldn't be of different enums");             \
    static_assert(static_cast<uintmax_t>(boundary) <                                      \
                      static_cast<uintmax_t>(std::numeric_limits<int>::max()),            \
                  "|boundary| is out of range of HistogramBase::Sample");                 \
    INTERNAL_HISTOGRAM_EXACT_LINEAR_WITH_FLAG(                                            \
        name, static_cast<::base::HistogramBase::Sample>(sample),                         \
        static_cast<::base::HistogramBase::Sample>(boundary), flag);                      \
  } while (0)

// UMA_HISTOGRAM_ENUMERATION takes (name, sample) for enums with kMaxValue
// and (name, sample, boundary) otherwise.
#define INTERNAL_UMA_HISTOGRAM_ENUMERATION_GET_MACRO(_1, _2, NAME, ...) NAME
#define INTERNAL_UMA_HISTOGRAM_ENUMERATION_SPECIFY_BOUNDARY(name, sample, boundary, flag) \
  INTERNAL_HISTOGRAM_ENUMERATION_WITH_FLAG(name, sample, boundary, flag)
#define INTERNAL_UMA_HISTOGRAM_ENUMERATION_DEDUCE_BOUNDARY(name, sample, flag)    \
  INTERNAL_HISTOGRAM_ENUMERATION_WITH_FLAG(                                       \
      name, sample,                                                               \
      static_cast<std::underlying_type_t<std::remove_cvref_t<decltype(sample)>>>( \
          std::remove_cvref_t<decltype(sample)>::kMaxValue) +                     \
          1,                                                                      \
      flag)

#define INTERNAL_HISTOGRAM_CUSTOM_TIMES_WITH_FLAG(name, sample, min, max, bucket_count, flag) \
  STATIC_HISTOGRAM_POINTER_BLOCK(                                                             \
      name, AddTimeMillisecondsGranularity(sample),                                           \
      ::base::Histogram::FactoryTimeGet(name, min, max, bucket_count, flag))

#define INTERNAL_HISTOGRAM_CUSTOM_MICROSECONDS_TIMES_WITH_FLAG(name, sample, min, max, \
                                                               bucket_count, flag)     \
  STATIC_HISTOGRAM_POINTER_BLOCK(                                                      \
      name, AddTimeMicrosecondsGranularity(sample),                                    \
      ::base::Histogram::FactoryMicrosecondsTimeGet(name, min, max, bucket_count, flag))

// A scope timer: a class of its own per call site, so the histogram pointer
// cached inside its destructor belongs to that site alone.
#define INTERNAL_SCOPED_UMA_HISTOGRAM_TIMER_EXPANDER(name, record, key) \
  INTERNAL_SCOPED_UMA_HISTOGRAM_TIMER_UNIQUE(name, record, key)
#define INTERNAL_SCOPED_UMA_HISTOGRAM_TIMER_UNIQUE(name, record, key)            \
  class [[nodiscard]] ScopedHistogramTimer##key {                                \
   public:                                                                       \
    ScopedHistogramTimer##key() : constructed_(::base::TimeTicks::Now()) {}      \
    ~ScopedHistogramTimer##key() {                                               \
      const ::base::TimeDelta elapsed = ::base::TimeTicks::Now() - constructed_; \
      record(name, elapsed);                                                     \
    }                                                                            \
                                                                                 \
   private:                                                                      \
    const ::base::TimeTicks constructed_;                                        \
  } scoped_histogram_timer_##key

#endif  // BASE_METRICS_HISTOGRAM_MACROS_INTERNAL_H_
