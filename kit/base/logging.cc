// Copyright Orvo Studio authors.
#include "base/logging.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "base/command_line.h"
#include "base/debug/debugger.h"
#include "base/debug/stack_trace.h"
#include "base/logging_internal.h"
#include "base/vlog.h"

namespace logging {
namespace {

constexpr const char* kSeverityNames[] = {"INFO", "WARNING", "ERROR", "FATAL"};
static_assert(std::size(kSeverityNames) == LOGGING_NUM_SEVERITIES);

// Below this level a message goes to standard error only when asked; at or
// above it always, so failures show even when only a file was chosen.
constexpr LogSeverity kAlwaysPrintErrorLevel = LOGGING_ERROR;

std::atomic<int> g_min_log_level{0};
std::atomic<uint32_t> g_logging_destination{LOG_DEFAULT};
std::atomic<bool> g_log_process_id{true};
std::atomic<bool> g_log_thread_id{true};
std::atomic<bool> g_log_timestamp{true};
std::atomic<bool> g_log_tickcount{false};
std::atomic<const char*> g_log_prefix{nullptr};
std::atomic<LogMessageHandlerFunction> g_log_message_handler{nullptr};
std::atomic<const VlogInfo*> g_vlog_info{nullptr};

// The log file; guarded by LoggingLock().
struct LogFile {
  PathString path;
  LogLockingState lock_log = LOCK_LOG_FILE;
  int fd = -1;
};

// Leaked on purpose: messages may be logged while static objects are being
// destroyed at exit.
std::mutex& LoggingLock() {
  static auto* lock = new std::mutex;
  return *lock;
}
LogFile& GetLogFile() {
  static auto* file = new LogFile;
  return *file;
}
std::mutex& KeptVlogInfosLock() {
  static auto* lock = new std::mutex;
  return *lock;
}
std::vector<std::unique_ptr<VlogInfo>>& KeptVlogInfos() {
  static auto* infos = new std::vector<std::unique_ptr<VlogInfo>>;
  return *infos;
}

void WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return;  // Nowhere left to report a failing log.
    data.remove_prefix(static_cast<size_t>(n));
  }
}

// Opens the file if it is not open. Returns false with `error` set on failure.
bool OpenLogFileLocked(std::string* error) {
  LogFile& file = GetLogFile();
  if (file.fd >= 0)
    return true;
  if (file.path.empty()) {
    if (error)
      *error = "LOG_TO_FILE was chosen without a log file path";
    return false;
  }
  // Owner only, like every other file in the data directory: logs name
  // devices, accounts and pages, and go out with crash reports.
  const int fd = open(file.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (error)
      *error = "Unable to open log file " + file.path + ": " + SystemErrorCodeToString(errno);
    return false;
  }
  // A file left by an older build may still be readable by others; the mode
  // only tightens, and a file we do not own keeps its mode.
  struct stat info;
  if (fstat(fd, &info) == 0 && info.st_uid == geteuid() && (info.st_mode & 0077) != 0)
    fchmod(fd, info.st_mode & 0700);
  file.fd = fd;
  return true;
}

void CloseLogFileLocked() {
  LogFile& file = GetLogFile();
  if (file.fd >= 0)
    close(file.fd);
  file.fd = -1;
}

void WriteToDestinations(LogSeverity severity, const std::string& line) {
  const uint32_t dest = g_logging_destination.load(std::memory_order_relaxed);
  const bool to_stderr =
      (dest & (LOG_TO_SYSTEM_DEBUG_LOG | LOG_TO_STDERR)) != 0 || severity >= kAlwaysPrintErrorLevel;
  std::lock_guard<std::mutex> lock(LoggingLock());
  if (to_stderr)
    WriteAll(STDERR_FILENO, line);
  if ((dest & LOG_TO_FILE) && OpenLogFileLocked(nullptr)) {
    LogFile& file = GetLogFile();
    // O_APPEND makes each write() land whole at the end; the advisory lock
    // keeps writers of other processes that honour it out of a partial write.
    const bool lock_file = file.lock_log == LOCK_LOG_FILE;
    if (lock_file)
      flock(file.fd, LOCK_EX);
    WriteAll(file.fd, line);
    if (lock_file)
      flock(file.fd, LOCK_UN);
  }
}

// Installs the verbose settings of `--v` and `--vmodule` when either is on
// the command line. Returns the texts of rejected values.
std::vector<std::string> ReadVlogSwitches() {
  if (!base::CommandLine::InitializedForCurrentProcess())
    return {};
  const base::CommandLine& command_line = *base::CommandLine::ForCurrentProcess();
  if (!command_line.HasSwitch("v") && !command_line.HasSwitch("vmodule"))
    return {};
  auto info = std::make_unique<VlogInfo>(command_line.GetSwitchValueASCII("v"),
                                         command_line.GetSwitchValueASCII("vmodule"));
  if (info->max_vlog_level())
    SetMinLogLevel(-*info->max_vlog_level());
  std::vector<std::string> errors = info->errors();
  internal::SetVlogInfo(internal::KeepVlogInfo(std::move(info)));
  return errors;
}

}  // namespace

