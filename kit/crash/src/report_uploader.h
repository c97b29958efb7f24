// Copyright Orvo Studio authors.
#ifndef KIT_CRASH_SRC_REPORT_UPLOADER_H_
#define KIT_CRASH_SRC_REPORT_UPLOADER_H_

// Sends finished reports of the database to the service a DSN names, one
// HTTP(S) POST of one envelope (ReportEnvelope) per report, on a thread of
// its own; never on the crash path (a crash report is sent at the next start).
//
// Guarantees:
// - A report the service accepted (any 2xx) is moved to
//   "<database>/completed/" (deleted when it cannot be moved), so it is sent
//   once.
// - A report that was not accepted stays in "<database>/reports/" for the
//   next start. Every attempt is counted in the report (written before the
//   request, so a crash during it counts too); after kMaxAttempts the report
//   is kept but no longer sent.
// - When the service cannot be reached or answers that it is unavailable
//   (5xx, 429), nothing more is sent in this run: the rest waits for the next
//   start instead of spending its attempts.
// - TLS verifies the peer and its host name against the system CAs;
//   redirects are not followed (they could carry the key elsewhere); plain
//   http goes to loopback only (Dsn) and never through a proxy.
// - The key is never logged; logs name the host and the report.
// Limits: a request gives up after 10 s without a connection or 30 s
// without progress, so Stop() waits that long at most for a silent service.
//
// Threading: construct, Queue*() and Stop() from any thread (an internal lock
// serialises them); `log` runs on the upload thread and must be thread-safe.
// Ownership: owns the upload thread; the destructor stops it.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "dsn.h"
#include "sentry.h"

namespace crash {

class ReportUploader {
 public:
  using LogFunction = std::function<void(sentry_level_t level, const std::string& text)>;

  // Attempts per report over all starts.
  static constexpr int kMaxAttempts = 5;

  ReportUploader(Dsn dsn, std::string database, LogFunction log);
  ReportUploader(const ReportUploader&) = delete;
  ReportUploader& operator=(const ReportUploader&) = delete;
  ~ReportUploader();

  // Queues every finished report already in the database, oldest first.
  void QueueExistingReports();
  // Queues the report `id` (a directory name in "<database>/reports").
  void Queue(std::string id);
  // Sends what is queued (unless the service failed in this run), then ends
  // the upload thread. Reports queued afterwards wait for the next start.
  void Stop();

 private:
  enum class SendResult { kAccepted, kRejected, kUnavailable };

  void Run();
  void Upload(const std::string& id);
  SendResult Send(const std::string& id, const std::string& body);
  void Finish(const std::string& id);
  void Log(sentry_level_t level, const std::string& text) { log_(level, text); }

  const Dsn dsn_;
  const std::string database_;
  const LogFunction log_;

  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::string> queue_;  // Guarded by `lock_`.
  bool stopping_ = false;          // Guarded by `lock_`.
  // Set on the upload thread when the service failed; read there only.
  bool service_failed_ = false;
  std::thread thread_;
};

}  // namespace crash

#endif  // KIT_CRASH_SRC_REPORT_UPLOADER_H_
