// Copyright Orvo Studio authors.
#ifndef KIT_CRASH_SRC_CLIENT_H_
#define KIT_CRASH_SRC_CLIENT_H_

// The process-wide reporting client behind the C interface: its options, the
// scope of later events (tags, user) and the writing of event and feedback
// reports into the database. With a DSN it also sends them (ReportUploader):
// the reports left from earlier runs (crash reports among them) at Start(),
// each event and feedback once written; Close() sends what is still queued.
// A DSN that is not acceptable (Dsn) is logged and leaves reports local.
//
// Guarantees: between Start() and Close() every captured event or feedback
// is written as one whole report directory, or not at all (the reason goes
// to the logger). Outside that time captures are dropped. An event
// identifier that is not a well-formed UUID is replaced, so a report's
// directory name never comes from outside as a path.
// Threading: every method may be called from any thread; one lock guards the
// state. The logger runs under that lock or on the upload thread, one call at
// a time, and must not call back into the client.
// Ownership: the one instance lives for the whole process (never destroyed,
// so captures during exit stay safe). Values passed in are taken over.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "options.h"
#include "report_uploader.h"
#include "sentry.h"

namespace crash {

class Client {
 public:
  static Client& Get();

  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // 0 on success.
  int Start(sentry_options_t* options);
  int Close();

  // The identifier of the written report; nullopt when nothing was written.
  std::optional<std::string> CaptureEvent(sentry_value_t event);
  void CaptureFeedback(sentry_value_t feedback);

  void SetTag(std::string key, std::string value);
  void RemoveTag(const std::string& key);
  void SetUser(sentry_value_t user);

 private:
  Client() = default;

  // Writes `json` as `file_name` of the report `id`. Lock held.
  bool WriteReport(const std::string& id, const char* file_name, const std::string& json);
  // Sets the scope members on `object` and re-renders the crash scope. Lock held.
  void ApplyScope(sentry_value_t object);
  void UpdateCrashScope();
  // Starts sending when the options name a DSN. Lock held.
  void StartUploads();
  // Warnings and errors always reach the logger; other levels with debug on.
  void Log(sentry_level_t level, const char* format, ...) __attribute__((format(printf, 3, 4)));

  std::mutex lock_;
  // Serialises calls of the logger between the caller threads and the upload
  // thread. Taken after `lock_`, never before it.
  std::mutex log_lock_;
  bool running_ = false;
  sentry_options_t options_;
  std::vector<std::pair<std::string, std::string>> tags_;
  sentry_value_t user_{0};
  // Only while running with an acceptable DSN.
  std::unique_ptr<ReportUploader> uploader_;
};

}  // namespace crash

#endif  // KIT_CRASH_SRC_CLIENT_H_