namespace internal {

struct LoggingState {
  int min_log_level;
  uint32_t logging_dest;
  bool process_id, thread_id, timestamp, tickcount;
  const char* prefix;
  LogMessageHandlerFunction handler;
  const VlogInfo* vlog_info;
  PathString log_file_path;
  LogLockingState lock_log;
};

std::shared_ptr<const LoggingState> CaptureLoggingState() {
  auto state = std::make_shared<LoggingState>();
  state->min_log_level = g_min_log_level.load();
  state->logging_dest = g_logging_destination.load();
  state->process_id = g_log_process_id.load();
  state->thread_id = g_log_thread_id.load();
  state->timestamp = g_log_timestamp.load();
  state->tickcount = g_log_tickcount.load();
  state->prefix = g_log_prefix.load();
  state->handler = g_log_message_handler.load();
  state->vlog_info = g_vlog_info.load();
  std::lock_guard<std::mutex> lock(LoggingLock());
  state->log_file_path = GetLogFile().path;
  state->lock_log = GetLogFile().lock_log;
  return state;
}

void RestoreLoggingState(const LoggingState& state) {
  g_min_log_level = state.min_log_level;
  g_logging_destination = state.logging_dest;
  SetLogItems(state.process_id, state.thread_id, state.timestamp, state.tickcount);
  g_log_prefix = state.prefix;
  g_log_message_handler = state.handler;
  g_vlog_info = state.vlog_info;
  std::lock_guard<std::mutex> lock(LoggingLock());
  // A file of the restored settings opens again, appending, with the next
  // message that goes to it.
  CloseLogFileLocked();
  GetLogFile().path = state.log_file_path;
  GetLogFile().lock_log = state.lock_log;
}

const VlogInfo* GetVlogInfo() {
  return g_vlog_info.load(std::memory_order_acquire);
}

const VlogInfo* KeepVlogInfo(std::unique_ptr<VlogInfo> info) {
  std::lock_guard<std::mutex> lock(KeptVlogInfosLock());
  KeptVlogInfos().push_back(std::move(info));
  return KeptVlogInfos().back().get();
}

void ReplaceVlogInfo(const VlogInfo* expected, const VlogInfo* desired) {
  g_vlog_info.compare_exchange_strong(expected, desired, std::memory_order_acq_rel);
}

void SetVlogInfo(const VlogInfo* info) {
  g_vlog_info.store(info, std::memory_order_release);
}

}  // namespace internal

bool InitLogging(const LoggingSettings& settings) {
  const std::vector<std::string> switch_errors = ReadVlogSwitches();
  g_logging_destination = settings.logging_dest;

  bool ok = true;
  std::string error;
  if (settings.logging_dest & LOG_TO_FILE) {
    std::lock_guard<std::mutex> lock(LoggingLock());
    CloseLogFileLocked();
    LogFile& file = GetLogFile();
    file.path = settings.log_file_path;
    file.lock_log = settings.lock_log;
    if (!file.path.empty() && settings.delete_old == DELETE_OLD_LOG_FILE) {
      unlink(file.path.c_str());
    }
    ok = OpenLogFileLocked(&error);
  }
  // Reported only now, so the messages reach the destinations just chosen.
  if (!ok)
    LOG(ERROR) << error;
  for (const std::string& switch_error : switch_errors)
    LOG(WARNING) << switch_error;
  return ok;
}

void SetMinLogLevel(int level) {
  g_min_log_level = std::min(LOGGING_FATAL, level);
}

int GetMinLogLevel() {
  return g_min_log_level.load(std::memory_order_relaxed);
}

int GetVlogVerbosity() {
  return std::max(-1, LOGGING_INFO - GetMinLogLevel());
}

bool ShouldCreateLogMessage(int severity) {
  if (severity < GetMinLogLevel())
    return false;
  return g_logging_destination.load(std::memory_order_relaxed) != LOG_NONE ||
         g_log_message_handler.load(std::memory_order_relaxed) != nullptr ||
         severity >= kAlwaysPrintErrorLevel;
}

int GetVlogLevelHelper(const char* file, size_t N) {
  DCHECK_GT(N, 0u);
  if (const VlogInfo* info = internal::GetVlogInfo()) {
    if (std::optional<int> level = info->GetVmoduleLevel(std::string_view(file, N - 1))) {
      return *level;
    }
  }
  return GetVlogVerbosity();
}

void SetLogItems(bool enable_process_id,
                 bool enable_thread_id,
                 bool enable_timestamp,
                 bool enable_tickcount) {
  g_log_process_id = enable_process_id;
  g_log_thread_id = enable_thread_id;
  g_log_timestamp = enable_timestamp;
  g_log_tickcount = enable_tickcount;
}

