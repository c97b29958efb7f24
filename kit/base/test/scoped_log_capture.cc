// Copyright Orvo Studio authors.
#include "base/test/scoped_log_capture.h"

#include <algorithm>
#include <utility>

#include "base/check.h"
#include "base/no_destructor.h"

namespace base::test {
namespace {

// Guards `g_active` and the chain of captures behind it. A line may arrive on
// any thread while a capture starts or ends on the main thread.
base::Lock& ChainLock() {
  static base::NoDestructor<base::Lock> lock;
  return *lock;
}

ScopedLogCapture* g_active = nullptr;

}  // namespace

ScopedLogCapture::ScopedLogCapture(Part part, Disposition disposition)
    : part_(part),
      disposition_(disposition),
      previous_handler_(logging::GetLogMessageHandler()),
      previous_min_level_(logging::GetMinLogLevel()) {
  {
    base::AutoLock hold(ChainLock());
    previous_capture_ = g_active;
    g_active = this;
  }
  logging::SetLogMessageHandler(&ScopedLogCapture::HandleMessage);
}

ScopedLogCapture::~ScopedLogCapture() {
  logging::SetLogMessageHandler(previous_handler_);
  if (restore_min_level_)
    logging::SetMinLogLevel(previous_min_level_);
  base::AutoLock hold(ChainLock());
  CHECK(g_active == this) << "log captures must end in reverse order";
  g_active = previous_capture_;
}

void ScopedLogCapture::SetMinLogLevel(int level) {
  restore_min_level_ = true;
  logging::SetMinLogLevel(level);
}

void ScopedLogCapture::SetCallback(
    base::RepeatingCallback<void(int severity, const std::string& text)>
        on_line) {
  base::AutoLock hold(lock_);
  on_line_ = std::move(on_line);
}

std::vector<std::string> ScopedLogCapture::lines() const {
  base::AutoLock hold(lock_);
  std::vector<std::string> lines;
  lines.reserve(entries_.size());
  for (const Entry& entry : entries_)
    lines.push_back(entry.text);
  return lines;
}

std::vector<ScopedLogCapture::Entry> ScopedLogCapture::entries() const {
  base::AutoLock hold(lock_);
  return entries_;
}

bool ScopedLogCapture::Contains(std::string_view text) const {
  return CountContaining(text) > 0;
}

size_t ScopedLogCapture::CountContaining(std::string_view text) const {
  base::AutoLock hold(lock_);
  size_t count = 0;
  for (const Entry& entry : entries_) {
    if (entry.text.find(text) != std::string::npos)
      ++count;
  }
  return count;
}

void ScopedLogCapture::Clear() {
  base::AutoLock hold(lock_);
  entries_.clear();
}

// static
bool ScopedLogCapture::HandleMessage(int severity,
                                     const char* file,
                                     int line,
                                     size_t message_start,
                                     const std::string& str) {
  logging::LogMessageHandlerFunction forward = nullptr;
  {
    base::AutoLock hold(ChainLock());
    // Nested captures each keep the line until one swallows it; the first
    // handler that is not a capture gets it after the lock is released, as
    // it may log itself.
    for (ScopedLogCapture* capture = g_active; capture;) {
      if (capture->KeepLocked(severity, message_start, str))
        return true;
      if (capture->previous_handler_ != &ScopedLogCapture::HandleMessage) {
        forward = capture->previous_handler_;
        break;
      }
      capture = capture->previous_capture_;
    }
  }
  return forward ? forward(severity, file, line, message_start, str) : false;
}

bool ScopedLogCapture::KeepLocked(int severity,
                                  size_t message_start,
                                  const std::string& str) {
  std::string text;
  switch (part_) {
    case Part::kWholeLine:
      text = str;
      break;
    case Part::kMessage:
    case Part::kMessageTrimmed:
      text = str.substr(std::min(message_start, str.size()));
      break;
  }
  if (part_ == Part::kMessageTrimmed) {
    while (!text.empty() && text.back() == '\n')
      text.pop_back();
  }
  base::AutoLock hold(lock_);
  if (on_line_)
    on_line_.Run(severity, text);
  entries_.push_back({severity, std::move(text)});
  return disposition_ == Disposition::kSwallow;
}

}  // namespace base::test
