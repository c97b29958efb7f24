// Copyright Orvo Studio authors.
#ifndef BASE_TRACE_EVENT_TRACE_LOG_H_
#define BASE_TRACE_EVENT_TRACE_LOG_H_

// The process's trace log: the registry of categories, the recording switch
// and the buffer the trace-event macros write into.
//
// SetEnabled(config) starts a recording: the buffer is emptied, every
// category the configuration names is switched on, and the asynchronous
// enabled-state observers are told. While recording, SetEnabled() only
// switches to the new configuration and keeps what was recorded (so a
// session may adopt a recording begun at start-up). SetDisabled() switches
// every category off; what was recorded stays in the buffer until Flush()
// takes it or the next recording starts.
//
// Guarantees:
// - A call site of a disabled category costs a relaxed load of the site's
//   cached category pointer and of that category's state byte; its argument
//   expressions are not evaluated.
// - The buffer holds at most kBufferCapacity events (four times that in
//   "record-as-much-as-possible"); when full, "record-until-full" drops new
//   events and "record-continuously" drops the oldest. Either way the loss
//   shows as a full buffer.
// - Asynchronous observers are told on the sequence that added them, by a
//   posted task, never while the log holds its lock; an observer gone by then
//   (its WeakPtr invalid) is skipped. An observer added on a thread without a
//   task runner is never told.
// Threading: every method from any thread.
// Ownership: a leaked singleton; categories live as long as the process.

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/memory/weak_ptr.h"
#include "base/process/process_handle.h"
#include "base/synchronization/lock.h"
#include "base/task/sequenced_task_runner.h"
#include "base/threading/platform_thread.h"
#include "base/trace_event/trace_category.h"
#include "base/trace_event/trace_config.h"
#include "base/trace_event/trace_event_impl.h"

namespace base::trace_event {

class TraceLog {
 public:
  static constexpr size_t kBufferCapacity = 500000;
  // Distinct category groups a process may use; later ones share one
  // category that is never recorded ("__exhausted").
  static constexpr size_t kMaxCategories = 1024;

  // Told, on its own sequence, when recording starts and stops.
  class AsyncEnabledStateObserver {
   public:
    virtual ~AsyncEnabledStateObserver() = default;
    virtual void OnTraceLogEnabled() = 0;
    virtual void OnTraceLogDisabled() = 0;
  };

  // Receives the recorded events as JSON text: each fragment is a
  // comma-separated run of event objects (possibly empty); fragments are
  // joined with commas. The last call has `has_more_events` false.
  using OutputCallback = RepeatingCallback<void(std::string fragment, bool has_more_events)>;
  // Whether events of `category_group` named `event_name` may keep their
  // arguments while argument filtering is on.
  using ArgumentFilterPredicate =
      RepeatingCallback<bool(std::string_view category_group, std::string_view event_name)>;
  // Whether a metadata entry may keep its value while argument filtering is on.
  using MetadataFilterPredicate = RepeatingCallback<bool(const std::string& key)>;

  static TraceLog* GetInstance();

  TraceLog(const TraceLog&) = delete;
  TraceLog& operator=(const TraceLog&) = delete;

  // The category for `category_group`, made on first use. Never null.
  const TraceCategory* GetCategory(std::string_view category_group);
  // The names of every category group used in this process so far.
  std::set<std::string> GetKnownCategoryGroups() const;

  void SetEnabled(const TraceConfig& config);
  void SetDisabled();
  bool IsEnabled() const;
  // The configuration of the recording in progress or, when idle, of the
  // last one.
  TraceConfig GetCurrentTraceConfig() const;

  void AddAsyncEnabledStateObserver(WeakPtr<AsyncEnabledStateObserver> observer);
  void RemoveAsyncEnabledStateObserver(AsyncEnabledStateObserver* observer);
  bool HasAsyncEnabledStateObserver(AsyncEnabledStateObserver* observer) const;

  void SetArgumentFilterPredicate(ArgumentFilterPredicate predicate);
  void SetMetadataFilterPredicate(MetadataFilterPredicate predicate);
  MetadataFilterPredicate GetMetadataFilterPredicate() const;

  // Names this process in traces ("process_name" metadata).
  void SetProcessName(std::string name);

  // How full the buffer is, 0 to 1.
  float GetBufferPercentFull() const;
  // Whether events were dropped because the buffer was full.
  bool HasDataLoss() const;

  // Records one event when `category` is enabled. `args` is consumed.
  void AddTraceEvent(char phase,
                     const TraceCategory* category,
                     const char* name,
                     const TraceID* id,
                     uint64_t bind_id,
                     unsigned int flags,
                     unsigned char instant_scope,
                     TraceArguments* args);

  // Records the end ("E") of a slice whose begin was recorded: while the log
  // records, whatever the category's state now.
  void AddSliceEnd(const TraceCategory* category, const char* name);

  // Takes the recorded events (and the names of their threads) out of the
  // buffer and hands them to `output` in fragments of about `fragment_size`
  // bytes, on the calling thread.
  void Flush(const OutputCallback& output, size_t fragment_size = 64 * 1024);

 private:
  struct AsyncObserverEntry {
    WeakPtr<AsyncEnabledStateObserver> observer;
    scoped_refptr<SequencedTaskRunner> task_runner;
  };

  TraceLog();
  ~TraceLog() = delete;

  void UpdateCategoriesLocked();
  void AddEvent(TraceEvent event);
  void NotifyAsyncObservers(bool enabled);
  size_t CapacityLocked() const;

  // Everything below but `process_id_` is guarded by `lock_`.
  mutable Lock lock_;
  size_t category_count_ = 0;  // Used entries of the static category array.
  // A deque never moves what it holds: the categories point at these names.
  std::deque<std::string> category_names_;
  std::map<std::string_view, TraceCategory*, std::less<>> categories_by_name_;
  bool enabled_ = false;
  TraceConfig config_;
  std::deque<TraceEvent> events_;
  bool data_loss_ = false;
  std::map<PlatformThreadId, std::string> thread_names_;
  std::string process_name_;
  std::map<AsyncEnabledStateObserver*, AsyncObserverEntry> async_observers_;
  ArgumentFilterPredicate argument_filter_;
  MetadataFilterPredicate metadata_filter_;
  const ProcessId process_id_;
};

}  // namespace base::trace_event

#endif  // BASE_TRACE_EVENT_TRACE_LOG_H_
