// Copyright Orvo Studio authors.
#ifndef BASE_LOGGING_H_
#define BASE_LOGGING_H_

// The process log: severities INFO, WARNING, ERROR and FATAL plus numbered
// verbose levels chosen per source file with `--v` and `--vmodule`.
//
//   LOG(INFO) << "Found " << n << " cameras";
//   LOG_IF(WARNING, dropped > 0) << "Dropped " << dropped << " frames";
//   PLOG(ERROR) << "open " << path;      // appends ": <strerror> (<errno>)"
//   VLOG(2) << "Status changed";          // only when verbose level >= 2 here
//   DLOG(INFO) << "...";                  // only in builds with DCHECK_IS_ON()
//
// Each message becomes one line:
//   [pid:tid:MMDD/HHMMSS.uuuuuu:tickcount:SEVERITY:file.cc(line)] text
// with the four leading items chosen by SetLogItems() (default: process id,
// thread id and time stamp on, tick count off). Verbose messages show as
// VERBOSE1, VERBOSE2, ...
//
// Destinations come from InitLogging(): a file (opened once, appended to, each
// line written with one write() so lines of several threads and processes
// never interleave), the system debug log, which is standard error here, and
// standard error. ERROR and FATAL messages always reach standard error, even
// when only a file was chosen, so that failures are seen.
//
// A FATAL message is written, with a stack trace, to every destination,
// flushed, and then the process aborts. Failed CHECKs are FATAL messages
// "Check failed: <condition>. <text>".
//
// Threading: everything here may be called from any thread; writing holds one
// process-wide lock. Settings are meant to be made at start-up, before other
// threads log, but changing them later is safe.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "base/check.h"
#include "base/check_op.h"

