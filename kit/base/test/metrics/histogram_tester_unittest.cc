// Copyright Orvo Studio authors.
#include "base/test/metrics/histogram_tester.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "base/metrics/histogram_functions.h"
#include "base/metrics/histogram_samples.h"

namespace base {
namespace {

TEST(HistogramTesterTest, CountsOnlySamplesRecordedAfterItWasMade) {
  UmaHistogramCounts100("Tester.Before", 5);
  UmaHistogramCounts100("Tester.Before", 5);
  HistogramTester tester;
  tester.ExpectTotalCount("Tester.Before", 0);
  UmaHistogramCounts100("Tester.Before", 5);
  tester.ExpectUniqueSample("Tester.Before", 5, 1);
  EXPECT_EQ(tester.GetTotalSum("Tester.Before"), 5);

  // A histogram made after the tester counts whole.
  UmaHistogramCounts100("Tester.After", 7);
  tester.ExpectUniqueSample("Tester.After", 7, 1);
}

TEST(HistogramTesterTest, ReadsBucketsAndTotals) {
  HistogramTester tester;
  UmaHistogramExactLinear("Tester.Linear", 2, 10);
  UmaHistogramExactLinear("Tester.Linear", 2, 10);
  UmaHistogramExactLinear("Tester.Linear", 7, 10);
  tester.ExpectBucketCount("Tester.Linear", 2, 2);
  tester.ExpectBucketCount("Tester.Linear", 7, 1);
  tester.ExpectBucketCount("Tester.Linear", 3, 0);
  tester.ExpectTotalCount("Tester.Linear", 3);
  EXPECT_EQ(tester.GetAllSamples("Tester.Linear"), (std::vector<Bucket>{{2, 2}, {7, 1}}));
  EXPECT_EQ(tester.GetHistogramSamplesSinceCreation("Tester.Linear")->TotalCount(), 3);

  // Values sharing a bucket share its count.
  UmaHistogramCustomCounts("Tester.Exponential", 40, 1, 64, 8);
  tester.ExpectBucketCount("Tester.Exponential", 32, 1);
  tester.ExpectBucketCount("Tester.Exponential", 63, 1);
}

TEST(HistogramTesterTest, TimeSamplesAreCheckedInMilliseconds) {
  HistogramTester tester;
  UmaHistogramTimes("Tester.Times", Milliseconds(20));
  tester.ExpectTimeBucketCount("Tester.Times", Milliseconds(20), 1);
  tester.ExpectUniqueTimeSample("Tester.Times", Milliseconds(20), 1);
}

TEST(HistogramTesterTest, MissingHistogramsHaveNoSamples) {
  HistogramTester tester;
  tester.ExpectTotalCount("Tester.NeverRecorded", 0);
  tester.ExpectBucketCount("Tester.NeverRecorded", 1, 0);
  EXPECT_TRUE(tester.GetAllSamples("Tester.NeverRecorded").empty());
  EXPECT_EQ(tester.GetHistogramSamplesSinceCreation("Tester.NeverRecorded")->TotalCount(), 0);
}

TEST(HistogramTesterTest, GroupsTotalsByPrefix) {
  HistogramTester tester;
  UmaHistogramBoolean("Tester.Prefix.A", true);
  UmaHistogramBoolean("Tester.Prefix.A", false);
  UmaHistogramBoolean("Tester.Prefix.B", true);
  UmaHistogramBoolean("Tester.Other", true);
  EXPECT_EQ(tester.GetTotalCountsForPrefix("Tester.Prefix."),
            (std::map<std::string, HistogramBase::Count>{{"Tester.Prefix.A", 2},
                                                         {"Tester.Prefix.B", 1}}));
}

TEST(HistogramTesterTest, WrongExpectationsFail) {
  HistogramTester tester;
  UmaHistogramExactLinear("Tester.Fail", 1, 5);
  UmaHistogramExactLinear("Tester.Fail", 2, 5);
  EXPECT_NONFATAL_FAILURE(tester.ExpectUniqueSample("Tester.Fail", 1, 1), "samples outside");
  EXPECT_NONFATAL_FAILURE(tester.ExpectBucketCount("Tester.Fail", 1, 2), "right number");
  EXPECT_NONFATAL_FAILURE(tester.ExpectTotalCount("Tester.Fail", 3), "right total number");
  EXPECT_NONFATAL_FAILURE(tester.ExpectUniqueSample("Tester.Missing", 1, 0), "does not exist");
}

}  // namespace
}  // namespace base
