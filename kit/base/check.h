// Copyright Orvo Studio authors.
#ifndef BASE_CHECK_H_
#define BASE_CHECK_H_

// Checks that stop the process when our own code reaches a state it must never
// reach. Never use them for data from files, peers or users: that is an error
// value. A failed check writes "Check failed: <condition>. <streamed text>" to
// the log (and standard error) and aborts.
//
//   CHECK(task_runner_) << "Start() before Init()";
//   DCHECK(IsSorted(items));   // only in builds with DCHECK_IS_ON()

#include <sstream>
#include <string>

#if defined(NDEBUG) && !defined(DCHECK_ALWAYS_ON)
#define DCHECK_IS_ON() false
#else
#define DCHECK_IS_ON() true
#endif

namespace logging {

// Writes a fatal message through the logging destinations and aborts.
[[noreturn]] void HandleFatalMessage(const char* file, int line, const std::string& message);

class CheckError {
 public:
  CheckError(const char* file, int line, const char* prefix) : file_(file), line_(line) {
    stream_ << prefix;
  }
  CheckError(const CheckError&) = delete;
  CheckError& operator=(const CheckError&) = delete;
  [[noreturn]] ~CheckError() { HandleFatalMessage(file_, line_, stream_.str()); }
  std::ostream& stream() { return stream_; }

 private:
  const char* file_;
  int line_;
  std::ostringstream stream_;
};

// Takes and drops what a compiled-out check streams, still type-checking it.
class NullStream {
 public:
  template <typename T>
  const NullStream& operator<<(const T&) const {
    return *this;
  }
};

// Gives the streamed expression of a check the type void.
struct VoidifyStream {
  void operator&(std::ostream&) {}
  void operator&(const NullStream&) {}
};

}  // namespace logging

#define CHECK(condition)                                                        \
  (__builtin_expect(!!(condition), 1))                                          \
      ? (void)0                                                                 \
      : ::logging::VoidifyStream() &                                            \
            ::logging::CheckError(__FILE__, __LINE__, "Check failed: " #condition ". ").stream()

#define NOTREACHED()                                                             \
  ::logging::VoidifyStream() &                                                   \
      ::logging::CheckError(__FILE__, __LINE__, "NOTREACHED hit. ").stream()

#if DCHECK_IS_ON()
#define DCHECK(condition) CHECK(condition)
#else
#define DCHECK(condition) \
  true ? (void)0 : ::logging::VoidifyStream() & ::logging::NullStream() << !(condition)
#endif

#endif  // BASE_CHECK_H_
