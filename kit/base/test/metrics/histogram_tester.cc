// Copyright Orvo Studio authors.
#include "base/test/metrics/histogram_tester.h"

#include <gtest/gtest.h>

#include "base/metrics/histogram_samples.h"
#include "base/metrics/sample_count_iterator.h"
#include "base/metrics/sample_map.h"
#include "base/metrics/statistics_recorder.h"

namespace base {

void PrintTo(const Bucket& bucket, std::ostream* os) {
  *os << "Bucket " << bucket.min << ": " << bucket.count;
}

HistogramTester::HistogramTester() {
  for (const HistogramBase* histogram : StatisticsRecorder::GetHistograms()) {
    histograms_snapshot_[histogram->histogram_name()] = {histogram, histogram->SnapshotSamples()};
  }
}

HistogramTester::~HistogramTester() = default;

std::unique_ptr<HistogramSamples> HistogramTester::GetHistogramSamplesSinceCreation(
    std::string_view name) const {
  const HistogramBase* histogram = StatisticsRecorder::FindHistogram(name);
  if (!histogram)
    return std::make_unique<SampleMap>();
  std::unique_ptr<HistogramSamples> samples = histogram->SnapshotSamples();
  auto it = histograms_snapshot_.find(name);
  if (it != histograms_snapshot_.end() && it->second.histogram == histogram) {
    samples->Subtract(*it->second.samples);
  }
  return samples;
}

void HistogramTester::ExpectUniqueSample(std::string_view name,
                                         Sample sample,
                                         Count expected_bucket_count,
                                         const Location& location) const {
  const std::unique_ptr<HistogramSamples> samples = GetHistogramSamplesSinceCreation(name);
  const bool exists = StatisticsRecorder::FindHistogram(name) != nullptr;
  EXPECT_TRUE(exists) << "Histogram \"" << name << "\" does not exist (expected at "
                      << location.ToString() << ")";
  if (!exists)
    return;
  EXPECT_EQ(samples->GetCount(sample), expected_bucket_count)
      << "Histogram \"" << name << "\" did not have the right number of samples ("
      << expected_bucket_count << ") in the bucket of " << sample << " (expected at "
      << location.ToString() << ")";
  EXPECT_EQ(samples->TotalCount(), expected_bucket_count)
      << "Histogram \"" << name << "\" has samples outside the bucket of " << sample
      << " (expected at " << location.ToString() << ")";
}

void HistogramTester::ExpectUniqueTimeSample(std::string_view name,
                                             TimeDelta sample,
                                             Count expected_bucket_count,
                                             const Location& location) const {
  ExpectUniqueSample(name, static_cast<Sample>(sample.InMilliseconds()), expected_bucket_count,
                     location);
}

void HistogramTester::ExpectBucketCount(std::string_view name,
                                        Sample sample,
                                        Count expected_count,
                                        const Location& location) const {
  const std::unique_ptr<HistogramSamples> samples = GetHistogramSamplesSinceCreation(name);
  EXPECT_EQ(samples->GetCount(sample), expected_count)
      << "Histogram \"" << name << "\" did not have the right number of samples (" << expected_count
      << ") in the bucket of " << sample << " (expected at " << location.ToString() << ")";
}

void HistogramTester::ExpectTimeBucketCount(std::string_view name,
                                            TimeDelta sample,
                                            Count expected_count,
                                            const Location& location) const {
  ExpectBucketCount(name, static_cast<Sample>(sample.InMilliseconds()), expected_count, location);
}

void HistogramTester::ExpectTotalCount(std::string_view name,
                                       Count expected_count,
                                       const Location& location) const {
  EXPECT_EQ(GetHistogramSamplesSinceCreation(name)->TotalCount(), expected_count)
      << "Histogram \"" << name << "\" does not have the right total number of samples ("
      << expected_count << ") (expected at " << location.ToString() << ")";
}

std::vector<Bucket> HistogramTester::GetAllSamples(std::string_view name) const {
  std::vector<Bucket> buckets;
  const std::unique_ptr<HistogramSamples> samples = GetHistogramSamplesSinceCreation(name);
  for (auto it = samples->Iterator(); !it->Done(); it->Next()) {
    Sample min;
    int64_t max;
    Count count;
    it->Get(&min, &max, &count);
    if (count != 0)
      buckets.emplace_back(min, count);
  }
  return buckets;
}

HistogramTester::Count HistogramTester::GetBucketCount(std::string_view name, Sample sample) const {
  return GetHistogramSamplesSinceCreation(name)->GetCount(sample);
}

int64_t HistogramTester::GetTotalSum(std::string_view name) const {
  return GetHistogramSamplesSinceCreation(name)->sum();
}

std::map<std::string, HistogramTester::Count> HistogramTester::GetTotalCountsForPrefix(
    std::string_view prefix) const {
  std::map<std::string, Count> result;
  for (const HistogramBase* histogram : StatisticsRecorder::GetHistograms()) {
    const std::string_view name = histogram->histogram_name();
    if (!name.starts_with(prefix))
      continue;
    const Count count = GetHistogramSamplesSinceCreation(name)->TotalCount();
    if (count != 0)
      result[std::string(name)] = count;
  }
  return result;
}

}  // namespace base
