// Copyright Orvo Studio authors.
#ifndef BASE_TRACE_EVENT_TRACE_EVENT_H_
#define BASE_TRACE_EVENT_TRACE_EVENT_H_

// The trace-event macros: slices, instants, async slices, flows and counters,
// recorded into the process's TraceLog while their category is enabled.
//
//   TRACE_EVENT0("renderer", "Renderer::render");
//   TRACE_EVENT1("event", "tcp_write", "bytes", size);
//   TRACE_EVENT_INSTANT0("startup", "OrvoMain", TRACE_EVENT_SCOPE_THREAD);
//   TRACE_EVENT_NESTABLE_ASYNC_BEGIN0("media", "Capture", TRACE_ID_LOCAL(this));
//   TRACE_EVENT_WITH_FLOW0("event", "post", id, TRACE_EVENT_FLAG_FLOW_OUT);
//
// Cost: each call site caches its category in a static; a site whose
// category is off costs a relaxed load of that pointer and of the
// category's state byte, and evaluates none of its arguments. So arguments
// run only while their category is recorded: keep them free of side effects.
// Up to two arguments per event; the typed forms (TRACE_EVENT(category,
// name, "arg", value, ...)) take the same name/value pairs.
//
// Scoped slices (TRACE_EVENT*, TRACE_EVENT_WITH_FLOW*) are one declaration
// each, so they may stand as the body of an `if`; the slice then ends with
// that body.
//
// Threading: any thread.

#include <atomic>
#include <cstdint>

#include "base/trace_event/trace_arguments.h"
#include "base/trace_event/trace_category.h"
#include "base/trace_event/trace_event_flags.h"
#include "base/trace_event/trace_id.h"
#include "base/trace_event/trace_log.h"

namespace base::trace_event::internal {

// The category of one call site, looked up once and then read from `site`.
inline const TraceCategory* GetCategoryForSite(std::atomic<const TraceCategory*>* site,
                                               const char* category_group) {
  const TraceCategory* category = site->load(std::memory_order_relaxed);
  if (!category) [[unlikely]] {
    category = TraceLog::GetInstance()->GetCategory(category_group);
    site->store(category, std::memory_order_relaxed);
  }
  return category;
}

inline void AddEvent(char phase,
                     const TraceCategory* category,
                     const char* name,
                     const TraceID* id,
                     uint64_t bind_id,
                     unsigned int flags,
                     unsigned char scope,
                     TraceArguments args) {
  TraceLog::GetInstance()->AddTraceEvent(phase, category, name, id, bind_id, flags, scope, &args);
}

// Ends the slice a scoped macro began, when it began one.
class ScopedTracer {
 public:
  ScopedTracer() = default;
  ScopedTracer(const TraceCategory* category, const char* name)
      : category_(category), name_(name) {}
  ScopedTracer(const ScopedTracer&) = delete;
  ScopedTracer& operator=(const ScopedTracer&) = delete;
  // Ends the slice even when its category was switched off meanwhile, so
  // that the recording never holds a slice without its end.
  ~ScopedTracer() {
    if (category_)
      TraceLog::GetInstance()->AddSliceEnd(category_, name_);
  }

 private:
  const TraceCategory* category_ = nullptr;
  const char* name_ = nullptr;
};

}  // namespace base::trace_event::internal

#define INTERNAL_TRACE_UID3(a, b) trace_event_unique_##a##b
#define INTERNAL_TRACE_UID2(a, b) INTERNAL_TRACE_UID3(a, b)
#define INTERNAL_TRACE_UID(name) INTERNAL_TRACE_UID2(name, __LINE__)

// Declares `category_var` for this call site.
#define INTERNAL_TRACE_CATEGORY(category_group, category_var)                          \
  static std::atomic<const ::base::trace_event::TraceCategory*> INTERNAL_TRACE_UID(site); \
  const ::base::trace_event::TraceCategory* category_var =                             \
      ::base::trace_event::internal::GetCategoryForSite(&INTERNAL_TRACE_UID(site), category_group)

