// Copyright Orvo Studio authors.
#ifndef BASE_TRACE_EVENT_TRACE_CATEGORY_H_
#define BASE_TRACE_EVENT_TRACE_CATEGORY_H_

// One category group ("audio", or "audio,ui") as call sites see it: a name
// and a state byte the trace log rewrites whenever recording starts or stops.
//
// Guarantees: categories live in a static array of the trace log, made
// before the process runs (constant-initialised) and never moved or freed,
// so call sites keep pointers to them and read their state from any thread
// without ever racing with their construction.
// Threading: the state is read from any thread without a lock (relaxed: a
// site that sees the change a moment late records or skips one event); the
// name is set once, by the trace log, before the category is handed out.

#include <atomic>
#include <cstdint>

namespace base::trace_event {

class TraceCategory {
 public:
  enum StateFlags : uint8_t {
    kEnabledForRecording = 1 << 0,
  };

  constexpr TraceCategory() = default;
  TraceCategory(const TraceCategory&) = delete;
  TraceCategory& operator=(const TraceCategory&) = delete;

  const char* name() const { return name_.load(std::memory_order_acquire); }
  bool is_enabled() const { return state_.load(std::memory_order_relaxed) != 0; }

  // For the trace log.
  void set_name(const char* name) { name_.store(name, std::memory_order_release); }
  void set_state(uint8_t state) { state_.store(state, std::memory_order_relaxed); }

 private:
  std::atomic<uint8_t> state_{0};
  std::atomic<const char*> name_{nullptr};
};

}  // namespace base::trace_event

#endif  // BASE_TRACE_EVENT_TRACE_CATEGORY_H_
