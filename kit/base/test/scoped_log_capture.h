// Copyright Orvo Studio authors.
#ifndef BASE_TEST_SCOPED_LOG_CAPTURE_H_
#define BASE_TEST_SCOPED_LOG_CAPTURE_H_

// For tests that read back what the code under test logged: installs a log
// message handler for its lifetime and keeps every line that reaches it (the
// whole line, or only the message after the prefix), with its severity.
//
// Guarantees: each line is kept once, in the order the handler saw it; a line
// is either let through to the previous handler and the log as usual, or
// swallowed, as the test chose. SetMinLogLevel() changes the minimum log
// level for the rest of the capture's lifetime. On destruction the previous
// handler, and the minimum level if it was set, are back in place.
//
// Threading: lines may arrive on any thread; lines(), entries() and Clear()
// may be called on any thread. Create and destroy on the test's main thread;
// captures nest and must end in the reverse order of their start (checked).
// The SetCallback() callback runs under the capture's lock and must not log.
//
// Ownership: owns the lines; the previous handler is only borrowed back.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/functional/callback.h"
#include "base/logging.h"
#include "base/synchronization/lock.h"

namespace base::test {

class ScopedLogCapture {
 public:
  // Which text of a line is kept.
  enum class Part {
    kWholeLine,       // Prefix, message and newline, as written.
    kMessage,         // From `message_start` on, with the newline.
    kMessageTrimmed,  // From `message_start` on, without the newline.
  };

  // Whether a kept line goes on to the previous handler and the log.
  enum class Disposition {
    kLetThrough,
    kSwallow,  // Nothing more is written or handed on.
  };

  struct Entry {
    int severity;
    std::string text;
  };

  explicit ScopedLogCapture(Part part = Part::kWholeLine,
                            Disposition disposition = Disposition::kLetThrough);
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
  ~ScopedLogCapture();

  // Sets the minimum log level until the capture ends, when the level from
  // before the capture comes back.
  void SetMinLogLevel(int level);

  // Also hands each line kept from now on, with its severity, to `on_line`,
  // e.g. to order it among other events.
  void SetCallback(
      base::RepeatingCallback<void(int severity, const std::string& text)>
          on_line);

  // Copies of what was kept so far.
  std::vector<std::string> lines() const;
  std::vector<Entry> entries() const;

  // Whether a kept line contains `text`, and how many do.
  bool Contains(std::string_view text) const;
  size_t CountContaining(std::string_view text) const;

  // Forgets the lines kept so far.
  void Clear();

 private:
  static bool HandleMessage(int severity,
                            const char* file,
                            int line,
                            size_t message_start,
                            const std::string& str);

  // Keeps the line; answers whether it is swallowed. Called under the
  // global lock, which guards the chain of captures.
  bool KeepLocked(int severity, size_t message_start, const std::string& str);

  const Part part_;
  const Disposition disposition_;
  const logging::LogMessageHandlerFunction previous_handler_;
  ScopedLogCapture* previous_capture_ = nullptr;  // Guarded by the chain lock.
  const int previous_min_level_;
  bool restore_min_level_ = false;

  mutable base::Lock lock_;
  // Guarded by `lock_`.
  base::RepeatingCallback<void(int severity, const std::string& text)>
      on_line_;
  std::vector<Entry> entries_;
};

}  // namespace base::test

#endif  // BASE_TEST_SCOPED_LOG_CAPTURE_H_
