// Copyright Orvo Studio authors.
#include "base/metrics/histogram.h"

#include <unistd.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/metrics/dummy_histogram.h"
#include "base/metrics/histogram_samples.h"
#include "base/metrics/sparse_histogram.h"
#include "base/metrics/statistics_recorder.h"
#include "base/test/metrics/histogram_tester.h"

namespace base {
namespace {

std::vector<HistogramBase::Sample> RangesOf(HistogramBase* histogram) {
  std::vector<HistogramBase::Sample> ranges;
  const BucketRanges* bucket_ranges = static_cast<Histogram*>(histogram)->bucket_ranges();
  for (size_t i = 0; i < bucket_ranges->size(); ++i)
    ranges.push_back(bucket_ranges->range(i));
  return ranges;
}

TEST(HistogramTest, BucketLayoutsOfEachKind) {
  struct Case {
    HistogramBase* histogram;
    std::vector<HistogramBase::Sample> ranges;
  };
  const Case kCases[] = {
      // Exponential: each bucket twice as wide when the numbers allow.
      {Histogram::FactoryGet("Test.Layout.Doubling", 1, 64, 8, 0),
       {0, 1, 2, 4, 8, 16, 32, 64, INT_MAX}},
      // Too many buckets for a true exponential: the first ones are one wide.
      {Histogram::FactoryGet("Test.Layout.Narrow", 1, 10, 10, 0),
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, INT_MAX}},
      {LinearHistogram::FactoryGet("Test.Layout.Linear", 1, 5, 6, 0), {0, 1, 2, 3, 4, 5, INT_MAX}},
      {LinearHistogram::FactoryGet("Test.Layout.LinearWide", 10, 50, 6, 0),
       {0, 10, 20, 30, 40, 50, INT_MAX}},
      {BooleanHistogram::FactoryGet("Test.Layout.Boolean", 0), {0, 1, 2, INT_MAX}},
      {CustomHistogram::FactoryGet("Test.Layout.Custom", {10, 5, 2, 10}, 0),
       {0, 2, 5, 10, INT_MAX}},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(RangesOf(c.histogram), c.ranges) << c.histogram->histogram_name();
  }
}

TEST(HistogramTest, ExponentialRangesSpanMinimumToMaximum) {
  HistogramBase* histogram = Histogram::FactoryGet("Test.Layout.Counts1M", 1, 1000000, 50, 0);
  const std::vector<HistogramBase::Sample> ranges = RangesOf(histogram);
  ASSERT_EQ(ranges.size(), 51u);
  EXPECT_EQ(ranges[0], 0);
  EXPECT_EQ(ranges[1], 1);
  EXPECT_EQ(ranges[49], 1000000);
  EXPECT_EQ(ranges[50], INT_MAX);
  for (size_t i = 1; i < ranges.size(); ++i)
    EXPECT_LT(ranges[i - 1], ranges[i]);
  // Exponential: the last real bucket is far wider than the first ones.
  EXPECT_GT(ranges[49] - ranges[48], 100 * (ranges[3] - ranges[2]));
}

TEST(HistogramTest, SamplesLandInTheirBucketsWithUnderflowAndOverflow) {
  HistogramTester tester;
  HistogramBase* histogram = Histogram::FactoryGet("Test.Buckets", 4, 64, 6, 0);
  ASSERT_EQ(RangesOf(histogram),
            (std::vector<HistogramBase::Sample>{0, 4, 8, 16, 32, 64, INT_MAX}));
  struct Case {
    HistogramBase::Sample value;
    HistogramBase::Sample bucket_min;
  };
  const Case kCases[] = {
      {-5, 0}, {0, 0},   {3, 0},   {4, 4},     {7, 4},
      {8, 8},  {63, 32}, {64, 64}, {1000, 64}, {INT_MAX, 64},
  };
  for (const Case& c : kCases)
    histogram->Add(c.value);
  EXPECT_EQ(tester.GetAllSamples("Test.Buckets"),
            (std::vector<Bucket>{{0, 3}, {4, 2}, {8, 1}, {32, 1}, {64, 3}}));
  for (const Case& c : kCases) {
    EXPECT_EQ(tester.GetBucketCount("Test.Buckets", c.value),
              tester.GetBucketCount("Test.Buckets", c.bucket_min))
        << c.value;
  }
}

TEST(HistogramTest, InvalidArgumentsAreRepaired) {
  struct Case {
    HistogramBase::Sample min, max;
    size_t bucket_count;
    HistogramBase::Sample want_min, want_max;
    size_t want_bucket_count;
    bool valid;
  };
  const Case kCases[] = {
      {1, 100, 50, 1, 100, 50, true},
      {0, 100, 50, 1, 100, 50, true},   // The underflow bucket owns 0.
      {100, 1, 50, 1, 100, 50, false},  // Swapped.
      {1, INT_MAX, 50, 1, INT_MAX - 1, 50, true},
      {1, 1, 2, 1, 2, 3, false},      // An exact linear of one value.
      {1, 10, 20, 1, 10, 11, false},  // More buckets than values.
      {1, 100000, 5000, 1, 100000, Histogram::kBucketCount_MAX, false},
  };
  for (const Case& c : kCases) {
    HistogramBase::Sample min = c.min;
    HistogramBase::Sample max = c.max;
    size_t bucket_count = c.bucket_count;
    EXPECT_EQ(Histogram::InspectConstructionArguments("x", &min, &max, &bucket_count), c.valid)
        << c.min << "," << c.max << "," << c.bucket_count;
    EXPECT_EQ(min, c.want_min);
    EXPECT_EQ(max, c.want_max);
    EXPECT_EQ(bucket_count, c.want_bucket_count);
  }
}

TEST(HistogramTest, ExactLinearOfOneValueStillCountsIt) {
  HistogramTester tester;
  // "exclusive maximum 1": only the value 0 is expected.
  LinearHistogram::FactoryGet("Test.OneValue", 1, 1, 2, 0)->Add(0);
  tester.ExpectUniqueSample("Test.OneValue", 0, 1);
}

TEST(HistogramTest, SameNameGivesTheSameHistogram) {
  HistogramBase* a = Histogram::FactoryGet("Test.Same", 1, 1000, 50, 0);
  HistogramBase* b =
      Histogram::FactoryGet("Test.Same", 1, 1000, 50, HistogramBase::kUmaTargetedHistogramFlag);
  EXPECT_EQ(a, b);
  EXPECT_EQ(StatisticsRecorder::FindHistogram("Test.Same"), a);
  EXPECT_EQ(a->flags() & HistogramBase::kUmaTargetedHistogramFlag,
            HistogramBase::kUmaTargetedHistogramFlag);
}

TEST(HistogramTest, MismatchedArgumentsGiveTheDummyAndKeepTheOriginal) {
  HistogramTester tester;
  HistogramBase* original = Histogram::FactoryGet("Test.Mismatch", 1, 1000, 50, 0);
  HistogramBase* other_range = Histogram::FactoryGet("Test.Mismatch", 1, 2000, 50, 0);
  HistogramBase* other_kind = LinearHistogram::FactoryGet("Test.Mismatch", 1, 1000, 50, 0);
  HistogramBase* sparse = SparseHistogram::FactoryGet("Test.Mismatch", 0);
  EXPECT_EQ(other_range, DummyHistogram::GetInstance());
  EXPECT_EQ(other_kind, DummyHistogram::GetInstance());
  EXPECT_EQ(sparse, DummyHistogram::GetInstance());
  other_range->Add(5);
  original->Add(7);
  tester.ExpectUniqueSample("Test.Mismatch", 7, 1);
}

TEST(HistogramTest, SnapshotDeltaHandsOutEachSampleOnce) {
  HistogramBase* histogram = LinearHistogram::FactoryGet("Test.Delta", 1, 10, 11, 0);
  const int before = histogram->SnapshotSamples()->TotalCount();
  histogram->SnapshotDelta();
  histogram->Add(1);
  histogram->AddCount(2, 2);
  std::unique_ptr<HistogramSamples> first = histogram->SnapshotDelta();
  EXPECT_EQ(first->TotalCount(), 3);
  EXPECT_EQ(first->sum(), 5);
  EXPECT_EQ(first->GetCount(2), 2);

  histogram->Add(9);
  std::unique_ptr<HistogramSamples> second = histogram->SnapshotDelta();
  EXPECT_EQ(second->TotalCount(), 1);
  EXPECT_EQ(second->sum(), 9);
  EXPECT_EQ(histogram->SnapshotDelta()->TotalCount(), 0);
  EXPECT_EQ(histogram->SnapshotSamples()->TotalCount(), before + 4);
}

TEST(HistogramTest, SparseHistogramKeepsEachValue) {
  HistogramTester tester;
  HistogramBase* histogram = SparseHistogram::FactoryGet("Test.Sparse", 0);
  for (int value : {-3800, 5, 5, 2000000000, -3800, 5})
    histogram->Add(value);
  EXPECT_EQ(tester.GetAllSamples("Test.Sparse"),
            (std::vector<Bucket>{{-3800, 2}, {5, 3}, {2000000000, 1}}));
  EXPECT_EQ(tester.GetTotalSum("Test.Sparse"), 2000000000LL - 7600 + 15);
  std::unique_ptr<HistogramSamples> delta = histogram->SnapshotDelta();
  histogram->Add(5);
  EXPECT_EQ(histogram->SnapshotDelta()->GetCount(5), 1);
}

TEST(HistogramTest, ConcurrentRecordingLosesNothing) {
  HistogramTester tester;
  constexpr int kThreads = 8;
  constexpr int kPerThread = 10000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kPerThread; ++i) {
        Histogram::FactoryGet("Test.Concurrent", 1, 1000, 50, 0)->Add(t + 1);
        SparseHistogram::FactoryGet("Test.ConcurrentSparse", 0)->Add(t);
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  tester.ExpectTotalCount("Test.Concurrent", kThreads * kPerThread);
  tester.ExpectTotalCount("Test.ConcurrentSparse", kThreads * kPerThread);
  EXPECT_EQ(tester.GetTotalSum("Test.Concurrent"),
            int64_t{kPerThread} * (kThreads * (kThreads + 1) / 2));
}

TEST(HistogramTest, WritesItsJsonForm) {
  HistogramBase* histogram = LinearHistogram::FactoryGet("Test.Json.Linear", 1, 3, 4,
                                                         HistogramBase::kUmaTargetedHistogramFlag);
  histogram->Add(1);
  histogram->Add(1);
  histogram->Add(2);
  const std::string pid = std::to_string(getpid());
  std::string json;
  histogram->WriteJSON(&json, JSON_VERBOSITY_LEVEL_FULL);
  EXPECT_EQ(json,
            "{\"buckets\":[{\"count\":2,\"high\":2,\"low\":1},{\"count\":1,\"high\":3,\"low\":2}],"
            "\"count\":3,\"flags\":1,\"name\":\"Test.Json.Linear\","
            "\"params\":{\"bucket_count\":4,\"max\":3,\"min\":1,\"type\":\"LINEAR_HISTOGRAM\"},"
            "\"pid\":" +
                pid + ",\"sum\":4.0}");

  json.clear();
  histogram->WriteJSON(&json, JSON_VERBOSITY_LEVEL_OMIT_BUCKETS);
  EXPECT_EQ(json.find("buckets"), std::string::npos);

  HistogramBase* sparse = SparseHistogram::FactoryGet("Test.Json.Sparse", 0);
  sparse->Add(7);
  json.clear();
  sparse->WriteJSON(&json, JSON_VERBOSITY_LEVEL_FULL);
  EXPECT_EQ(json,
            "{\"buckets\":[{\"count\":1,\"high\":8,\"low\":7}],\"count\":1,\"flags\":0,"
            "\"name\":\"Test.Json.Sparse\",\"params\":{\"type\":\"SPARSE_HISTOGRAM\"},"
            "\"pid\":" +
                pid + ",\"sum\":7.0}");
}

TEST(HistogramTest, GraphTextHasHeaderAndScaledBars) {
  HistogramBase* histogram =
      LinearHistogram::FactoryGet("Test.Graph", 1, 3, 4, HistogramBase::kUmaTargetedHistogramFlag);
  histogram->Add(1);
  histogram->Add(1);
  histogram->Add(2);
  const Value::Dict graph = histogram->ToGraphDict();
  EXPECT_EQ(*graph.FindString("name"), "Test.Graph");
  EXPECT_EQ(*graph.FindString("header"),
            "Histogram: Test.Graph recorded 3 samples, mean = 1.3 (flags = 0x1)");
  EXPECT_EQ(*graph.FindString("body"), "1  --O" + std::string(70, ' ') + " (2 = 66.7%)\n" +
                                           "2  -O" + std::string(71, ' ') + " (1 = 33.3%)\n");

  // The fullest bucket is scaled to 72 characters.
  HistogramBase* big = LinearHistogram::FactoryGet("Test.Graph.Big", 1, 3, 4, 0);
  big->AddCount(1, 144);
  big->AddCount(2, 36);
  const Value::Dict big_graph = big->ToGraphDict();
  EXPECT_EQ(*big_graph.FindString("header"),
            "Histogram: Test.Graph.Big recorded 180 samples, mean = 1.2");
  EXPECT_EQ(*big_graph.FindString("body"), "1  " + std::string(72, '-') + "O (144 = 80.0%)\n" +
                                               "2  " + std::string(18, '-') + "O" +
                                               std::string(54, ' ') + " (36 = 20.0%)\n");
  HistogramBase* empty = LinearHistogram::FactoryGet("Test.Graph.Empty", 1, 3, 4, 0);
  EXPECT_EQ(*empty->ToGraphDict().FindString("header"),
            "Histogram: Test.Graph.Empty recorded 0 samples");
  EXPECT_EQ(*empty->ToGraphDict().FindString("body"), "");
}

}  // namespace
}  // namespace base