// One event, recorded when its category is on. The variadic part is the
// argument list of TraceArguments.
#define INTERNAL_TRACE_EVENT_ADD(phase, category_group, name, id_ptr, bind_id, flags, scope, ...) \
  do {                                                                                         \
    INTERNAL_TRACE_CATEGORY(category_group, trace_event_category);                             \
    if (trace_event_category->is_enabled()) [[unlikely]] {                                     \
      ::base::trace_event::internal::AddEvent(                                                 \
          phase, trace_event_category, name, id_ptr, bind_id, flags, scope,                    \
          ::base::trace_event::TraceArguments(__VA_ARGS__));                                   \
    }                                                                                          \
  } while (0)

#define INTERNAL_TRACE_EVENT_ADD_WITH_ID(phase, category_group, name, id, flags, ...)     \
  do {                                                                                   \
    INTERNAL_TRACE_CATEGORY(category_group, trace_event_category);                       \
    if (trace_event_category->is_enabled()) [[unlikely]] {                               \
      const ::base::trace_event::TraceID trace_event_id{id};                             \
      ::base::trace_event::internal::AddEvent(                                           \
          phase, trace_event_category, name, &trace_event_id, 0, flags, 0,               \
          ::base::trace_event::TraceArguments(__VA_ARGS__));                             \
    }                                                                                    \
  } while (0)

// A slice from here to the end of the enclosing scope; one declaration.
// `bind_id`/`flags` make it start or end a flow.
#define INTERNAL_TRACE_EVENT_SCOPED(category_group, name, bind_id_expr, flags, ...)                \
  ::base::trace_event::internal::ScopedTracer INTERNAL_TRACE_UID(tracer) =                          \
      [&]() -> ::base::trace_event::internal::ScopedTracer {                                        \
    INTERNAL_TRACE_CATEGORY(category_group, trace_event_category);                                  \
    if (!trace_event_category->is_enabled()) [[likely]]                                             \
      return ::base::trace_event::internal::ScopedTracer();                                         \
    ::base::trace_event::internal::AddEvent(                                                        \
        'B', trace_event_category, name, nullptr,                                                   \
        ::base::trace_event::TraceID(bind_id_expr).raw_id(), flags, 0,                              \
        ::base::trace_event::TraceArguments(__VA_ARGS__));                                          \
    return ::base::trace_event::internal::ScopedTracer(trace_event_category, name);                 \
  }()

// Categories that are recorded only when named explicitly.
#define TRACE_DISABLED_BY_DEFAULT(name) "disabled-by-default-" name

// Event identifiers for async, flow, counter and object events.
#define TRACE_ID_LOCAL(id) ::base::trace_event::TraceID::LocalId(id)
#define TRACE_ID_GLOBAL(id) ::base::trace_event::TraceID::GlobalId(id)
#define TRACE_ID_WITH_SCOPE(scope, id) ::base::trace_event::TraceID::WithScope(scope, id)
// Names are always copied into the trace; the macro documents the intent.
#define TRACE_STR_COPY(str) (str)

// Whether `category` is being traced, written to `*ret` (a bool*).
#define TRACE_EVENT_CATEGORY_GROUP_ENABLED(category, ret)         \
  do {                                                            \
    INTERNAL_TRACE_CATEGORY(category, trace_event_category);      \
    *(ret) = trace_event_category->is_enabled();                  \
  } while (0)

// Slices lasting until the end of the enclosing scope.
#define TRACE_EVENT(category, name, ...) \
  INTERNAL_TRACE_EVENT_SCOPED(category, name, 0, TRACE_EVENT_FLAG_NONE __VA_OPT__(, ) __VA_ARGS__)
#define TRACE_EVENT0(category, name) TRACE_EVENT(category, name)
#define TRACE_EVENT1(category, name, arg1_name, arg1_val) \
  TRACE_EVENT(category, name, arg1_name, arg1_val)
#define TRACE_EVENT2(category, name, arg1_name, arg1_val, arg2_name, arg2_val) \
  TRACE_EVENT(category, name, arg1_name, arg1_val, arg2_name, arg2_val)

// Slices opened and closed explicitly (on one thread).
#define TRACE_EVENT_BEGIN(category, name, ...)                                           \
  INTERNAL_TRACE_EVENT_ADD('B', category, name, nullptr, 0, TRACE_EVENT_FLAG_NONE, 0 \
                           __VA_OPT__(, ) __VA_ARGS__)
