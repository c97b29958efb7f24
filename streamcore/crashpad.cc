// Copyright Orvo Studio authors.
#include "streamcore/crashpad.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdarg>
#include <mutex>
#include <string>
#include <utility>

#include "base/check.h"
#include "base/command_line.h"
#include "base/debug/stack_trace.h"
#include "base/files/file_path.h"
#include "base/logging.h"
#include "base/strings/stringprintf.h"
#include "sentry.h"
#include "streamcore/crash_value_conversion.h"
#include "streamcore/platform.h"

namespace streamcore {

BASE_FEATURE(kEnableCrashpad, "EnableCrashpad", base::FEATURE_ENABLED_BY_DEFAULT);

namespace crashpad {

const char kCrashReportDsnSwitch[] = "crash-report-dsn";

namespace {

constexpr char kDatabaseName[] = ".sentry-native";
// The current logs of the application and of the browser service, in this
// order. If the log names change, change LogRotation too.
constexpr char kApplicationLog[] = "OrvoStudio_0.log";
constexpr char kBrowserLog[] = "Browser_0.log";
constexpr char kLogger[] = "custom";

std::atomic<bool> g_shut_down{false};

std::mutex& ObserverLock() {
  static std::mutex lock;
  return lock;
}

ErrorReportObserver& Observer() {
  static ErrorReportObserver* observer = new ErrorReportObserver();
  return *observer;
}

bool Enabled() {
  return base::FeatureList::IsEnabled(kEnableCrashpad);
}

sentry_level_t LevelOf(Error::Severity severity) {
  switch (severity) {
    case Error::Severity::kNone:
      return SENTRY_LEVEL_INFO;
    case Error::Severity::kWarning:
      return SENTRY_LEVEL_WARNING;
    case Error::Severity::kError:
      return SENTRY_LEVEL_ERROR;
    case Error::Severity::kCritical:
    case Error::Severity::kFatal:
      return SENTRY_LEVEL_FATAL;
  }
  // A number outside the enumeration (from a cast).
  return SENTRY_LEVEL_INFO;
}

// The client's own messages, into the application log by their level.
void LogBridge(sentry_level_t level, const char* format, va_list args, void* /*userdata*/) {
  const std::string message = base::StringPrintV(format, args);
  switch (level) {
    case SENTRY_LEVEL_DEBUG:
      VLOG(3) << message;
      break;
    case SENTRY_LEVEL_INFO:
      VLOG(2) << message;
      break;
    case SENTRY_LEVEL_WARNING:
      LOG(WARNING) << message;
      break;
    case SENTRY_LEVEL_ERROR:
      LOG(ERROR) << message;
      break;
    case SENTRY_LEVEL_FATAL:
      LOG(FATAL) << message;
      break;
    default:
      LOG(INFO) << message;
      break;
  }
}

sentry_value_t DefaultUser() {
  sentry_value_t user = sentry_value_new_object();
  sentry_value_set_by_key(user, "ip_address", sentry_value_new_string("{{auto}}"));
  return user;
}

// "Helpers/crashpad_handler" beside the module holding this code. The client
// handles crashes in the process itself and keeps the path only.
std::string HandlerPath() {
  Dl_info info;
  if (!dladdr(reinterpret_cast<const void*>(&HandlerPath), &info) || !info.dli_fname)
    return std::string();
  return base::FilePath(info.dli_fname).DirName().Append("Helpers").Append("crashpad_handler").value();
}

void SendMessageEvent(Error::Severity severity,
                      std::string_view message,
                      std::optional<base::Value> extra,
                      bool with_stack_trace) {
  if (!Enabled())
    return;
  {
    ErrorReportObserver observer;
    {
      std::lock_guard<std::mutex> lock(ObserverLock());
      observer = Observer();
    }
    if (observer)
      observer.Run(severity, message, extra);
  }
  const std::string text(message);
  sentry_value_t event = sentry_value_new_message_event(LevelOf(severity), kLogger, text.c_str());
  if (extra) {
    if (std::optional<sentry_value_t> converted = ToSentryValue(*extra))
      sentry_value_set_by_key(event, "extra", *converted);
  }
  if (with_stack_trace) {
    const base::debug::StackTrace trace;
    sentry_event_value_add_stacktrace(event, const_cast<void**>(trace.addresses().data()),
                                      trace.addresses().size());
  }
  sentry_capture_event(event);
}

}  // namespace

base::ScopedClosureRunner Initialize(bool is_production, std::string_view release) {
  if (!Enabled())
    return base::ScopedClosureRunner(base::DoNothing());
  CHECK(!g_shut_down.load()) << "Crash reporting was already shut down";

  const base::FilePath data_path = Platform::GetDataPath();
  const std::string dsn =
      base::CommandLine::ForCurrentProcess()->GetSwitchValueASCII(kCrashReportDsnSwitch);
  const std::string release_text(release);
  sentry_options_t* options = sentry_options_new();
  sentry_options_set_logger(options, &LogBridge, nullptr);
  sentry_options_set_dsn(options, dsn.c_str());
  sentry_options_set_handler_path(options, HandlerPath().c_str());
  sentry_options_set_database_path(options, data_path.Append(kDatabaseName).value().c_str());
  sentry_options_add_attachment(options, data_path.Append(kApplicationLog).value().c_str());
  sentry_options_add_attachment(options, data_path.Append(kBrowserLog).value().c_str());
  sentry_options_set_release(options, release_text.c_str());
  sentry_options_set_environment(options, is_production ? "production" : "development");
  sentry_options_set_debug(options, 0);
  const int result = sentry_init(options);
  sentry_set_user(DefaultUser());
  if (result != 0)
    LOG(ERROR) << "Failed to initialize SentryIO: " << result;

  return base::ScopedClosureRunner(base::BindOnce([] {
    g_shut_down.exchange(true);
    sentry_close();
  }));
}

void SendErrorReport(Error::Severity severity,
                     std::string_view message,
                     std::optional<base::Value> extra) {
  SendMessageEvent(severity, message, std::move(extra), /*with_stack_trace=*/false);
}

void SendErrorReportWithStackTrace(Error::Severity severity,
                                   std::string_view message,
                                   std::optional<base::Value> extra) {
  SendMessageEvent(severity, message, std::move(extra), /*with_stack_trace=*/true);
}

void SetEventTag(std::string_view key, std::string_view value) {
  if (!Enabled())
    return;
  sentry_set_tag_n(key.data(), key.size(), value.data(), value.size());
}

void SetUserID(std::string_view id, std::string_view email) {
  if (!Enabled())
    return;
  sentry_value_t user = DefaultUser();
  sentry_value_set_by_key(user, "id", sentry_value_new_string_n(id.data(), id.size()));
  if (!email.empty())
    sentry_value_set_by_key(user, "email", sentry_value_new_string_n(email.data(), email.size()));
  // The address itself stays out of the log: it is personal data, and logs
  // are shared in support requests.
  LOG(INFO) << "Setting SentryIO user ID: " << id
            << ", email: " << (email.empty() ? "(none)" : "(set)");
  sentry_set_user(user);
}

void SendUserFeedback(std::string_view email, std::string_view comments, base::Value extra) {
  if (!Enabled())
    return;
  sentry_value_t event =
      sentry_value_new_message_event(SENTRY_LEVEL_INFO, kLogger, "Post Stream User Feedback");
  if (std::optional<sentry_value_t> converted = ToSentryValue(extra))
    sentry_value_set_by_key(event, "extra", *converted);
  else
    LOG(WARNING) << "Skipping unsupported value type in user feedback";
  const sentry_uuid_t event_id = sentry_capture_event(event);

  const std::string email_text(email);
  const std::string comments_text(comments);
  sentry_capture_user_feedback(
      sentry_value_new_user_feedback(&event_id, "", email_text.c_str(), comments_text.c_str()));
}

void SetErrorReportObserverForTesting(ErrorReportObserver observer) {
  std::lock_guard<std::mutex> lock(ObserverLock());
  Observer() = std::move(observer);
}

}  // namespace crashpad
}  // namespace streamcore
