// Copyright Orvo Studio authors.
#include "base/trace_event/trace_config.h"

#include <utility>

#include "base/json/json_writer.h"
#include "base/strings/pattern.h"
#include "base/strings/string_split.h"
#include "base/strings/string_util.h"
#include "base/values.h"

namespace base::trace_event {

namespace {

constexpr char kDisabledByDefaultPrefix[] = "disabled-by-default-";
constexpr char kRecordUntilFull[] = "record-until-full";
constexpr char kRecordContinuously[] = "record-continuously";
constexpr char kRecordAsMuchAsPossible[] = "record-as-much-as-possible";
constexpr char kEnableArgumentFilter[] = "enable-argument-filter";

bool IsDisabledByDefault(std::string_view category) {
  return category.starts_with(kDisabledByDefaultPrefix);
}

bool MatchesAny(std::string_view category, const std::vector<std::string>& patterns) {
  for (const std::string& pattern : patterns) {
    if (MatchPattern(category, pattern))
      return true;
  }
  return false;
}

std::vector<std::string> SplitList(std::string_view text) {
  return SplitString(text, ",", TRIM_WHITESPACE, SPLIT_WANT_NONEMPTY);
}

Value::List ToList(const std::vector<std::string>& items) {
  Value::List list;
  for (const std::string& item : items)
    list.Append(item);
  return list;
}

}  // namespace

TraceConfig::TraceConfig() = default;

TraceConfig::TraceConfig(std::string_view category_filter, std::string_view trace_options) {
  for (std::string& category : SplitList(category_filter)) {
    if (category.starts_with('-'))
      excluded_categories_.push_back(category.substr(1));
    else if (IsDisabledByDefault(category))
      disabled_categories_.push_back(std::move(category));
    else
      included_categories_.push_back(std::move(category));
  }
  for (const std::string& option : SplitList(trace_options)) {
    if (option == kRecordUntilFull)
      record_mode_ = RecordMode::kRecordUntilFull;
    else if (option == kRecordContinuously)
      record_mode_ = RecordMode::kRecordContinuously;
    else if (option == kRecordAsMuchAsPossible)
      record_mode_ = RecordMode::kRecordAsMuchAsPossible;
    else if (option == kEnableArgumentFilter)
      enable_argument_filter_ = true;
    // Unknown options are ignored, as older and newer writers of the text
    // may know options this reader does not.
  }
}

TraceConfig::TraceConfig(const TraceConfig&) = default;
TraceConfig& TraceConfig::operator=(const TraceConfig&) = default;
TraceConfig::~TraceConfig() = default;

bool TraceConfig::IsCategoryEnabled(std::string_view category) const {
  // Named disabled-by-default categories first, so that a "*" among the
  // included patterns never switches them on.
  if (MatchesAny(category, disabled_categories_))
    return true;
  if (IsDisabledByDefault(category))
    return false;
  if (included_categories_.empty())
    return !MatchesAny(category, excluded_categories_);
  return MatchesAny(category, included_categories_) &&
         !MatchesAny(category, excluded_categories_);
}

bool TraceConfig::IsCategoryGroupEnabled(std::string_view category_group) const {
  for (std::string_view category :
       SplitStringPiece(category_group, ",", TRIM_WHITESPACE, SPLIT_WANT_NONEMPTY)) {
    if (IsCategoryEnabled(category))
      return true;
  }
  return false;
}

bool TraceConfig::IsProcessIncluded(ProcessId pid) const {
  return included_process_ids_.empty() || included_process_ids_.count(pid) > 0;
}

std::string TraceConfig::ToCategoryFilterString() const {
  std::vector<std::string> parts = included_categories_;
  parts.insert(parts.end(), disabled_categories_.begin(), disabled_categories_.end());
  for (const std::string& excluded : excluded_categories_)
    parts.push_back("-" + excluded);
  return JoinString(parts, ",");
}

std::string TraceConfig::ToTraceOptionsString() const {
  std::string options;
  switch (record_mode_) {
    case RecordMode::kRecordUntilFull:
      options = kRecordUntilFull;
      break;
    case RecordMode::kRecordContinuously:
      options = kRecordContinuously;
      break;
    case RecordMode::kRecordAsMuchAsPossible:
      options = kRecordAsMuchAsPossible;
      break;
  }
  if (enable_argument_filter_)
    options += std::string(",") + kEnableArgumentFilter;
  return options;
}

std::string TraceConfig::ToString() const {
  Value::Dict dict;
  std::vector<std::string> included = included_categories_;
  included.insert(included.end(), disabled_categories_.begin(), disabled_categories_.end());
  dict.Set("included_categories", ToList(included));
  dict.Set("excluded_categories", ToList(excluded_categories_));
  dict.Set("record_mode", SplitList(ToTraceOptionsString()).front());
  dict.Set("enable_argument_filter", enable_argument_filter_);
  if (!included_process_ids_.empty()) {
    Value::List pids;
    for (ProcessId pid : included_process_ids_)
      pids.Append(static_cast<int>(pid));
    Value::Dict process_filter;
    process_filter.Set("included_process_ids", std::move(pids));
    dict.Set("process_filter_config", std::move(process_filter));
  }
  std::string json;
  JSONWriter::Write(dict, &json);
  return json;
}

bool TraceConfig::operator==(const TraceConfig& other) const {
  return ToString() == other.ToString();
}

}  // namespace base::trace_event
