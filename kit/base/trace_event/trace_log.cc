// Copyright Orvo Studio authors.
#include "base/trace_event/trace_log.h"

#include <utility>
#include <vector>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/json/string_escape.h"
#include "base/location.h"
#include "base/no_destructor.h"
#include "base/strings/stringprintf.h"
#include "base/time/time.h"

namespace base::trace_event {

namespace {

// "record-as-much-as-possible" trades memory for length: four times the
// events (a few hundred MiB at most).
constexpr size_t kAsMuchAsPossibleFactor = 4;

constexpr char kExhaustedCategory[] = "__exhausted";

// Constant-initialised: no thread ever sees one under construction.
constinit TraceCategory g_categories[TraceLog::kMaxCategories];

void AppendMetadataEvent(ProcessId pid,
                         PlatformThreadId tid,
                         const char* name,
                         const std::string& value,
                         std::string* out) {
  StringAppendF(out, "{\"pid\":%d,\"tid\":%d,\"ts\":0,\"ph\":\"M\",\"cat\":\"__metadata\",\"name\":\"%s\",\"args\":{\"name\":",
                static_cast<int>(pid), static_cast<int>(tid), name);
  EscapeJSONString(value, /*put_in_quotes=*/true, out);
  out->append("}}");
}

}  // namespace

// static
TraceLog* TraceLog::GetInstance() {
  static TraceLog* const instance = new TraceLog();
  return instance;
}

TraceLog::TraceLog() : process_id_(GetCurrentProcId()) {}

const TraceCategory* TraceLog::GetCategory(std::string_view category_group) {
  AutoLock hold(lock_);
  auto it = categories_by_name_.find(category_group);
  if (it != categories_by_name_.end())
    return it->second;
  TraceCategory& exhausted = g_categories[kMaxCategories - 1];
  if (category_count_ == kMaxCategories - 1) {
    if (!exhausted.name())
      exhausted.set_name(kExhaustedCategory);
    return &exhausted;
  }
  TraceCategory& category = g_categories[category_count_++];
  const std::string& name = category_names_.emplace_back(category_group);
  category.set_name(name.c_str());
  categories_by_name_.emplace(name, &category);
  if (enabled_ && config_.IsCategoryGroupEnabled(name))
    category.set_state(TraceCategory::kEnabledForRecording);
  return &category;
}

std::set<std::string> TraceLog::GetKnownCategoryGroups() const {
  AutoLock hold(lock_);
  return std::set<std::string>(category_names_.begin(), category_names_.end());
}

void TraceLog::SetEnabled(const TraceConfig& config) {
  bool was_enabled = false;
  {
    AutoLock hold(lock_);
    was_enabled = enabled_;
    config_ = config;
    enabled_ = true;
    if (!was_enabled) {
      events_.clear();
      data_loss_ = false;
      thread_names_.clear();
    }
    UpdateCategoriesLocked();
  }
  if (!was_enabled)
    NotifyAsyncObservers(/*enabled=*/true);
}

void TraceLog::SetDisabled() {
  {
    AutoLock hold(lock_);
    if (!enabled_)
      return;
    enabled_ = false;
    UpdateCategoriesLocked();
  }
  NotifyAsyncObservers(/*enabled=*/false);
}

bool TraceLog::IsEnabled() const {
  AutoLock hold(lock_);
  return enabled_;
}

TraceConfig TraceLog::GetCurrentTraceConfig() const {
  AutoLock hold(lock_);
  return config_;
}

void TraceLog::UpdateCategoriesLocked() {
  for (size_t i = 0; i < category_count_; ++i) {
    g_categories[i].set_state(enabled_ && config_.IsCategoryGroupEnabled(category_names_[i])
                                  ? TraceCategory::kEnabledForRecording
                                  : 0);
  }
}

void TraceLog::AddAsyncEnabledStateObserver(WeakPtr<AsyncEnabledStateObserver> observer) {
  AsyncEnabledStateObserver* key = observer.get();
  CHECK(key) << "an async enabled-state observer that is already gone";
  scoped_refptr<SequencedTaskRunner> task_runner;
  if (SequencedTaskRunner::HasCurrentDefault())
    task_runner = SequencedTaskRunner::GetCurrentDefault();
  AutoLock hold(lock_);
  async_observers_[key] = AsyncObserverEntry{std::move(observer), std::move(task_runner)};
}

void TraceLog::RemoveAsyncEnabledStateObserver(AsyncEnabledStateObserver* observer) {
  AutoLock hold(lock_);
  async_observers_.erase(observer);
}

bool TraceLog::HasAsyncEnabledStateObserver(AsyncEnabledStateObserver* observer) const {
  AutoLock hold(lock_);
  return async_observers_.count(observer) > 0;
}

void TraceLog::NotifyAsyncObservers(bool enabled) {
  std::vector<AsyncObserverEntry> entries;
  {
    AutoLock hold(lock_);
    for (const auto& [key, entry] : async_observers_)
      entries.push_back(entry);
  }
  for (AsyncObserverEntry& entry : entries) {
    if (!entry.task_runner)
      continue;
    entry.task_runner->PostTask(
        FROM_HERE, BindOnce(enabled ? &AsyncEnabledStateObserver::OnTraceLogEnabled
                                    : &AsyncEnabledStateObserver::OnTraceLogDisabled,
                            std::move(entry.observer)));
  }
}

void TraceLog::SetArgumentFilterPredicate(ArgumentFilterPredicate predicate) {
  AutoLock hold(lock_);
  argument_filter_ = std::move(predicate);
}

void TraceLog::SetMetadataFilterPredicate(MetadataFilterPredicate predicate) {
  AutoLock hold(lock_);
  metadata_filter_ = std::move(predicate);
}

TraceLog::MetadataFilterPredicate TraceLog::GetMetadataFilterPredicate() const {
  AutoLock hold(lock_);
  return metadata_filter_;
}

void TraceLog::SetProcessName(std::string name) {
  AutoLock hold(lock_);
  process_name_ = std::move(name);
}

size_t TraceLog::CapacityLocked() const {
  return config_.record_mode() == TraceConfig::RecordMode::kRecordAsMuchAsPossible
             ? kBufferCapacity * kAsMuchAsPossibleFactor
             : kBufferCapacity;
}

float TraceLog::GetBufferPercentFull() const {
  AutoLock hold(lock_);
  return static_cast<float>(events_.size()) / static_cast<float>(CapacityLocked());
}

bool TraceLog::HasDataLoss() const {
  AutoLock hold(lock_);
  return data_loss_;
}

void TraceLog::AddTraceEvent(char phase,
                             const TraceCategory* category,
                             const char* name,
                             const TraceID* id,
                             uint64_t bind_id,
                             unsigned int flags,
                             unsigned char instant_scope,
                             TraceArguments* args) {
  if (!category->is_enabled())
    return;
  AddEvent(TraceEvent(PlatformThread::CurrentId(), TimeTicks::Now(), phase, category->name(),
                      name, id, bind_id, flags, instant_scope, args));
}

void TraceLog::AddSliceEnd(const TraceCategory* category, const char* name) {
  AddEvent(TraceEvent(PlatformThread::CurrentId(), TimeTicks::Now(), 'E', category->name(), name,
                      nullptr, 0, 0, 0, nullptr));
}

void TraceLog::AddEvent(TraceEvent event) {
  const PlatformThreadId thread_id = event.thread_id();
  AutoLock hold(lock_);
  // Recording may have stopped since the caller looked.
  if (!enabled_)
    return;
  if (events_.size() >= CapacityLocked()) {
    data_loss_ = true;
    if (config_.record_mode() != TraceConfig::RecordMode::kRecordContinuously)
      return;
    events_.pop_front();
  }
  auto [it, inserted] = thread_names_.try_emplace(thread_id);
  if (inserted)
    it->second = PlatformThread::GetName();
  events_.push_back(std::move(event));
}

void TraceLog::Flush(const OutputCallback& output, size_t fragment_size) {
  std::deque<TraceEvent> events;
  std::map<PlatformThreadId, std::string> thread_names;
  std::string process_name;
  bool strip_args = false;
  ArgumentFilterPredicate argument_filter;
  {
    AutoLock hold(lock_);
    events.swap(events_);
    thread_names.swap(thread_names_);
    process_name = process_name_;
    strip_args = config_.IsArgumentFilterEnabled();
    argument_filter = argument_filter_;
  }

  std::string fragment;
  auto separate = [&fragment] {
    if (!fragment.empty())
      fragment.push_back(',');
  };
  if (!process_name.empty()) {
    separate();
    AppendMetadataEvent(process_id_, 0, "process_name", process_name, &fragment);
  }
  for (const auto& [thread_id, thread_name] : thread_names) {
    if (thread_name.empty())
      continue;
    separate();
    AppendMetadataEvent(process_id_, thread_id, "thread_name", thread_name, &fragment);
  }
  for (const TraceEvent& event : events) {
    separate();
    const bool strip =
        strip_args && !(argument_filter && argument_filter.Run(event.category_group(), event.name()));
    event.AppendAsJSON(process_id_, strip, &fragment);
    if (fragment.size() >= fragment_size) {
      output.Run(std::move(fragment), /*has_more_events=*/true);
      fragment.clear();
    }
  }
  output.Run(std::move(fragment), /*has_more_events=*/false);
}

}  // namespace base::trace_event