#define TRACE_EVENT_END(category, ...)                                                   \
  INTERNAL_TRACE_EVENT_ADD('E', category, "", nullptr, 0, TRACE_EVENT_FLAG_NONE, 0   \
                           __VA_OPT__(, ) __VA_ARGS__)
#define TRACE_EVENT_BEGIN0(category, name) TRACE_EVENT_BEGIN(category, name)
#define TRACE_EVENT_BEGIN1(category, name, arg1_name, arg1_val) \
  TRACE_EVENT_BEGIN(category, name, arg1_name, arg1_val)
#define TRACE_EVENT_BEGIN2(category, name, arg1_name, arg1_val, arg2_name, arg2_val) \
  TRACE_EVENT_BEGIN(category, name, arg1_name, arg1_val, arg2_name, arg2_val)
#define TRACE_EVENT_END0(category, name) \
  INTERNAL_TRACE_EVENT_ADD('E', category, name, nullptr, 0, TRACE_EVENT_FLAG_NONE, 0)
#define TRACE_EVENT_END1(category, name, arg1_name, arg1_val)                          \
  INTERNAL_TRACE_EVENT_ADD('E', category, name, nullptr, 0, TRACE_EVENT_FLAG_NONE, 0, \
                           arg1_name, arg1_val)
#define TRACE_EVENT_END2(category, name, arg1_name, arg1_val, arg2_name, arg2_val)     \
  INTERNAL_TRACE_EVENT_ADD('E', category, name, nullptr, 0, TRACE_EVENT_FLAG_NONE, 0, \
                           arg1_name, arg1_val, arg2_name, arg2_val)

// Instant events; `scope` is one of TRACE_EVENT_SCOPE_*.
#define TRACE_EVENT_INSTANT(category, name, ...)                                              \
  INTERNAL_TRACE_EVENT_ADD('i', category, name, nullptr, 0, TRACE_EVENT_FLAG_NONE,            \
                           TRACE_EVENT_SCOPE_THREAD __VA_OPT__(, ) __VA_ARGS__)
#define TRACE_EVENT_INSTANT0(category, name, scope) \
  INTERNAL_TRACE_EVENT_ADD('i', category, name, nullptr, 0, TRACE_EVENT_FLAG_NONE, scope)
#define TRACE_EVENT_INSTANT1(category, name, scope, arg1_name, arg1_val)                   \
  INTERNAL_TRACE_EVENT_ADD('i', category, name, nullptr, 0, TRACE_EVENT_FLAG_NONE, scope, \
                           arg1_name, arg1_val)
#define TRACE_EVENT_INSTANT2(category, name, scope, arg1_name, arg1_val, arg2_name, arg2_val) \
  INTERNAL_TRACE_EVENT_ADD('i', category, name, nullptr, 0, TRACE_EVENT_FLAG_NONE, scope,    \
                           arg1_name, arg1_val, arg2_name, arg2_val)

// Async slices, matched by `id`, that may begin and end on different threads
// and nest within each other.
#define TRACE_EVENT_NESTABLE_ASYNC_BEGIN0(category, name, id) \
  INTERNAL_TRACE_EVENT_ADD_WITH_ID('b', category, name, id, TRACE_EVENT_FLAG_HAS_ID)
#define TRACE_EVENT_NESTABLE_ASYNC_BEGIN1(category, name, id, arg1_name, arg1_val)            \
  INTERNAL_TRACE_EVENT_ADD_WITH_ID('b', category, name, id, TRACE_EVENT_FLAG_HAS_ID, arg1_name, \
                                   arg1_val)
#define TRACE_EVENT_NESTABLE_ASYNC_BEGIN2(category, name, id, arg1_name, arg1_val, arg2_name, \
                                          arg2_val)                                           \
  INTERNAL_TRACE_EVENT_ADD_WITH_ID('b', category, name, id, TRACE_EVENT_FLAG_HAS_ID, arg1_name,  \
                                   arg1_val, arg2_name, arg2_val)
#define TRACE_EVENT_NESTABLE_ASYNC_END0(category, name, id) \
  INTERNAL_TRACE_EVENT_ADD_WITH_ID('e', category, name, id, TRACE_EVENT_FLAG_HAS_ID)
