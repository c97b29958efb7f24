// Copyright Orvo Studio authors.
#ifndef BASE_METRICS_HISTOGRAM_BASE_H_
#define BASE_METRICS_HISTOGRAM_BASE_H_

// The common interface of every histogram kind: a named, process-wide
// counter of integer samples, grouped into buckets.
//
// Histograms are made through the factories of their kinds (Histogram,
// LinearHistogram, BooleanHistogram, CustomHistogram, SparseHistogram), which
// register them with the StatisticsRecorder; the recorder owns them, and
// they are never destroyed while the process runs, so a pointer to one may
// be cached forever (the UMA_HISTOGRAM_* macros do).
//
// Threading: recording (Add*) is lock-free and safe from any thread;
// snapshots may be taken from any thread while others record (a snapshot is
// then consistent per bucket, not across buckets).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "base/time/time.h"
#include "base/values.h"

namespace base {

class HistogramSamples;

enum HistogramType {
  HISTOGRAM,
  LINEAR_HISTOGRAM,
  BOOLEAN_HISTOGRAM,
  CUSTOM_HISTOGRAM,
  SPARSE_HISTOGRAM,
  DUMMY_HISTOGRAM,
};

// "HISTOGRAM", "LINEAR_HISTOGRAM", ...
std::string HistogramTypeToString(HistogramType type);

enum JSONVerbosityLevel {
  // Everything, buckets included.
  JSON_VERBOSITY_LEVEL_FULL,
  // Without the "buckets" member.
  JSON_VERBOSITY_LEVEL_OMIT_BUCKETS,
};

class HistogramBase {
 public:
  using Sample = int32_t;
  using Count = int32_t;

  static constexpr Sample kSampleType_MAX = std::numeric_limits<Sample>::max();

  enum Flags : int32_t {
    kNoFlags = 0x0,
    // Reported with the usage metrics.
    kUmaTargetedHistogramFlag = 0x1,
    kUmaStabilityHistogramFlag = kUmaTargetedHistogramFlag | 0x2,
    kIPCSerializationSourceFlag = 0x10,
    kCallbackExists = 0x20,
    kIsPersistent = 0x40,
    // Bucket ranges are printed in hexadecimal.
    kHexRangePrintingFlag = 0x8000,
  };

  HistogramBase(const HistogramBase&) = delete;
  HistogramBase& operator=(const HistogramBase&) = delete;
  virtual ~HistogramBase();

  const char* histogram_name() const { return name_.c_str(); }

  int32_t flags() const { return flags_.load(std::memory_order_relaxed); }
  void SetFlags(int32_t flags);
  void ClearFlags(int32_t flags);

  virtual HistogramType GetHistogramType() const = 0;
  // Whether this histogram was made with these arguments (after the
  // factories' adjustment of invalid ones).
  virtual bool HasConstructionArguments(Sample expected_minimum,
                                        Sample expected_maximum,
                                        size_t expected_bucket_count) const = 0;

  // Records `value` once (or `count` times). Values below 0 count as 0,
  // values at or above kSampleType_MAX as kSampleType_MAX - 1.
  virtual void Add(Sample value) = 0;
  virtual void AddCount(Sample value, int count) = 0;
  void AddBoolean(bool value) { Add(value ? 1 : 0); }
  // A duration in whole milliseconds (or microseconds), saturated to Sample.
  void AddTime(TimeDelta time) { AddTimeMillisecondsGranularity(time); }
  void AddTimeMillisecondsGranularity(TimeDelta time);
  void AddTimeMicrosecondsGranularity(TimeDelta time);
  // Adds every sample of `samples`, which must come from a histogram of the
  // same kind and ranges.
  virtual void AddSamples(const HistogramSamples& samples) = 0;

  // Every sample recorded so far.
  virtual std::unique_ptr<HistogramSamples> SnapshotSamples() const = 0;
  // The samples recorded since the previous SnapshotDelta(); they then count
  // as taken. SnapshotSamples() still includes them.
  virtual std::unique_ptr<HistogramSamples> SnapshotDelta() = 0;

  // The JSON object of this histogram: "name", "count", "sum" (a double),
  // "flags", "params" (GetParameters()), "buckets" (unless omitted: one
  // {"low","high","count"} per bucket holding samples, in order) and "pid".
  void WriteJSON(std::string* output, JSONVerbosityLevel verbosity_level) const;

  // {"name", "header", "body"}: the text graph of the samples; see
  // HistogramSamples::ToGraphDict().
  Value::Dict ToGraphDict() const;
  // The header, a newline and the body of that graph.
  void WriteAscii(std::string* output) const;

  // The kind-specific parameters of WriteJSON(): "type", and for bucketed
  // kinds "min", "max" and "bucket_count".
  virtual Value::Dict GetParameters() const = 0;

  // Checks (in debug builds) that a cached pointer belongs to `name`: a
  // macro given a name that changes at run time would record every name into
  // the histogram of the first one.
  virtual void CheckName(std::string_view name) const;

 protected:
  explicit HistogramBase(std::string_view name);

  // The total count, sum and the bucket list of WriteJSON(); by default
  // taken from SnapshotSamples().
  virtual void GetCountAndBucketData(Count* count, int64_t* sum, Value::List* buckets) const;

  // The heart of SnapshotDelta(): turns `all` (every sample so far) into the
  // samples not yet in `logged`, adds those to `logged` and returns them. The
  // caller holds the lock that guards `logged`.
  static std::unique_ptr<HistogramSamples> TakeDelta(std::unique_ptr<HistogramSamples> all,
                                                     HistogramSamples* logged);

  // The last step of every factory: `histogram` is the one registered under
  // the name. Returns it (with `flags` added) when it is of `type` and was
  // made with the same arguments, else the dummy histogram, which drops its
  // samples, after an error in the log (once per name): two call sites
  // disagree about one histogram.
  static HistogramBase* AcceptFromFactory(HistogramBase* histogram,
                                          HistogramType type,
                                          bool arguments_match,
                                          int32_t flags);
  // Logs (once per name) that a factory had to repair invalid arguments.
  static void ReportInvalidArguments(std::string_view name, std::string_view what);

 private:
  const std::string name_;
  std::atomic<int32_t> flags_{0};
};

}  // namespace base

#endif  // BASE_METRICS_HISTOGRAM_BASE_H_
