// Copyright Orvo Studio authors.
#ifndef OQK_QT_TEST_SCOPED_LOG_CAPTURE_H_
#define OQK_QT_TEST_SCOPED_LOG_CAPTURE_H_

// Records every message that reaches the process log while it lives, and
// swallows them (so expected warnings do not clutter test output). Captures
// made on other threads are recorded too. Not nestable.
//
//   oqk::test::ScopedLogCapture log;
//   DoSomethingThatWarns();
//   EXPECT_TRUE(log.Contains(logging::LOGGING_WARNING, "exact text"));

#include <mutex>
#include <string>
#include <vector>

#include "base/check.h"
#include "base/logging.h"

namespace oqk::test {

class ScopedLogCapture {
 public:
  struct Entry {
    int severity;
    std::string file;
    int line;
    std::string message;  // Without prefix and newline.
  };

  ScopedLogCapture() {
    CHECK(!current_);
    current_ = this;
    previous_min_level_ = logging::GetMinLogLevel();
    logging::SetLogMessageHandler(&Handle);
  }
  ~ScopedLogCapture() {
    logging::SetLogMessageHandler(nullptr);
    logging::SetMinLogLevel(previous_min_level_);
    current_ = nullptr;
  }
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  std::vector<Entry> entries() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_;
  }
  // Whether a message of `severity` whose text contains `text` was logged.
  bool Contains(int severity, const std::string& text) const {
    for (const Entry& entry : entries()) {
      if (entry.severity == severity && entry.message.find(text) != std::string::npos)
        return true;
    }
    return false;
  }
  // How many messages contain `text`, at any severity.
  int Count(const std::string& text) const {
    int count = 0;
    for (const Entry& entry : entries())
      count += entry.message.find(text) != std::string::npos;
    return count;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
  }

 private:
  static bool Handle(int severity,
                     const char* file,
                     int line,
                     size_t message_start,
                     const std::string& str) {
    ScopedLogCapture* self = current_;
    if (!self)
      return false;
    std::string message = str.substr(message_start);
    if (!message.empty() && message.back() == '\n')
      message.pop_back();
    std::lock_guard<std::mutex> lock(self->mutex_);
    self->entries_.push_back({severity, file ? file : "", line, std::move(message)});
    return true;
  }

  static inline ScopedLogCapture* current_ = nullptr;
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  int previous_min_level_ = 0;
};

}  // namespace oqk::test

#endif  // OQK_QT_TEST_SCOPED_LOG_CAPTURE_H_
