// Copyright Orvo Studio authors.
#include "base/metrics/histogram_macros.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "base/metrics/histogram_functions.h"
#include "base/metrics/statistics_recorder.h"
#include "base/test/metrics/histogram_tester.h"

namespace base {
namespace {

enum class Color { kRed = 0, kGreen = 1, kBlue = 2, kMaxValue = kBlue };
enum Legacy { kLegacyA, kLegacyB, kLegacyCount };

// The layout a histogram was made with, as its JSON parameters give it.
struct Layout {
  std::string type;
  int min;
  int max;
  int bucket_count;
};

Layout LayoutOf(const char* name) {
  const HistogramBase* histogram = StatisticsRecorder::FindHistogram(name);
  if (!histogram)
    return {"missing", 0, 0, 0};
  const Value::Dict params = histogram->GetParameters();
  return {*params.FindString("type"), params.FindInt("min").value_or(-1),
          params.FindInt("max").value_or(-1), params.FindInt("bucket_count").value_or(-1)};
}

struct MacroCase {
  const char* name;
  std::function<void()> record;
  Layout layout;
  int bucket;  // The value whose bucket holds the one sample.
  bool uma;
};

TEST(HistogramMacrosTest, EachMacroAndFunctionMakesItsLayout) {
  const MacroCase kCases[] = {
      {"M.Boolean",
       [] { UMA_HISTOGRAM_BOOLEAN("M.Boolean", true); },
       {"BOOLEAN_HISTOGRAM", 1, 2, 3},
       1,
       true},
      {"M.EnumDeduced",
       [] { UMA_HISTOGRAM_ENUMERATION("M.EnumDeduced", Color::kGreen); },
       {"LINEAR_HISTOGRAM", 1, 3, 4},
       1,
       true},
      {"M.EnumBoundary",
       [] { UMA_HISTOGRAM_ENUMERATION("M.EnumBoundary", kLegacyB, kLegacyCount); },
       {"LINEAR_HISTOGRAM", 1, 2, 3},
       1,
       true},
      {"M.EnumInt",
       [] { UMA_HISTOGRAM_ENUMERATION("M.EnumInt", 4, 10); },
       {"LINEAR_HISTOGRAM", 1, 10, 11},
       4,
       true},
      {"M.ExactLinear",
       [] { UMA_HISTOGRAM_EXACT_LINEAR("M.ExactLinear", 7, 20); },
       {"LINEAR_HISTOGRAM", 1, 20, 21},
       7,
       true},
      {"M.Percentage",
       [] { UMA_HISTOGRAM_PERCENTAGE("M.Percentage", 50); },
       {"LINEAR_HISTOGRAM", 1, 101, 102},
       50,
       true},
      {"M.Counts100",
       [] { UMA_HISTOGRAM_COUNTS_100("M.Counts100", 99); },
       {"HISTOGRAM", 1, 100, 50},
       99,
       true},
      {"M.Counts1000",
       [] { UMA_HISTOGRAM_COUNTS_1000("M.Counts1000", 5); },
       {"HISTOGRAM", 1, 1000, 50},
       5,
       true},
      {"M.Counts10000",
       [] { UMA_HISTOGRAM_COUNTS_10000("M.Counts10000", 5); },
       {"HISTOGRAM", 1, 10000, 50},
       5,
       true},
      {"M.Counts1M",
       [] { UMA_HISTOGRAM_COUNTS_1M("M.Counts1M", 2000000); },
       {"HISTOGRAM", 1, 1000000, 50},
       1000000,
       true},
      {"M.Custom",
       [] { UMA_HISTOGRAM_CUSTOM_COUNTS("M.Custom", 0, 5, 500, 20); },
       {"HISTOGRAM", 5, 500, 20},
       0,
       true},
      {"M.MemoryKB",
       [] { UMA_HISTOGRAM_MEMORY_KB("M.MemoryKB", 2048); },
       {"HISTOGRAM", 1000, 500000, 50},
       2048,
       true},
      {"M.MemoryMB",
       [] { UMA_HISTOGRAM_MEMORY_MB("M.MemoryMB", 20); },
       {"HISTOGRAM", 1, 1000, 50},
       20,
       true},
      {"M.Times",
       [] { UMA_HISTOGRAM_TIMES("M.Times", Milliseconds(250)); },
       {"HISTOGRAM", 1, 10000, 50},
       250,
       true},
      {"M.MediumTimes",
       [] { UMA_HISTOGRAM_MEDIUM_TIMES("M.MediumTimes", Seconds(1)); },
       {"HISTOGRAM", 10, 180000, 50},
       1000,
       true},
      {"M.LongTimes",
       [] { UMA_HISTOGRAM_LONG_TIMES("M.LongTimes", Minutes(2)); },
       {"HISTOGRAM", 1, 3600000, 50},
       120000,
       true},
      {"M.CustomTimes",
       [] {
         UMA_HISTOGRAM_CUSTOM_TIMES("M.CustomTimes", Milliseconds(30), Milliseconds(10), Minutes(3),
                                    50);
       },
       {"HISTOGRAM", 10, 180000, 50},
       30,
       true},
      {"M.Micros",
       [] {
         UMA_HISTOGRAM_CUSTOM_MICROSECONDS_TIMES("M.Micros", Microseconds(700), Microseconds(1),
                                                 Seconds(1), 50);
       },
       {"HISTOGRAM", 1, 1000000, 50},
       700,
       true},
      {"M.Sparse",
       [] { UMA_HISTOGRAM_SPARSE("M.Sparse", -3807); },
       {"SPARSE_HISTOGRAM", -1, -1, -1},
       -3807,
       true},
      {"M.Local",
       [] { LOCAL_HISTOGRAM_COUNTS_100("M.Local", 3); },
       {"HISTOGRAM", 1, 100, 50},
       3,
       false},
      {"F.Boolean",
       [] { UmaHistogramBoolean("F.Boolean", false); },
       {"BOOLEAN_HISTOGRAM", 1, 2, 3},
       0,
       true},
      {"F.Enum",
       [] { UmaHistogramEnumeration("F.Enum", Color::kBlue); },
       {"LINEAR_HISTOGRAM", 1, 3, 4},
       2,
       true},
      {"F.EnumSize",
       [] { UmaHistogramEnumeration("F.EnumSize", kLegacyA, kLegacyCount); },
       {"LINEAR_HISTOGRAM", 1, 2, 3},
       0,
       true},
      {"F.ExactLinear",
       [] { UmaHistogramExactLinear("F.ExactLinear", 2, 3); },
       {"LINEAR_HISTOGRAM", 1, 3, 4},
       2,
       true},
      {"F.Percentage",
       [] { UmaHistogramPercentage("F.Percentage", 100); },
       {"LINEAR_HISTOGRAM", 1, 101, 102},
       100,
       true},
      {"F.Counts100",
       [] { UmaHistogramCounts100("F.Counts100", 1); },
       {"HISTOGRAM", 1, 100, 50},
       1,
       true},
      {"F.Counts1M",
       [] { UmaHistogramCounts1M("F.Counts1M", 12345); },
       {"HISTOGRAM", 1, 1000000, 50},
       12345,
       true},
      {"F.Custom",
       [] { UmaHistogramCustomCounts("F.Custom", 100, 1, 1000000, 50); },
       {"HISTOGRAM", 1, 1000000, 50},
       100,
       true},
      {"F.Times",
       [] { UmaHistogramTimes("F.Times", Milliseconds(3)); },
       {"HISTOGRAM", 1, 10000, 50},
       3,
       true},
      {"F.MediumTimes",
       [] { UmaHistogramMediumTimes("F.MediumTimes", Milliseconds(30)); },
       {"HISTOGRAM", 10, 180000, 50},
       30,
       true},
      {"F.LongTimes",
       [] { UmaHistogramLongTimes("F.LongTimes", Seconds(30)); },
       {"HISTOGRAM", 1, 3600000, 50},
       30000,
       true},
      {"F.CustomTimes",
       [] {
         UmaHistogramCustomTimes("F.CustomTimes", Milliseconds(5), Milliseconds(1), Seconds(10),
                                 50);
       },
       {"HISTOGRAM", 1, 10000, 50},
       5,
       true},
      {"F.Micros",
       [] { UmaHistogramMicrosecondsTimes("F.Micros", Microseconds(42)); },
       {"HISTOGRAM", 1, 10000000, 50},
       42,
       true},
      {"F.MemoryKB",
       [] { UmaHistogramMemoryKB("F.MemoryKB", 1500); },
       {"HISTOGRAM", 1000, 500000, 50},
       1500,
       true},
      {"F.MemoryLargeMB",
       [] { UmaHistogramMemoryLargeMB("F.MemoryLargeMB", 9000); },
       {"HISTOGRAM", 1, 64000, 100},
       9000,
       true},
      {"F.Sparse",
       [] { UmaHistogramSparse("F.Sparse", 12); },
       {"SPARSE_HISTOGRAM", -1, -1, -1},
       12,
       true},
  };
  for (const MacroCase& c : kCases) {
    SCOPED_TRACE(c.name);
    HistogramTester tester;
    c.record();
    tester.ExpectUniqueSample(c.name, c.bucket, 1);
    const Layout layout = LayoutOf(c.name);
    EXPECT_EQ(layout.type, c.layout.type);
    EXPECT_EQ(layout.min, c.layout.min);
    EXPECT_EQ(layout.max, c.layout.max);
    EXPECT_EQ(layout.bucket_count, c.layout.bucket_count);
    const HistogramBase* histogram = StatisticsRecorder::FindHistogram(c.name);
    ASSERT_TRUE(histogram);
    EXPECT_EQ((histogram->flags() & HistogramBase::kUmaTargetedHistogramFlag) != 0, c.uma);
  }
}

TEST(HistogramMacrosTest, MacroLooksItsHistogramUpOnce) {
  HistogramTester tester;
  for (int i = 0; i < 5; ++i)
    UMA_HISTOGRAM_COUNTS_100("M.Repeated", i + 1);
  tester.ExpectTotalCount("M.Repeated", 5);
  EXPECT_EQ(tester.GetTotalSum("M.Repeated"), 15);
}

TEST(HistogramMacrosTest, ScopedTimerRecordsOnceAtTheEndOfItsScope) {
  HistogramTester tester;
  {
    SCOPED_UMA_HISTOGRAM_TIMER("M.ScopedTimer");
    SCOPED_UMA_HISTOGRAM_TIMER_MICROS("M.ScopedTimerMicros");
    tester.ExpectTotalCount("M.ScopedTimer", 0);
  }
  tester.ExpectTotalCount("M.ScopedTimer", 1);
  tester.ExpectTotalCount("M.ScopedTimerMicros", 1);
  EXPECT_EQ(LayoutOf("M.ScopedTimerMicros").max, 1000000);
}

TEST(HistogramMacrosTest, CustomEnumerationUsesTheGivenBoundaries) {
  HistogramTester tester;
  const std::vector<int> ranges = CustomHistogram::ArrayToCustomEnumRanges({3, 10});
  UMA_HISTOGRAM_CUSTOM_ENUMERATION("M.CustomEnum", 10, ranges);
  UMA_HISTOGRAM_CUSTOM_ENUMERATION("M.CustomEnum", 3, ranges);
  EXPECT_EQ(tester.GetAllSamples("M.CustomEnum"), (std::vector<Bucket>{{3, 1}, {10, 1}}));
  EXPECT_EQ(LayoutOf("M.CustomEnum").type, "CUSTOM_HISTOGRAM");
}

TEST(HistogramMacrosDeathTest, MacroWithAChangingNameIsCaughtInDebugBuilds) {
  if (!DCHECK_IS_ON())
    GTEST_SKIP() << "checked only with DCHECK_IS_ON()";
  auto record = [](const std::string& name) { UMA_HISTOGRAM_COUNTS_100(name, 1); };
  EXPECT_DEATH(
      {
        record("M.Dynamic.A");
        record("M.Dynamic.B");
      },
      "changes at run time");
}

}  // namespace
}  // namespace base
