// Copyright Orvo Studio authors.
#include "streamcore/log_rotation.h"

#include <string>
#include <utility>
#include <vector>

#include "absl/strings/str_format.h"
#include "base/at_exit.h"
#include "base/command_line.h"
#include "base/files/file.h"
#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/metrics/histogram_functions.h"
#include "base/time/time.h"
#include "streamcore/file_name_time.h"
#include "streamcore/platform.h"
#include "streamcore/streamcore_switches.h"

namespace streamcore {

namespace {

constexpr char kVerbosity[] = "v";
constexpr char kApplicationPrefix[] = "OrvoStudio";
constexpr char kBrowserPrefix[] = "Browser";

// Set once the exit rotation is registered: a second registration would
// shift every series twice at exit and lose a run's log.
bool g_exit_rotation_registered = false;

base::FilePath SeriesFile(const char* prefix, int number) {
  return Platform::GetDataPath().Append(absl::StrFormat("%s_%d.log", prefix, number));
}

// Moves file 0 of the series `prefix` to the crash-log name made from its
// modification time; answers the file error of the move.
base::File::Error MoveToCrashLog(const char* prefix) {
  const base::FilePath current = SeriesFile(prefix, 0);
  base::File::Info info;
  const std::string name =
      base::GetFileInfo(current, &info)
          ? absl::StrFormat("%s_CrashLog_%s.log", prefix, FileNameTimeFormat(info.last_modified))
          : absl::StrFormat("%s_CrashLog_UnknownTime.log", prefix);
  base::File::Error error = base::File::FILE_OK;
  if (!base::ReplaceFile(current, Platform::GetDataPath().Append(name), &error) &&
      error == base::File::FILE_OK) {
    error = base::File::FILE_ERROR_FAILED;
  }
  return error;
}

void RotateFile(const base::FilePath& from, const base::FilePath& to) {
  VLOG(4) << "Log rotate: " << from.value() << " to " << to.value();
  base::File::Info target_info;
  if (base::GetFileInfo(to, &target_info) && !target_info.is_directory) {
    base::UmaHistogramCustomCounts("Orvo.Logging.FileSizeKB",
                                   static_cast<int>(target_info.size / 1024), 1000, 500000, 50);
  }
  if (!base::PathExists(from))
    return;
  base::File::Error error = base::File::FILE_OK;
  if (!base::ReplaceFile(from, to, &error)) {
    LOG(WARNING) << "Unable to rotate log file! (" << base::File::ErrorToString(error) << ")";
  }
}

void WriteLogMessage(logging::LogSeverity severity, const std::string& text) {
  if (logging::ShouldCreateLogMessage(severity))
    logging::LogMessage(__FILE__, __LINE__, severity).stream() << text;
}

}  // namespace

LogRotation::LogRotation() {
  base::CommandLine* command_line = base::CommandLine::ForCurrentProcess();
  if (!command_line->HasSwitch(kVerbosity))
    command_line->AppendSwitchASCII(kVerbosity, "2");
}

LogRotation::~LogRotation() = default;

void LogRotation::Initialize(int count) {
  const base::FilePath data_path = Platform::GetDataPath();
  if (!base::DirectoryExists(data_path)) {
    LOG(ERROR) << "Data path is unavailable for file logging: " << data_path.value()
               << ". Disabling file logging. Settings and session information may not persist!";
    base::CommandLine::ForCurrentProcess()->AppendSwitch(switches::kDisableFileLogging);
  }
  InitLoggingImpl(count);
}

// static
bool LogRotation::FileLoggingEnabled() {
  return !base::CommandLine::ForCurrentProcess()->HasSwitch(switches::kDisableFileLogging);
}

// static
bool LogRotation::ConsoleLoggingEnabled() {
  return base::CommandLine::ForCurrentProcess()->HasSwitch(switches::kEnableLogging);
}

// static
void LogRotation::CreateBrowserCrashLog() {
  // The restart goes ahead whether or not the old log could be kept.
  (void)MoveToCrashLog(kBrowserPrefix);
}

// static
void LogRotation::ResetForTesting() {
  g_exit_rotation_registered = false;
}

void LogRotation::InitLoggingImpl(int count) {
  logging::LoggingSettings settings;
  settings.logging_dest = logging::LOG_TO_SYSTEM_DEBUG_LOG;
  settings.delete_old = logging::APPEND_TO_OLD_LOG_FILE;
  // Messages about the files themselves wait until logging runs.
  std::vector<std::pair<logging::LogSeverity, std::string>> pending;

  if (count != 0 && FileLoggingEnabled()) {
    settings.logging_dest |= logging::LOG_TO_FILE;
    bool rotate_at_exit = true;
    if (base::PathExists(SeriesFile(kApplicationPrefix, 0))) {
      // The previous run never reached its exit rotation: keep its logs under
      // crash-log names so this run starts afresh without losing them.
      (void)MoveToCrashLog(kBrowserPrefix);
      const base::File::Error error = MoveToCrashLog(kApplicationPrefix);
      if (error != base::File::FILE_OK) {
        pending.emplace_back(logging::LOGGING_WARNING,
                             absl::StrFormat("Move crash log failed: %s",
                                             base::File::ErrorToString(error)));
        // Rotating this file at exit would bury the crashed run's log among
        // the numbered ones; the next start tries the move again.
        rotate_at_exit = false;
      }
    } else if (base::PathExists(SeriesFile(kBrowserPrefix, 0))) {
      RotateFile(SeriesFile(kBrowserPrefix, 0), SeriesFile(kBrowserPrefix, 1));
    }
    settings.log_file_path = SeriesFile(kApplicationPrefix, 0).value();
    if (rotate_at_exit && !g_exit_rotation_registered) {
      base::AtExitManager::RegisterTask(base::BindOnce(&LogRotation::RotateLogs, count));
      g_exit_rotation_registered = true;
    }
  }
  if (ConsoleLoggingEnabled())
    settings.logging_dest |= logging::LOG_TO_STDERR;

  // A file that cannot be opened is reported on standard error by the back
  // end; the run goes on with the other destinations rather than not at all.
  logging::InitLogging(settings);
  logging::SetLogItems(/*enable_process_id=*/false, /*enable_thread_id=*/true,
                       /*enable_timestamp=*/true, /*enable_tickcount=*/false);
  LOG(INFO) << "Logging Initialized: " << base::Time::Now();
  for (const auto& [severity, text] : pending)
    WriteLogMessage(severity, text);
}

// static
void LogRotation::RotateLogs(int count) {
  if (!FileLoggingEnabled())
    return;
  LOG(INFO) << "Rotating logs.";
  const base::TimeTicks start = base::TimeTicks::Now();

  for (int n = count; n >= 1; --n)
    RotateFile(SeriesFile(kBrowserPrefix, n - 1), SeriesFile(kBrowserPrefix, n));
  // File 0 is still open for this very log; it moves last.
  for (int n = count; n >= 2; --n)
    RotateFile(SeriesFile(kApplicationPrefix, n - 1), SeriesFile(kApplicationPrefix, n));

  LOG(INFO) << "Log rotation near complete. Elapsed Time: "
            << (base::TimeTicks::Now() - start).InMillisecondsF() << "ms";

  logging::LoggingSettings settings;
  settings.logging_dest = logging::LOG_TO_SYSTEM_DEBUG_LOG;
  if (ConsoleLoggingEnabled())
    settings.logging_dest |= logging::LOG_TO_STDERR;
  logging::InitLogging(settings);
  logging::CloseLogFile();

  RotateFile(SeriesFile(kApplicationPrefix, 0), SeriesFile(kApplicationPrefix, 1));
  LOG(INFO) << "Log rotation complete. Elapsed Time: "
            << (base::TimeTicks::Now() - start).InMillisecondsF() << "ms";
}

}  // namespace streamcore
