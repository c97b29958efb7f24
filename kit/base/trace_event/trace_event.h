// Copyright Orvo Studio authors.
#ifndef BASE_TRACE_EVENT_TRACE_EVENT_H_
#define BASE_TRACE_EVENT_TRACE_EVENT_H_

// The trace-event macros: slices, instants, async slices, flows and counters
// for performance traces.
//
//   TRACE_EVENT0("renderer", "Renderer::render");
//   TRACE_EVENT1("event", "tcp_write", "bytes", size);
//   TRACE_EVENT_INSTANT0("startup", "OrvoMain", TRACE_EVENT_SCOPE_THREAD);
//
// For now no trace is collected: every macro compiles to nothing. Its
// arguments are still compiled, so they are type-checked and count as used,
// but never evaluated, so they cost nothing and their side effects never
// happen. Write arguments without side effects anyway: once recording exists
// they run whenever their category is traced. The trace recorder fills in
// this header.
//
// Threading: any thread.

namespace base::trace_event::internal {

// Takes anything; only ever called in code that does not run.
template <typename... Args>
constexpr void IgnoreTraceArgs(const Args&...) {}

}  // namespace base::trace_event::internal

#define INTERNAL_TRACE_IGNORE(...)                                 \
  do {                                                             \
    if (false) {                                                   \
      ::base::trace_event::internal::IgnoreTraceArgs(__VA_ARGS__); \
    }                                                              \
  } while (0)

// Scopes of instant events.
#define TRACE_EVENT_SCOPE_GLOBAL (static_cast<unsigned char>(0 << 2))
#define TRACE_EVENT_SCOPE_PROCESS (static_cast<unsigned char>(1 << 2))
#define TRACE_EVENT_SCOPE_THREAD (static_cast<unsigned char>(2 << 2))

// Flags of flow events.
#define TRACE_EVENT_FLAG_NONE (static_cast<unsigned int>(0))
#define TRACE_EVENT_FLAG_COPY (static_cast<unsigned int>(1 << 0))
#define TRACE_EVENT_FLAG_HAS_ID (static_cast<unsigned int>(1 << 1))
#define TRACE_EVENT_FLAG_FLOW_IN (static_cast<unsigned int>(1 << 8))
#define TRACE_EVENT_FLAG_FLOW_OUT (static_cast<unsigned int>(1 << 9))

// Categories that are recorded only when named explicitly.
#define TRACE_DISABLED_BY_DEFAULT(name) "disabled-by-default-" name

// Event identifiers for async and flow events.
#define TRACE_ID_LOCAL(id) (id)
#define TRACE_ID_GLOBAL(id) (id)
#define TRACE_ID_WITH_SCOPE(scope, id) (id)
#define TRACE_STR_COPY(str) (str)

// Whether `category` is being traced, written to `*ret` (a bool*).
#define TRACE_EVENT_CATEGORY_GROUP_ENABLED(category, ret) \
  do {                                                    \
    *(ret) = false;                                       \
    INTERNAL_TRACE_IGNORE(category);                      \
  } while (0)

// Slices lasting until the end of the enclosing scope.
#define TRACE_EVENT(category, name, ...) \
  INTERNAL_TRACE_IGNORE(category, name __VA_OPT__(, ) __VA_ARGS__)
#define TRACE_EVENT0(category, name) INTERNAL_TRACE_IGNORE(category, name)
#define TRACE_EVENT1(category, name, arg1_name, arg1_val) \
  INTERNAL_TRACE_IGNORE(category, name, arg1_name, arg1_val)
#define TRACE_EVENT2(category, name, arg1_name, arg1_val, arg2_name, arg2_val) \
  INTERNAL_TRACE_IGNORE(category, name, arg1_name, arg1_val, arg2_name, arg2_val)

// Slices opened and closed explicitly (on one thread).
#define TRACE_EVENT_BEGIN(category, name, ...) \
  INTERNAL_TRACE_IGNORE(category, name __VA_OPT__(, ) __VA_ARGS__)
#define TRACE_EVENT_END(category, ...) INTERNAL_TRACE_IGNORE(category __VA_OPT__(, ) __VA_ARGS__)
#define TRACE_EVENT_BEGIN0(category, name) INTERNAL_TRACE_IGNORE(category, name)
#define TRACE_EVENT_BEGIN1(category, name, arg1_name, arg1_val) \
  INTERNAL_TRACE_IGNORE(category, name, arg1_name, arg1_val)
#define TRACE_EVENT_BEGIN2(category, name, arg1_name, arg1_val, arg2_name, arg2_val) \
  INTERNAL_TRACE_IGNORE(category, name, arg1_name, arg1_val, arg2_name, arg2_val)
#define TRACE_EVENT_END0(category, name) INTERNAL_TRACE_IGNORE(category, name)
#define TRACE_EVENT_END1(category, name, arg1_name, arg1_val) \
  INTERNAL_TRACE_IGNORE(category, name, arg1_name, arg1_val)
