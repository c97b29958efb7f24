// Copyright Orvo Studio authors.
#include "base/metrics/statistics_recorder.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "base/check.h"

namespace base {
namespace {

struct Registry {
  std::mutex lock;
  // Keys view the names the histograms own.
  std::map<std::string_view, HistogramBase*> histograms;
  // Every histogram ever registered, forgotten ones included: cached
  // pointers must stay valid until the process exits.
  std::vector<std::unique_ptr<HistogramBase>> owned;
};

// Leaked on purpose: histograms may still be recorded into while static
// objects are destroyed at exit.
Registry& GetRegistry() {
  static auto* registry = new Registry;
  return *registry;
}

std::string ToLowerASCII(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

// static
HistogramBase* StatisticsRecorder::RegisterOrDeleteDuplicate(HistogramBase* histogram) {
  CHECK(histogram);
  std::unique_ptr<HistogramBase> owned(histogram);
  Registry& registry = GetRegistry();
  std::lock_guard<std::mutex> lock(registry.lock);
  const auto [it, inserted] =
      registry.histograms.emplace(std::string_view(histogram->histogram_name()), histogram);
  if (inserted)
    registry.owned.push_back(std::move(owned));
  return it->second;
}

// static
HistogramBase* StatisticsRecorder::FindHistogram(std::string_view name) {
  Registry& registry = GetRegistry();
  std::lock_guard<std::mutex> lock(registry.lock);
  auto it = registry.histograms.find(name);
  return it == registry.histograms.end() ? nullptr : it->second;
}

// static
StatisticsRecorder::Histograms StatisticsRecorder::GetHistograms(bool /*include_persistent*/) {
  Registry& registry = GetRegistry();
  std::lock_guard<std::mutex> lock(registry.lock);
  Histograms histograms;
  histograms.reserve(registry.histograms.size());
  for (const auto& [name, histogram] : registry.histograms)
    histograms.push_back(histogram);
  return histograms;
}

// static
size_t StatisticsRecorder::GetHistogramCount() {
  Registry& registry = GetRegistry();
  std::lock_guard<std::mutex> lock(registry.lock);
  return registry.histograms.size();
}

// static
StatisticsRecorder::Histograms StatisticsRecorder::Sort(Histograms histograms) {
  std::sort(histograms.begin(), histograms.end(),
            [](const HistogramBase* a, const HistogramBase* b) {
              return std::strcmp(a->histogram_name(), b->histogram_name()) < 0;
            });
  return histograms;
}

// static
StatisticsRecorder::Histograms StatisticsRecorder::WithName(Histograms histograms,
                                                            const std::string& query,
                                                            bool case_sensitive) {
  const std::string wanted = case_sensitive ? query : ToLowerASCII(query);
  std::erase_if(histograms, [&](const HistogramBase* histogram) {
    const std::string name = case_sensitive ? std::string(histogram->histogram_name())
                                            : ToLowerASCII(histogram->histogram_name());
    return name.find(wanted) == std::string::npos;
  });
  return histograms;
}

// static
std::string StatisticsRecorder::ToJSON(JSONVerbosityLevel verbosity_level) {
  std::string output = "{\"histograms\":[";
  const char* separator = "";
  for (const HistogramBase* histogram : Sort(GetHistograms())) {
    std::string json;
    histogram->WriteJSON(&json, verbosity_level);
    output += separator;
    output += json;
    separator = ",";
  }
  output += "]}";
  return output;
}

// static
void StatisticsRecorder::WriteGraph(const std::string& query, std::string* output) {
  if (query.empty()) {
    output->append("Collections of all histograms\n");
  } else {
    output->append("Collections of histograms for " + query + "\n");
  }
  for (const HistogramBase* histogram : Sort(WithName(GetHistograms(), query))) {
    histogram->WriteAscii(output);
    output->append("\n");
  }
}

// static
void StatisticsRecorder::ImportProvidedHistograms() {}

// static
void StatisticsRecorder::ImportProvidedHistogramsSync() {}

// static
void StatisticsRecorder::ForgetHistogramForTesting(std::string_view name) {
  Registry& registry = GetRegistry();
  std::lock_guard<std::mutex> lock(registry.lock);
  registry.histograms.erase(name);
}

}  // namespace base
