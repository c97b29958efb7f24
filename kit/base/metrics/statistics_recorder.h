// Copyright Orvo Studio authors.
#ifndef BASE_METRICS_STATISTICS_RECORDER_H_
#define BASE_METRICS_STATISTICS_RECORDER_H_

// The process-wide, in-memory registry of histograms: owns every histogram
// the factories make, finds them by name and writes them all as JSON or text.
// Histograms are never destroyed while the process runs (callers cache
// pointers to them); a test may make the registry forget one.
//
// There is one registry and nothing to set up. Histograms kept elsewhere
// (other processes) are not merged into it; ImportProvidedHistograms() is
// the hook for that and has nothing to import here.
//
// Threading: every function is safe from any thread; the registry takes a
// lock, histograms record without it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/metrics/histogram_base.h"

namespace base {

class StatisticsRecorder {
 public:
  using Histograms = std::vector<HistogramBase*>;

  StatisticsRecorder() = delete;

  // Takes ownership of `histogram` and registers it, unless one of the same
  // name exists: then `histogram` is destroyed and the existing one
  // returned. Returns the registered histogram.
  static HistogramBase* RegisterOrDeleteDuplicate(HistogramBase* histogram);

  // The histogram of that name, or null.
  static HistogramBase* FindHistogram(std::string_view name);

  // Every registered histogram, in no particular order.
  static Histograms GetHistograms(bool include_persistent = true);
  static size_t GetHistogramCount();
  // Sorted by name (byte order).
  static Histograms Sort(Histograms histograms);
  // Those whose name contains `query` (every one for an empty query).
  static Histograms WithName(Histograms histograms,
                             const std::string& query,
                             bool case_sensitive = true);

  // {"histograms":[...]}: each histogram's WriteJSON() form, sorted by name.
  static std::string ToJSON(JSONVerbosityLevel verbosity_level);

  // "Collections of histograms for <query>\n" (or "Collections of all
  // histograms\n"), then for each matching histogram, sorted by name, its
  // WriteAscii() text and a blank line.
  static void WriteGraph(const std::string& query, std::string* output);

  // Brings in histograms kept by other providers before a dump. No provider
  // exists in this process, so there is nothing to do.
  static void ImportProvidedHistograms();
  static void ImportProvidedHistogramsSync();

  // Makes FindHistogram() and the lists forget `name`. The histogram itself
  // stays alive, since cached pointers may still record into it.
  static void ForgetHistogramForTesting(std::string_view name);
};

}  // namespace base

#endif  // BASE_METRICS_STATISTICS_RECORDER_H_
