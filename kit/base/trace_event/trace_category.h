// Copyright Orvo Studio authors.
#ifndef BASE_TRACE_EVENT_TRACE_CATEGORY_H_
#define BASE_TRACE_EVENT_TRACE_CATEGORY_H_

// One category group ("audio", or "audio,ui") as call sites see it: a name
// and a state byte the trace log rewrites whenever recording starts or stops.
//
// Guarantees: a category is never moved or freed once made, so call sites
// may keep a pointer to it for the life of the process.
// Threading: the state is read from any thread without a lock (relaxed: a
// site that sees the change a moment late records or skips one event).

#include <atomic>
#include <cstdint>
#include <string>

namespace base::trace_event {

class TraceCategory {
 public:
  enum StateFlags : uint8_t {
    kEnabledForRecording = 1 << 0,
  };

  explicit TraceCategory(std::string name) : name_(std::move(name)) {}
  TraceCategory(const TraceCategory&) = delete;
  TraceCategory& operator=(const TraceCategory&) = delete;

  const std::string& name() const { return name_; }
  bool is_enabled() const { return state_.load(std::memory_order_relaxed) != 0; }
  void set_state(uint8_t state) { state_.store(state, std::memory_order_relaxed); }

 private:
  const std::string name_;
  std::atomic<uint8_t> state_{0};
};

}  // namespace base::trace_event

#endif  // BASE_TRACE_EVENT_TRACE_CATEGORY_H_
