// Copyright Orvo Studio authors.
#ifndef BASE_TRACE_EVENT_TRACE_ID_H_
#define BASE_TRACE_EVENT_TRACE_ID_H_

// The identifier that ties the events of one async slice, flow, counter or
// object together. Pointers and TRACE_ID_LOCAL ids are local to this
// process; TRACE_ID_GLOBAL ids match across processes; TRACE_ID_WITH_SCOPE
// puts an id in a named space so that two kinds of object cannot collide.
//
// Threading: a value type.

#include <cstdint>
#include <type_traits>

namespace base::trace_event {

class TraceID {
 public:
  enum class Kind : uint8_t { kDefault, kLocal, kGlobal };

  struct LocalId {
    template <typename T>
    explicit LocalId(T raw) : value(ToRaw(raw)) {}
    uint64_t value;
  };
  struct GlobalId {
    template <typename T>
    explicit GlobalId(T raw) : value(ToRaw(raw)) {}
    uint64_t value;
  };
  struct WithScope {
    template <typename T>
    WithScope(const char* scope_name, T raw) : scope(scope_name), value(ToRaw(raw)) {}
    const char* scope;
    uint64_t value;
  };

  template <typename T>
    requires(std::is_integral_v<T> || std::is_enum_v<T>)
  TraceID(T raw) : value_(ToRaw(raw)) {}  // NOLINT: ids are written bare at call sites.
  TraceID(const void* pointer) : value_(ToRaw(pointer)), kind_(Kind::kLocal) {}  // NOLINT
  TraceID(LocalId id) : value_(id.value), kind_(Kind::kLocal) {}                  // NOLINT
  TraceID(GlobalId id) : value_(id.value), kind_(Kind::kGlobal) {}                // NOLINT
  TraceID(WithScope id) : value_(id.value), scope_(id.scope) {}                   // NOLINT

  uint64_t raw_id() const { return value_; }
  Kind kind() const { return kind_; }
  // The named space, or nullptr.
  const char* scope() const { return scope_; }

  template <typename T>
  static uint64_t ToRaw(T raw) {
    if constexpr (std::is_pointer_v<T>)
      return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(raw));
    else
      return static_cast<uint64_t>(raw);
  }

 private:
  uint64_t value_;
  Kind kind_ = Kind::kDefault;
  const char* scope_ = nullptr;
};

}  // namespace base::trace_event

#endif  // BASE_TRACE_EVENT_TRACE_ID_H_
