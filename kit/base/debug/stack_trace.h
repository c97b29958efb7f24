// Copyright Orvo Studio authors.
#ifndef BASE_DEBUG_STACK_TRACE_H_
#define BASE_DEBUG_STACK_TRACE_H_

// The return addresses of the calling thread's stack at the moment of
// construction, and their text form for logs:
//   #0 0x55d1c2b3e4a2 logging::LogMessage::Flush() (libfoo.so+0x1234)
// Symbols come from the dynamic symbol tables (dladdr); functions of a binary
// linked without -rdynamic show as module and offset only.
//
// Capturing costs a walk of the stack; the text form allocates. Neither is
// async-signal-safe. A plain value: copy and pass it to any thread.

#include <cstddef>
#include <iosfwd>
#include <span>
#include <string>

namespace base::debug {

class StackTrace {
 public:
  // The trace of the current stack, without this constructor's own frame.
  StackTrace();
  // At most `count` frames of it.
  explicit StackTrace(size_t count);
  // A trace captured elsewhere; keeps at most kMaxTraces addresses.
  StackTrace(const void* const* trace, size_t count);

  std::span<const void* const> addresses() const { return {trace_, count_}; }
  bool empty() const { return count_ == 0; }

  // Writes the text form to standard error.
  void Print() const;
  void OutputToStream(std::ostream* os) const;
  // One line per frame, each ending in '\n'.
  std::string ToString() const;

 private:
  static constexpr size_t kMaxTraces = 62;
  const void* trace_[kMaxTraces] = {};
  size_t count_ = 0;
};

}  // namespace base::debug

#endif  // BASE_DEBUG_STACK_TRACE_H_
