// Copyright Orvo Studio authors.
#include "streamcore/crashpad.h"

#include <mutex>
#include <utility>

#include "base/logging.h"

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

base::ScopedClosureRunner Initialize(bool is_production, std::string_view release) {
  VLOG(1) << "Crash reporting not started (" << (is_production ? "production" : "development")
          << ", release " << release << ")";
  return base::ScopedClosureRunner(base::DoNothing());
}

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
