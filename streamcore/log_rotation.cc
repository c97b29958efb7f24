// Copyright Orvo Studio authors.
#include "streamcore/log_rotation.h"

#include "base/command_line.h"
#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/logging.h"
#include "base/time/time.h"
#include "streamcore/platform.h"
#include "streamcore/streamcore_switches.h"

namespace streamcore {

namespace {

constexpr char kVerbosity[] = "v";
constexpr char kCurrentLogFile[] = "OrvoStudio_0.log";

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

void LogRotation::InitLoggingImpl(int count) {
  logging::LoggingSettings settings;
  settings.logging_dest = logging::LOG_TO_SYSTEM_DEBUG_LOG;
  settings.delete_old = logging::APPEND_TO_OLD_LOG_FILE;
  if (count != 0 && FileLoggingEnabled()) {
    settings.logging_dest |= logging::LOG_TO_FILE;
    settings.log_file_path = Platform::GetDataPath().Append(kCurrentLogFile).value();
  }
  if (ConsoleLoggingEnabled())
    settings.logging_dest |= logging::LOG_TO_STDERR;
  logging::InitLogging(settings);
  logging::SetLogItems(/*enable_process_id=*/false, /*enable_thread_id=*/true,
                       /*enable_timestamp=*/true, /*enable_tickcount=*/false);
  LOG(INFO) << "Logging Initialized: " << base::Time::Now();
}

}  // namespace streamcore
