// Copyright Orvo Studio authors.
#include "streamcore/histogram_dump.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/json/json_reader.h"
#include "base/metrics/histogram_functions.h"
#include "base/metrics/statistics_recorder.h"
#include "base/time/time.h"
#include "base/values.h"

namespace streamcore {
namespace {

constexpr char kGpu[] = "streamcore.FramePromise.GpuFulfillMicros";
constexpr char kShmem[] = "streamcore.FramePromise.ShmemFulfillMicros";
constexpr char kOther[] = "streamcore.HistogramDumpTest.Counts";

// The frame-promise timings as their producers record them, and one count.
void RecordSamples() {
  base::UmaHistogramCustomMicrosecondsTimes(kShmem, base::Microseconds(250), base::Microseconds(1),
                                            base::Milliseconds(10), 25);
  base::UmaHistogramCustomMicrosecondsTimes(kGpu, base::Microseconds(40), base::Microseconds(1),
                                            base::Milliseconds(10), 25);
  base::UmaHistogramCustomMicrosecondsTimes(kGpu, base::Microseconds(900), base::Microseconds(1),
                                            base::Milliseconds(10), 25);
  base::UmaHistogramCounts100(kOther, 7);
}

// The "name" of each histogram in a JSON dump, in order.
std::vector<std::string> NamesInJson(const std::string& json) {
  std::optional<base::Value> value = base::JSONReader::Read(json);
  EXPECT_TRUE(value && value->is_list()) << json;
  std::vector<std::string> names;
  if (!value || !value->is_list())
    return names;
  for (const base::Value& item : value->GetList()) {
    const std::string* name = item.GetDict().FindString("name");
    names.push_back(name ? *name : "<no name>");
  }
  return names;
}

// The histogram names in a rich-text dump, in order: each header starts
// "Histogram: NAME recorded".
std::vector<std::string> NamesInRichText(const std::string& text) {
  std::vector<std::string> names;
  const std::string opening = "<strong> Histogram: ";
  for (size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at + 1)) {
    const size_t start = at + opening.size();
    names.push_back(text.substr(start, text.find(' ', start) - start));
  }
  return names;
}

TEST(HistogramDumpTest, QueriesSelectByCaseSensitiveSubstringInNameOrder) {
  RecordSamples();
  const struct {
    const char* query;
    std::vector<std::string> names;
  } kCases[] = {
      {"FramePromise", {kGpu, kShmem}},
      {"framepromise", {}},
      {"GpuFulfill", {kGpu}},
      {"NoHistogramIsNamedLikeThis", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.query);
    const std::string json = DumpHistogramsToJSON(c.query);
    EXPECT_EQ(NamesInJson(json), c.names);
    if (c.names.empty()) {
      EXPECT_EQ(json, "[]");
    }
    const std::string rich = DumpHistogramsAsRichText(c.query);
    EXPECT_EQ(NamesInRichText(rich), c.names);
    if (c.names.empty()) {
      EXPECT_EQ(rich, "");
    }
  }
}

TEST(HistogramDumpTest, AnEmptyQuerySelectsEveryHistogramSorted) {
  RecordSamples();
  const std::vector<std::string> names = NamesInJson(DumpHistogramsToJSON(""));
  EXPECT_EQ(names.size(), base::StatisticsRecorder::GetHistogramCount());
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  for (const char* name : {kGpu, kShmem, kOther})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  EXPECT_EQ(NamesInRichText(DumpHistogramsAsRichText("")), names);
}

TEST(HistogramDumpTest, JsonCarriesTheFullFormOfEachHistogram) {
  RecordSamples();
  std::optional<base::Value> value = base::JSONReader::Read(DumpHistogramsToJSON("GpuFulfill"));
  ASSERT_TRUE(value && value->is_list() && value->GetList().size() == 1u);
  const base::Value::Dict& gpu = value->GetList()[0].GetDict();
  EXPECT_GE(gpu.FindInt("count").value_or(0), 2);
  EXPECT_NE(gpu.FindDouble("sum"), std::nullopt);
  EXPECT_NE(gpu.FindInt("flags"), std::nullopt);
  const base::Value::Dict* params = gpu.FindDict("params");
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->FindInt("bucket_count"), 25);
  // Full verbosity: the buckets that hold the two samples are listed.
  const base::Value::List* buckets = gpu.FindList("buckets");
  ASSERT_NE(buckets, nullptr);
  EXPECT_GE(buckets->size(), 2u);
}

TEST(HistogramDumpTest, RichTextWrapsTheHeaderAndTheGraphOfEachHistogram) {
  base::UmaHistogramCounts100("streamcore.HistogramDumpTest.Rich", 3);
  const base::Value::Dict graph =
      base::StatisticsRecorder::FindHistogram("streamcore.HistogramDumpTest.Rich")->ToGraphDict();
  const std::string header = *graph.FindString("header");
  const std::string body = *graph.FindString("body");
  ASSERT_EQ(header.rfind("Histogram: streamcore.HistogramDumpTest.Rich recorded 1 samples", 0), 0u)
      << header;
  ASSERT_FALSE(body.empty());

  EXPECT_EQ(DumpHistogramsAsRichText("HistogramDumpTest.Rich"),
            "<strong> " + header + " </strong>\n<pre>\n" + body + "\n</pre>\n");
}

TEST(HistogramDumpTest, RawTextHoldsTheGraphsOfAllHistograms) {
  RecordSamples();
  const std::string text = DumpHistogramsAsRawText();
  EXPECT_EQ(text.rfind("Collections of all histograms\n", 0), 0u);
  for (const char* name : {kGpu, kShmem, kOther})
    EXPECT_NE(text.find(std::string("Histogram: ") + name + " recorded"), std::string::npos)
        << name;
}

}  // namespace
}  // namespace streamcore
