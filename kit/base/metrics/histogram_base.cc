// Copyright Orvo Studio authors.
#include "base/metrics/histogram_base.h"

#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <set>

#include "base/check_op.h"
#include "base/json/json_writer.h"
#include "base/logging.h"
#include "base/metrics/dummy_histogram.h"
#include "base/metrics/histogram_samples.h"
#include "base/metrics/sample_count_iterator.h"

namespace base {
namespace {

HistogramBase::Sample SaturatedSample(int64_t value) {
  return static_cast<HistogramBase::Sample>(std::clamp<int64_t>(
      value, std::numeric_limits<HistogramBase::Sample>::min(), HistogramBase::kSampleType_MAX));
}

// True the first time `name` is reported under `kind`.
bool FirstReport(std::string_view kind, std::string_view name) {
  static auto* lock = new std::mutex;
  static auto* reported = new std::set<std::string, std::less<>>;
  std::string key(kind);
  key += ':';
  key += name;
  std::lock_guard<std::mutex> guard(*lock);
  return reported->insert(std::move(key)).second;
}

}  // namespace

std::string HistogramTypeToString(HistogramType type) {
  switch (type) {
    case HISTOGRAM:
      return "HISTOGRAM";
    case LINEAR_HISTOGRAM:
      return "LINEAR_HISTOGRAM";
    case BOOLEAN_HISTOGRAM:
      return "BOOLEAN_HISTOGRAM";
    case CUSTOM_HISTOGRAM:
      return "CUSTOM_HISTOGRAM";
    case SPARSE_HISTOGRAM:
      return "SPARSE_HISTOGRAM";
    case DUMMY_HISTOGRAM:
      return "DUMMY_HISTOGRAM";
  }
  return "UNKNOWN";
}

HistogramBase::HistogramBase(std::string_view name) : name_(name) {}

HistogramBase::~HistogramBase() = default;

void HistogramBase::SetFlags(int32_t flags) {
  flags_.fetch_or(flags, std::memory_order_relaxed);
}

void HistogramBase::ClearFlags(int32_t flags) {
  flags_.fetch_and(~flags, std::memory_order_relaxed);
}

void HistogramBase::AddTimeMillisecondsGranularity(TimeDelta time) {
  Add(SaturatedSample(time.InMilliseconds()));
}

void HistogramBase::AddTimeMicrosecondsGranularity(TimeDelta time) {
  // Microsecond samples mean nothing on a clock that ticks coarser.
  if (TimeTicks::IsHighResolution())
    Add(SaturatedSample(time.InMicroseconds()));
}

void HistogramBase::WriteJSON(std::string* output, JSONVerbosityLevel verbosity_level) const {
  Count count = 0;
  int64_t sum = 0;
  Value::List buckets;
  GetCountAndBucketData(&count, &sum, &buckets);

  Value::Dict root;
  root.Set("name", histogram_name());
  root.Set("count", count);
  root.Set("sum", static_cast<double>(sum));
  root.Set("flags", flags());
  root.Set("params", GetParameters());
  if (verbosity_level != JSON_VERBOSITY_LEVEL_OMIT_BUCKETS)
    root.Set("buckets", std::move(buckets));
  root.Set("pid", static_cast<int>(getpid()));
  JSONWriter::Write(root, output);
}

Value::Dict HistogramBase::ToGraphDict() const {
  return SnapshotSamples()->ToGraphDict(histogram_name(), flags());
}

void HistogramBase::WriteAscii(std::string* output) const {
  const std::unique_ptr<HistogramSamples> samples = SnapshotSamples();
  output->append(samples->GetAsciiHeader(histogram_name(), flags()));
  output->append("\n");
  output->append(samples->GetAsciiBody());
}

void HistogramBase::GetCountAndBucketData(Count* count,
                                          int64_t* sum,
                                          Value::List* buckets) const {
  const std::unique_ptr<HistogramSamples> snapshot = SnapshotSamples();
  *count = snapshot->TotalCount();
  *sum = snapshot->sum();
  for (auto it = snapshot->Iterator(); !it->Done(); it->Next()) {
    Sample min;
    int64_t max;
    Count bucket_count;
    it->Get(&min, &max, &bucket_count);
    Value::Dict bucket;
    bucket.Set("low", min);
    // The bucket of kSampleType_MAX has no int upper bound; it keeps its own.
    bucket.Set("high", static_cast<int>(std::min<int64_t>(max, kSampleType_MAX)));
    bucket.Set("count", bucket_count);
    buckets->Append(Value(std::move(bucket)));
  }
}

// static
std::unique_ptr<HistogramSamples> HistogramBase::TakeDelta(std::unique_ptr<HistogramSamples> all,
                                                           HistogramSamples* logged) {
  all->Subtract(*logged);
  logged->Add(*all);
  return all;
}

// static
HistogramBase* HistogramBase::AcceptFromFactory(HistogramBase* histogram,
                                                HistogramType type,
                                                bool arguments_match,
                                                int32_t flags) {
  if (histogram->GetHistogramType() != type || !arguments_match) {
    if (FirstReport("mismatch", histogram->histogram_name())) {
      LOG(ERROR) << "Histogram " << histogram->histogram_name()
                 << " has mismatched construction arguments; its samples from here are dropped";
    }
    return DummyHistogram::GetInstance();
  }
  histogram->SetFlags(flags);
  return histogram;
}

// static
void HistogramBase::ReportInvalidArguments(std::string_view name, std::string_view what) {
  if (FirstReport("invalid", name))
    LOG(ERROR) << "Histogram " << name << " " << what;
}

void HistogramBase::CheckName(std::string_view name) const {
  DCHECK_EQ(std::string_view(histogram_name()), name)
      << "A histogram macro was given a name that changes at run time";
}

}  // namespace base
