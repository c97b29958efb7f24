// Copyright Orvo Studio authors.
#include "streamcore/crashpad.h"

#include <mutex>
#include <utility>

namespace streamcore::crashpad {

namespace {

std::mutex& ObserverLock() {
  static std::mutex lock;
  return lock;
}

ErrorReportObserver& Observer() {
  static ErrorReportObserver* observer = new ErrorReportObserver();
  return *observer;
}

}  // namespace

void SendErrorReportWithStackTrace(Error::Severity severity,
                                   std::string_view message,
                                   std::optional<base::Value> extra) {
  ErrorReportObserver observer;
  {
    std::lock_guard<std::mutex> lock(ObserverLock());
    observer = Observer();
  }
  if (observer)
    observer.Run(severity, message, extra);
}

void SetErrorReportObserverForTesting(ErrorReportObserver observer) {
  std::lock_guard<std::mutex> lock(ObserverLock());
  Observer() = std::move(observer);
}

}  // namespace streamcore::crashpad