#define TRACE_EVENT_END2(category, name, arg1_name, arg1_val, arg2_name, arg2_val) \
  INTERNAL_TRACE_IGNORE(category, name, arg1_name, arg1_val, arg2_name, arg2_val)

// Instant events; `scope` is one of TRACE_EVENT_SCOPE_*.
#define TRACE_EVENT_INSTANT(category, name, ...) \
  INTERNAL_TRACE_IGNORE(category, name __VA_OPT__(, ) __VA_ARGS__)
#define TRACE_EVENT_INSTANT0(category, name, scope) INTERNAL_TRACE_IGNORE(category, name, scope)
#define TRACE_EVENT_INSTANT1(category, name, scope, arg1_name, arg1_val) \
  INTERNAL_TRACE_IGNORE(category, name, scope, arg1_name, arg1_val)
#define TRACE_EVENT_INSTANT2(category, name, scope, arg1_name, arg1_val, arg2_name, arg2_val) \
  INTERNAL_TRACE_IGNORE(category, name, scope, arg1_name, arg1_val, arg2_name, arg2_val)

// Async slices, matched by `id`, that may begin and end on different threads.
#define TRACE_EVENT_NESTABLE_ASYNC_BEGIN0(category, name, id) \
  INTERNAL_TRACE_IGNORE(category, name, id)
#define TRACE_EVENT_NESTABLE_ASYNC_BEGIN1(category, name, id, arg1_name, arg1_val) \
  INTERNAL_TRACE_IGNORE(category, name, id, arg1_name, arg1_val)
#define TRACE_EVENT_NESTABLE_ASYNC_BEGIN2(category, name, id, arg1_name, arg1_val, arg2_name, \
                                          arg2_val)                                           \
  INTERNAL_TRACE_IGNORE(category, name, id, arg1_name, arg1_val, arg2_name, arg2_val)
#define TRACE_EVENT_NESTABLE_ASYNC_END0(category, name, id) \
  INTERNAL_TRACE_IGNORE(category, name, id)
#define TRACE_EVENT_NESTABLE_ASYNC_END1(category, name, id, arg1_name, arg1_val) \
  INTERNAL_TRACE_IGNORE(category, name, id, arg1_name, arg1_val)
#define TRACE_EVENT_NESTABLE_ASYNC_END2(category, name, id, arg1_name, arg1_val, arg2_name, \
                                        arg2_val)                                           \
  INTERNAL_TRACE_IGNORE(category, name, id, arg1_name, arg1_val, arg2_name, arg2_val)
#define TRACE_EVENT_NESTABLE_ASYNC_INSTANT0(category, name, id) \
  INTERNAL_TRACE_IGNORE(category, name, id)
#define TRACE_EVENT_NESTABLE_ASYNC_INSTANT1(category, name, id, arg1_name, arg1_val) \
  INTERNAL_TRACE_IGNORE(category, name, id, arg1_name, arg1_val)
#define TRACE_EVENT_ASYNC_BEGIN0(category, name, id) INTERNAL_TRACE_IGNORE(category, name, id)
#define TRACE_EVENT_ASYNC_END0(category, name, id) INTERNAL_TRACE_IGNORE(category, name, id)

// Scoped slices that start or end a flow (`flow_flags`: TRACE_EVENT_FLAG_*).
#define TRACE_EVENT_WITH_FLOW0(category, name, id, flow_flags) \
  INTERNAL_TRACE_IGNORE(category, name, id, flow_flags)
#define TRACE_EVENT_WITH_FLOW1(category, name, id, flow_flags, arg1_name, arg1_val) \
  INTERNAL_TRACE_IGNORE(category, name, id, flow_flags, arg1_name, arg1_val)
#define TRACE_EVENT_WITH_FLOW2(category, name, id, flow_flags, arg1_name, arg1_val, arg2_name, \
                               arg2_val)                                                       \
  INTERNAL_TRACE_IGNORE(category, name, id, flow_flags, arg1_name, arg1_val, arg2_name, arg2_val)

// Counters: a named value over time.
#define TRACE_COUNTER1(category, name, value) INTERNAL_TRACE_IGNORE(category, name, value)
#define TRACE_COUNTER2(category, name, value1_name, value1_val, value2_name, value2_val) \
  INTERNAL_TRACE_IGNORE(category, name, value1_name, value1_val, value2_name, value2_val)
#define TRACE_COUNTER_ID1(category, name, id, value) \
  INTERNAL_TRACE_IGNORE(category, name, id, value)

// Object life cycles.
#define TRACE_EVENT_OBJECT_CREATED_WITH_ID(category, name, id) \
  INTERNAL_TRACE_IGNORE(category, name, id)
#define TRACE_EVENT_OBJECT_SNAPSHOT_WITH_ID(category, name, id, snapshot) \
  INTERNAL_TRACE_IGNORE(category, name, id, snapshot)
#define TRACE_EVENT_OBJECT_DELETED_WITH_ID(category, name, id) \
  INTERNAL_TRACE_IGNORE(category, name, id)

#endif  // BASE_TRACE_EVENT_TRACE_EVENT_H_