namespace logging {

using LogSeverity = int;
inline constexpr LogSeverity LOGGING_VERBOSE = -1;  // -n is verbose level n.
inline constexpr LogSeverity LOGGING_INFO = 0;
inline constexpr LogSeverity LOGGING_WARNING = 1;
inline constexpr LogSeverity LOGGING_ERROR = 2;
inline constexpr LogSeverity LOGGING_FATAL = 3;
inline constexpr LogSeverity LOGGING_NUM_SEVERITIES = 4;
#if DCHECK_IS_ON()
inline constexpr LogSeverity LOGGING_DFATAL = LOGGING_FATAL;
#else
inline constexpr LogSeverity LOGGING_DFATAL = LOGGING_ERROR;
#endif

// Where messages go; a bit set.
enum LoggingDestination : uint32_t {
  LOG_NONE = 0,
  LOG_TO_FILE = 1 << 0,
  // The platform's debug log. On Linux there is none to speak of, so this is
  // standard error too (written once when both are chosen).
  LOG_TO_SYSTEM_DEBUG_LOG = 1 << 1,
  LOG_TO_STDERR = 1 << 2,
  LOG_TO_ALL = LOG_TO_FILE | LOG_TO_SYSTEM_DEBUG_LOG | LOG_TO_STDERR,
  LOG_DEFAULT = LOG_TO_SYSTEM_DEBUG_LOG | LOG_TO_STDERR,
};

// LOCK_LOG_FILE also takes an advisory lock (flock) around each write, for
// several processes writing one file.
enum LogLockingState { LOCK_LOG_FILE, DONT_LOCK_LOG_FILE };

enum OldFileDeletionState { DELETE_OLD_LOG_FILE, APPEND_TO_OLD_LOG_FILE };

using PathChar = char;
using PathString = std::string;

struct LoggingSettings {
  uint32_t logging_dest = LOG_DEFAULT;
  // The three below matter only with LOG_TO_FILE.
  PathString log_file_path;
  LogLockingState lock_log = LOCK_LOG_FILE;
  OldFileDeletionState delete_old = APPEND_TO_OLD_LOG_FILE;
};

// Sets the destinations, closes a file opened before and opens the new one,
// and re-reads `--v` and `--vmodule` from the current process's command line
// (when it exists), replacing earlier verbose settings; invalid values of
// either switch are reported as warnings and ignored. Returns false when the
// log file cannot be opened (the reason is written to standard error) or
// LOG_TO_FILE comes without a path; the other settings still apply.
bool InitLogging(const LoggingSettings& settings);

// Messages below `level` are dropped; SetMinLogLevel(-2) is what `--v=2`
// does. Verbose messages are decided by VLOG_IS_ON alone.
void SetMinLogLevel(int level);
int GetMinLogLevel();

// The verbose level of files no --vmodule pattern names: -GetMinLogLevel(),
// at least -1.
int GetVlogVerbosity();

// Whether a message of `severity` would go anywhere.
bool ShouldCreateLogMessage(int severity);

// The verbose level that applies to the source file `file` (whose length
// with its terminating NUL is N).
int GetVlogLevelHelper(const char* file, size_t N);
template <size_t N>
int GetVlogLevel(const char (&file)[N]) {
  return GetVlogLevelHelper(file, N);
}

void SetLogItems(bool enable_process_id,
                 bool enable_thread_id,
                 bool enable_timestamp,
                 bool enable_tickcount);

// A text written first inside the brackets of every line, e.g. a process
// type; null for none. Must be a constant that outlives logging.
void SetLogPrefix(const char* prefix);

// Sees every message before it is written: the severity, the origin, the
// offset of the text after the prefix in `str`, and the whole line including
// its newline. Returning true swallows the message (a FATAL one still ends
// the process). May run on any thread, under no lock; it may log itself.
using LogMessageHandlerFunction = bool (*)(int severity,
                                           const char* file,
                                           int line,
                                           size_t message_start,
                                           const std::string& str);
void SetLogMessageHandler(LogMessageHandlerFunction handler);
LogMessageHandlerFunction GetLogMessageHandler();

// Closes the log file. If LOG_TO_FILE is still chosen, the next message
// opens it again.
void CloseLogFile();

// The path of the log file set by InitLogging, empty without one.
PathString GetLogFileFullPath();

using SystemErrorCode = int;
SystemErrorCode GetLastSystemErrorCode();
// "No such file or directory (2)".
std::string SystemErrorCodeToString(SystemErrorCode error_code);

// Writes `message` and a newline straight to standard error, with no
// allocation and no lock, for places where the logging machinery cannot run
// (signal handlers, a child after fork). FATAL aborts afterwards.
void RawLog(int level, const char* message);

// One message in the making; its destructor writes it.
class LogMessage {
 public:
  LogMessage(const char* file, int line, LogSeverity severity);
  LogMessage(const LogMessage&) = delete;
  LogMessage& operator=(const LogMessage&) = delete;
  virtual ~LogMessage();

  std::ostream& stream() { return stream_; }
  LogSeverity severity() const { return severity_; }

 protected:
  void Flush();

 private:
  void WritePrefix();

  const LogSeverity severity_;
  std::ostringstream stream_;
  size_t message_start_ = 0;  // Offset of the text after the prefix.
  const char* const file_;
  const int line_;
  bool flushed_ = false;
};

// PLOG's message: appends ": <error text>" of `err` on destruction.
class ErrnoLogMessage : public LogMessage {
 public:
  ErrnoLogMessage(const char* file, int line, LogSeverity severity, SystemErrorCode err);
  ~ErrnoLogMessage() override;

 private:
  const SystemErrorCode err_;
};

// Lets the logging macros be expressions: `&` binds looser than `<<` and
// tighter than `?:`.
class LogMessageVoidify {
 public:
  void operator&(std::ostream&) {}
};

namespace internal {
// Everything InitLogging and the setters above change, captured so a test
// scope can put it back (see base/test/scoped_logging_settings.h).
struct LoggingState;
std::shared_ptr<const LoggingState> CaptureLoggingState();
void RestoreLoggingState(const LoggingState& state);
}  // namespace internal

}  // namespace logging

