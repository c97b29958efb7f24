// Copyright Orvo Studio authors.
#include "base/metrics/statistics_recorder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/json/json_reader.h"
#include "base/metrics/histogram.h"
#include "base/metrics/sparse_histogram.h"

namespace base {
namespace {

std::vector<std::string> Names(const StatisticsRecorder::Histograms& histograms) {
  std::vector<std::string> names;
  for (const HistogramBase* histogram : histograms)
    names.emplace_back(histogram->histogram_name());
  return names;
}

class StatisticsRecorderTest : public testing::Test {
 protected:
  void SetUp() override {
    // Names only this suite uses, so other tests' histograms never match.
    Histogram::FactoryGet("Recorder.FramePromise.GpuFulfillMicros", 1, 10000, 25, 0)->Add(10);
    Histogram::FactoryGet("Recorder.FramePromise.CpuFulfillMicros", 1, 10000, 25, 0)->Add(20);
    SparseHistogram::FactoryGet("Recorder.Other", 0)->Add(3);
  }
};

TEST_F(StatisticsRecorderTest, SelectsByCaseSensitiveSubstringAndSortsByName) {
  const StatisticsRecorder::Histograms all = StatisticsRecorder::GetHistograms();
  EXPECT_EQ(
      Names(StatisticsRecorder::Sort(StatisticsRecorder::WithName(all, "Recorder.FramePromise"))),
      (std::vector<std::string>{"Recorder.FramePromise.CpuFulfillMicros",
                                "Recorder.FramePromise.GpuFulfillMicros"}));
  EXPECT_TRUE(StatisticsRecorder::WithName(all, "recorder.framepromise").empty());
  EXPECT_EQ(StatisticsRecorder::WithName(all, "recorder.framepromise", false).size(), 2u);
  EXPECT_EQ(StatisticsRecorder::WithName(all, "").size(), all.size());
}

TEST_F(StatisticsRecorderTest, ToJsonListsEveryHistogramSortedByName) {
  const std::optional<Value> parsed =
      JSONReader::Read(StatisticsRecorder::ToJSON(JSON_VERBOSITY_LEVEL_FULL));
  ASSERT_TRUE(parsed && parsed->is_dict());
  const Value::List* histograms = parsed->GetDict().FindList("histograms");
  ASSERT_TRUE(histograms);
  EXPECT_EQ(histograms->size(), StatisticsRecorder::GetHistogramCount());
  std::vector<std::string> names;
  for (const Value& histogram : *histograms)
    names.push_back(*histogram.GetDict().FindString("name"));
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_NE(std::find(names.begin(), names.end(), "Recorder.Other"), names.end());
}

TEST_F(StatisticsRecorderTest, WriteGraphHasATitleAndOneBlockPerHistogram) {
  std::string text;
  StatisticsRecorder::WriteGraph("Recorder.FramePromise", &text);
  EXPECT_EQ(text.rfind("Collections of histograms for Recorder.FramePromise\n", 0), 0u);
  const size_t cpu = text.find("Histogram: Recorder.FramePromise.CpuFulfillMicros recorded");
  const size_t gpu = text.find("Histogram: Recorder.FramePromise.GpuFulfillMicros recorded");
  ASSERT_NE(cpu, std::string::npos);
  ASSERT_NE(gpu, std::string::npos);
  EXPECT_LT(cpu, gpu);
  EXPECT_EQ(text.find("Recorder.Other"), std::string::npos);

  std::string all;
  StatisticsRecorder::WriteGraph("", &all);
  EXPECT_EQ(all.rfind("Collections of all histograms\n", 0), 0u);
  EXPECT_NE(all.find("Histogram: Recorder.Other recorded"), std::string::npos);
}

TEST_F(StatisticsRecorderTest, DuplicateRegistrationKeepsTheFirst) {
  HistogramBase* first = StatisticsRecorder::FindHistogram("Recorder.Other");
  ASSERT_TRUE(first);
  HistogramBase* second = SparseHistogram::FactoryGet("Recorder.Other", 0);
  EXPECT_EQ(first, second);
  EXPECT_EQ(StatisticsRecorder::FindHistogram("Recorder.Missing"), nullptr);
}

TEST_F(StatisticsRecorderTest, ForgottenHistogramsStayUsable) {
  HistogramBase* old = Histogram::FactoryGet("Recorder.Forgotten", 1, 100, 10, 0);
  StatisticsRecorder::ForgetHistogramForTesting("Recorder.Forgotten");
  EXPECT_EQ(StatisticsRecorder::FindHistogram("Recorder.Forgotten"), nullptr);
  old->Add(1);  // A cached pointer still works.
  HistogramBase* fresh = Histogram::FactoryGet("Recorder.Forgotten", 1, 200, 10, 0);
  EXPECT_NE(fresh, old);
  EXPECT_EQ(StatisticsRecorder::FindHistogram("Recorder.Forgotten"), fresh);
}

}  // namespace
}  // namespace base
