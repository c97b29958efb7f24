// Copyright Orvo Studio authors.
#include "streamcore/histogram_dump.h"

#include "base/metrics/histogram_base.h"
#include "base/metrics/statistics_recorder.h"
#include "base/values.h"

namespace streamcore {

namespace {

base::StatisticsRecorder::Histograms SelectHistograms(const std::string& query) {
  base::StatisticsRecorder::ImportProvidedHistogramsSync();
  return base::StatisticsRecorder::Sort(base::StatisticsRecorder::WithName(
      base::StatisticsRecorder::GetHistograms(/*include_persistent=*/true), query,
      /*case_sensitive=*/true));
}

}  // namespace

std::string DumpHistogramsToJSON(const std::string& query) {
  std::string output = "[";
  const char* separator = "";
  for (const base::HistogramBase* histogram : SelectHistograms(query)) {
    std::string json;
    histogram->WriteJSON(&json, base::JSON_VERBOSITY_LEVEL_FULL);
    output += separator;
    output += json;
    separator = ",";
  }
  output += "]";
  return output;
}

std::string DumpHistogramsAsRichText(const std::string& query) {
  std::string output;
  for (const base::HistogramBase* histogram : SelectHistograms(query)) {
    const base::Value::Dict graph = histogram->ToGraphDict();
    if (graph.empty())
      continue;
    const std::string* header = graph.FindString("header");
    const std::string* body = graph.FindString("body");
    output += "<strong> ";
    output += header ? *header : std::string();
    output += " </strong>\n<pre>\n";
    output += body ? *body : std::string();
    output += "\n</pre>\n";
  }
  return output;
}

std::string DumpHistogramsAsRawText() {
  base::StatisticsRecorder::ImportProvidedHistogramsSync();
  std::string output;
  base::StatisticsRecorder::WriteGraph(std::string(), &output);
  return output;
}

}  // namespace streamcore