void SetLogPrefix(const char* prefix) {
  g_log_prefix = prefix;
}

void SetLogMessageHandler(LogMessageHandlerFunction handler) {
  g_log_message_handler = handler;
}

LogMessageHandlerFunction GetLogMessageHandler() {
  return g_log_message_handler.load();
}

void CloseLogFile() {
  std::lock_guard<std::mutex> lock(LoggingLock());
  CloseLogFileLocked();
}

PathString GetLogFileFullPath() {
  std::lock_guard<std::mutex> lock(LoggingLock());
  return GetLogFile().path;
}

SystemErrorCode GetLastSystemErrorCode() {
  return errno;
}

std::string SystemErrorCodeToString(SystemErrorCode error_code) {
  char buf[256];
  // GNU strerror_r: returns the text, which may or may not be in `buf`.
  const char* text = strerror_r(error_code, buf, sizeof(buf));
  char code[24];
  snprintf(code, sizeof(code), " (%d)", error_code);
  return std::string(text) + code;
}

void RawLog(int level, const char* message) {
  if (level >= GetMinLogLevel() && message) {
    const size_t len = strlen(message);
    WriteAll(STDERR_FILENO, std::string_view(message, len));
    if (len == 0 || message[len - 1] != '\n')
      WriteAll(STDERR_FILENO, "\n");
  }
  if (level == LOGGING_FATAL)
    std::abort();
}

LogMessage::LogMessage(const char* file, int line, LogSeverity severity)
    : severity_(severity), file_(file), line_(line) {
  WritePrefix();
}

LogMessage::~LogMessage() {
  Flush();
}

void LogMessage::WritePrefix() {
  char buf[128];
  stream_ << '[';
  if (const char* prefix = g_log_prefix.load(std::memory_order_relaxed))
    stream_ << prefix << ':';
  if (g_log_process_id.load(std::memory_order_relaxed))
    stream_ << getpid() << ':';
  if (g_log_thread_id.load(std::memory_order_relaxed))
    stream_ << gettid() << ':';
  if (g_log_timestamp.load(std::memory_order_relaxed)) {
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local = {};
    localtime_r(&now.tv_sec, &local);
    snprintf(buf, sizeof(buf), "%02d%02d/%02d%02d%02d.%06ld:", local.tm_mon + 1, local.tm_mday,
             local.tm_hour, local.tm_min, local.tm_sec, now.tv_nsec / 1000);
    stream_ << buf;
  }
  if (g_log_tickcount.load(std::memory_order_relaxed)) {
    timespec ticks = {};
    clock_gettime(CLOCK_MONOTONIC, &ticks);
    const uint64_t micros = static_cast<uint64_t>(ticks.tv_sec) * 1000000u +
                            static_cast<uint64_t>(ticks.tv_nsec) / 1000u;
    stream_ << micros << ':';
  }
  if (severity_ >= 0 && severity_ < LOGGING_NUM_SEVERITIES) {
    stream_ << kSeverityNames[severity_];
  } else if (severity_ < 0) {
    stream_ << "VERBOSE" << -severity_;
  } else {
    stream_ << "UNKNOWN";
  }
  std::string_view file(file_ ? file_ : "");
  const size_t slash = file.find_last_of("/\\");
  if (slash != std::string_view::npos)
    file.remove_prefix(slash + 1);
  stream_ << ':' << file << '(' << line_ << ")] ";
  message_start_ = static_cast<size_t>(stream_.tellp());
}

void LogMessage::Flush() {
  if (flushed_)
    return;
  flushed_ = true;
  if (severity_ == LOGGING_FATAL && !base::debug::BeingDebugged()) {
    // Where the process died, for the crash log; a debugger shows it anyway.
    std::string trace = base::debug::StackTrace().ToString();
    if (!trace.empty() && trace.back() == '\n')
      trace.pop_back();
    stream_ << '\n' << trace;
  }
  stream_ << '\n';
  const std::string line = stream_.str();

  const LogMessageHandlerFunction handler = g_log_message_handler.load();
  const bool swallowed = handler && handler(severity_, file_, line_, message_start_, line);
  if (!swallowed)
    WriteToDestinations(severity_, line);

  if (severity_ == LOGGING_FATAL) {
    if (base::debug::BeingDebugged())
      base::debug::BreakDebugger();
    std::abort();
  }
}

ErrnoLogMessage::ErrnoLogMessage(const char* file,
                                 int line,
                                 LogSeverity severity,
                                 SystemErrorCode err)
    : LogMessage(file, line, severity), err_(err) {}

ErrnoLogMessage::~ErrnoLogMessage() {
  stream() << ": " << SystemErrorCodeToString(err_);
  Flush();
}

}  // namespace logging