#define LAZY_STREAM(stream, condition) \
  !(condition) ? (void)0 : ::logging::LogMessageVoidify() & (stream)

#define LOG_IS_ON(severity) (::logging::ShouldCreateLogMessage(::logging::LOGGING_##severity))
#define VLOG_IS_ON(verboselevel) ((verboselevel) <= ::logging::GetVlogLevel(__FILE__))

#define LOG_STREAM(severity) \
  ::logging::LogMessage(__FILE__, __LINE__, ::logging::LOGGING_##severity).stream()
#define VLOG_STREAM(verbose_level) \
  ::logging::LogMessage(__FILE__, __LINE__, -(verbose_level)).stream()
#define PLOG_STREAM(severity)                                                   \
  ::logging::ErrnoLogMessage(__FILE__, __LINE__, ::logging::LOGGING_##severity, \
                             ::logging::GetLastSystemErrorCode())               \
      .stream()
#define VPLOG_STREAM(verbose_level)                                \
  ::logging::ErrnoLogMessage(__FILE__, __LINE__, -(verbose_level), \
                             ::logging::GetLastSystemErrorCode())  \
      .stream()

#define LOG(severity) LAZY_STREAM(LOG_STREAM(severity), LOG_IS_ON(severity))
#define LOG_IF(severity, condition) \
  LAZY_STREAM(LOG_STREAM(severity), LOG_IS_ON(severity) && (condition))
#define PLOG(severity) LAZY_STREAM(PLOG_STREAM(severity), LOG_IS_ON(severity))
#define PLOG_IF(severity, condition) \
  LAZY_STREAM(PLOG_STREAM(severity), LOG_IS_ON(severity) && (condition))
#define VLOG(verbose_level) LAZY_STREAM(VLOG_STREAM(verbose_level), VLOG_IS_ON(verbose_level))
#define VLOG_IF(verbose_level, condition) \
  LAZY_STREAM(VLOG_STREAM(verbose_level), VLOG_IS_ON(verbose_level) && (condition))
#define VPLOG(verbose_level) LAZY_STREAM(VPLOG_STREAM(verbose_level), VLOG_IS_ON(verbose_level))
#define LOG_ASSERT(condition) LOG_IF(FATAL, !(condition)) << "Assert failed: " #condition ". "

#define RAW_LOG(level, message) ::logging::RawLog(::logging::LOGGING_##level, message)

// Debug-only forms: compiled and type-checked everywhere, run only with
// DCHECK_IS_ON().
#define DLOG_IS_ON(severity) (DCHECK_IS_ON() && LOG_IS_ON(severity))
#define DLOG(severity) LAZY_STREAM(LOG_STREAM(severity), DLOG_IS_ON(severity))
#define DLOG_IF(severity, condition) \
  LAZY_STREAM(LOG_STREAM(severity), DLOG_IS_ON(severity) && (condition))
#define DPLOG(severity) LAZY_STREAM(PLOG_STREAM(severity), DLOG_IS_ON(severity))
#define DPLOG_IF(severity, condition) \
  LAZY_STREAM(PLOG_STREAM(severity), DLOG_IS_ON(severity) && (condition))
#define DVLOG(verbose_level) \
  LAZY_STREAM(VLOG_STREAM(verbose_level), DCHECK_IS_ON() && VLOG_IS_ON(verbose_level))
#define DVLOG_IF(verbose_level, condition) \
  LAZY_STREAM(VLOG_STREAM(verbose_level),  \
              DCHECK_IS_ON() && VLOG_IS_ON(verbose_level) && (condition))

#define NOTIMPLEMENTED() LOG(ERROR) << "Not implemented reached in " << __PRETTY_FUNCTION__

#include "base/scoped_vmodule_switches.h"  // IWYU pragma: export

#endif  // BASE_LOGGING_H_
