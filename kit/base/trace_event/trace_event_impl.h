// Copyright Orvo Studio authors.
#ifndef BASE_TRACE_EVENT_TRACE_EVENT_IMPL_H_
#define BASE_TRACE_EVENT_TRACE_EVENT_IMPL_H_

// One recorded trace event and its form in the JSON trace format:
//   {"pid":1,"tid":2,"ts":123,"ph":"B","cat":"audio","name":"Mix","args":{}}
// Slices are "B"/"E" pairs (and "X" with a duration), instants "i" with a
// scope "s", nestable async slices "b"/"e"/"n" with an "id" (or "id2" with
// "local"/"global"), counters "C", object life cycles "N"/"O"/"D" and
// metadata "M". A slice that starts or ends a flow carries "bind_id" with
// "flow_out"/"flow_in".
//
// Threading: a value type; made by the thread that records it.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/process/process_handle.h"
#include "base/threading/platform_thread.h"
#include "base/time/time.h"
#include "base/trace_event/trace_arguments.h"
#include "base/trace_event/trace_id.h"

namespace base::trace_event {

class TraceEvent {
 public:
  TraceEvent();
  TraceEvent(PlatformThreadId thread_id,
             TimeTicks timestamp,
             char phase,
             const char* category_group,
             const char* name,
             const TraceID* id,
             uint64_t bind_id,
             unsigned int flags,
             unsigned char instant_scope,
             TraceArguments* args);
  TraceEvent(TraceEvent&&);
  TraceEvent& operator=(TraceEvent&&);
  ~TraceEvent();

  // Writes the event as one JSON object. With `strip_args` its arguments
  // are replaced by "__stripped__".
  void AppendAsJSON(ProcessId pid, bool strip_args, std::string* out) const;

  char phase() const { return phase_; }
  const std::string& name() const { return name_; }
  std::string_view category_group() const { return category_group_; }
  PlatformThreadId thread_id() const { return thread_id_; }
  TimeTicks timestamp() const { return timestamp_; }

 private:
  PlatformThreadId thread_id_ = kInvalidThreadId;
  TimeTicks timestamp_;
  char phase_ = 0;
  const char* category_group_ = "";  // Owned by the trace log, never freed.
  std::string name_;
  bool has_id_ = false;
  uint64_t id_ = 0;
  TraceID::Kind id_kind_ = TraceID::Kind::kDefault;
  const char* id_scope_ = nullptr;
  uint64_t bind_id_ = 0;
  unsigned int flags_ = 0;
  unsigned char instant_scope_ = 0;
  TraceArguments args_;
};

}  // namespace base::trace_event

#endif  // BASE_TRACE_EVENT_TRACE_EVENT_IMPL_H_