#define TRACE_EVENT_NESTABLE_ASYNC_END1(category, name, id, arg1_name, arg1_val)              \
  INTERNAL_TRACE_EVENT_ADD_WITH_ID('e', category, name, id, TRACE_EVENT_FLAG_HAS_ID, arg1_name, \
                                   arg1_val)
#define TRACE_EVENT_NESTABLE_ASYNC_END2(category, name, id, arg1_name, arg1_val, arg2_name, \
                                        arg2_val)                                           \
  INTERNAL_TRACE_EVENT_ADD_WITH_ID('e', category, name, id, TRACE_EVENT_FLAG_HAS_ID, arg1_name, \
                                   arg1_val, arg2_name, arg2_val)
#define TRACE_EVENT_NESTABLE_ASYNC_INSTANT0(category, name, id) \
  INTERNAL_TRACE_EVENT_ADD_WITH_ID('n', category, name, id, TRACE_EVENT_FLAG_HAS_ID)
#define TRACE_EVENT_NESTABLE_ASYNC_INSTANT1(category, name, id, arg1_name, arg1_val)          \
  INTERNAL_TRACE_EVENT_ADD_WITH_ID('n', category, name, id, TRACE_EVENT_FLAG_HAS_ID, arg1_name, \
                                   arg1_val)
// The older, non-nesting form is written as nestable slices: every reader
// of the JSON format shows those.
#define TRACE_EVENT_ASYNC_BEGIN0(category, name, id) \
  TRACE_EVENT_NESTABLE_ASYNC_BEGIN0(category, name, id)
#define TRACE_EVENT_ASYNC_END0(category, name, id) \
  TRACE_EVENT_NESTABLE_ASYNC_END0(category, name, id)

// Scoped slices that start or end a flow (`flow_flags`: TRACE_EVENT_FLAG_*);
// the slices of one flow share `id`.
#define TRACE_EVENT_WITH_FLOW0(category, name, id, flow_flags) \
  INTERNAL_TRACE_EVENT_SCOPED(category, name, id, flow_flags)
#define TRACE_EVENT_WITH_FLOW1(category, name, id, flow_flags, arg1_name, arg1_val) \
  INTERNAL_TRACE_EVENT_SCOPED(category, name, id, flow_flags, arg1_name, arg1_val)
#define TRACE_EVENT_WITH_FLOW2(category, name, id, flow_flags, arg1_name, arg1_val, arg2_name, \
                               arg2_val)                                                       \
  INTERNAL_TRACE_EVENT_SCOPED(category, name, id, flow_flags, arg1_name, arg1_val, arg2_name,  \
                              arg2_val)

// Counters: a named value over time.
#define TRACE_COUNTER1(category, name, value) \
  INTERNAL_TRACE_EVENT_ADD('C', category, name, nullptr, 0, TRACE_EVENT_FLAG_NONE, 0, "value", value)
#define TRACE_COUNTER2(category, name, value1_name, value1_val, value2_name, value2_val)  \
  INTERNAL_TRACE_EVENT_ADD('C', category, name, nullptr, 0, TRACE_EVENT_FLAG_NONE, 0,   \
                           value1_name, value1_val, value2_name, value2_val)
#define TRACE_COUNTER_ID1(category, name, id, value) \
  INTERNAL_TRACE_EVENT_ADD_WITH_ID('C', category, name, id, TRACE_EVENT_FLAG_HAS_ID, "value", value)

// Object life cycles.
#define TRACE_EVENT_OBJECT_CREATED_WITH_ID(category, name, id) \
  INTERNAL_TRACE_EVENT_ADD_WITH_ID('N', category, name, id, TRACE_EVENT_FLAG_HAS_ID)
#define TRACE_EVENT_OBJECT_SNAPSHOT_WITH_ID(category, name, id, snapshot)                      \
  INTERNAL_TRACE_EVENT_ADD_WITH_ID('O', category, name, id, TRACE_EVENT_FLAG_HAS_ID, "snapshot", \
                                   snapshot)
#define TRACE_EVENT_OBJECT_DELETED_WITH_ID(category, name, id) \
  INTERNAL_TRACE_EVENT_ADD_WITH_ID('D', category, name, id, TRACE_EVENT_FLAG_HAS_ID)

#endif  // BASE_TRACE_EVENT_TRACE_EVENT_H_
