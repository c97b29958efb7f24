// Copyright Orvo Studio authors.
#ifndef BASE_TRACE_EVENT_TRACE_CONFIG_H_
#define BASE_TRACE_EVENT_TRACE_CONFIG_H_

// What a recording records: which categories, how the buffer behaves when
// it fills, whether arguments are filtered and which processes take part.
//
// The category filter is a comma-separated list of patterns ('*' and '?'
// wildcards):
//   ""                        every category that is enabled by default
//   "*,disabled-by-default-skia"  the same plus one category that is off
//                             unless named (a "*" never reaches those)
//   "audio,ui"                only these two
//   "-ui"                     everything enabled by default except "ui"
// The options text names the buffer mode ("record-until-full", the default,
// "record-continuously", "record-as-much-as-possible") and
// "enable-argument-filter", comma-separated.
//
// Guarantees: a value type; equal configurations give equal ToString().
// Threading: no state shared between threads.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/process/process_handle.h"

namespace base::trace_event {

class TraceConfig {
 public:
  enum class RecordMode {
    kRecordUntilFull,
    kRecordContinuously,
    kRecordAsMuchAsPossible,
  };

  // Every category enabled by default, record until full.
  TraceConfig();
  TraceConfig(std::string_view category_filter, std::string_view trace_options);
  TraceConfig(const TraceConfig&);
  TraceConfig& operator=(const TraceConfig&);
  ~TraceConfig();

  // Whether one category (no commas) is recorded.
  bool IsCategoryEnabled(std::string_view category) const;
  // Whether a group ("a,b") is recorded: when any of its categories is.
  bool IsCategoryGroupEnabled(std::string_view category_group) const;

  RecordMode record_mode() const { return record_mode_; }
  bool IsArgumentFilterEnabled() const { return enable_argument_filter_; }
  void EnableArgumentFilter() { enable_argument_filter_ = true; }

  // The processes that take part; empty means every process.
  const std::set<ProcessId>& included_process_ids() const { return included_process_ids_; }
  void SetIncludedProcessIds(std::set<ProcessId> pids) { included_process_ids_ = std::move(pids); }
  bool IsProcessIncluded(ProcessId pid) const;

  // The category filter in the form the constructor reads.
  std::string ToCategoryFilterString() const;
  // The options in the form the constructor reads.
  std::string ToTraceOptionsString() const;
  // The whole configuration as a JSON object, keys sorted.
  std::string ToString() const;

  bool operator==(const TraceConfig& other) const;

 private:
  std::vector<std::string> included_categories_;
  // "disabled-by-default-*" patterns, which only ever match by name.
  std::vector<std::string> disabled_categories_;
  std::vector<std::string> excluded_categories_;
  RecordMode record_mode_ = RecordMode::kRecordUntilFull;
  bool enable_argument_filter_ = false;
  std::set<ProcessId> included_process_ids_;
};

}  // namespace base::trace_event

#endif  // BASE_TRACE_EVENT_TRACE_CONFIG_H_
