// Copyright Orvo Studio authors.
#ifndef STREAMCORE_LOG_ROTATION_H_
#define STREAMCORE_LOG_ROTATION_H_

// Sets up the application's logging when no --log-file is named. Each run
// appends to "OrvoStudio_0.log" in the data directory. A clean exit shifts
// the numbered series of the application ("OrvoStudio_N.log") and of the
// browser service ("Browser_N.log") by one, keeping `count` files, 1 the
// newest. A run that ended without its exit rotation (crash, kill) leaves
// its file 0 behind; the next start renames it, and the browser's, to
// "<prefix>_CrashLog_<modification time>.log", which is never rotated or
// deleted here.
//
// Guarantees: with --disable-file-logging (or a missing data directory,
// which turns that switch on for the process) no file is created, moved or
// rotated. At most one exit rotation is registered per process. When the
// crashed run's log cannot be moved aside, this run appends to it and skips
// its exit rotation, so the next start tries again and nothing is lost.
//
// Threading: main thread only. Initialize() runs in early start-up before
// other threads exist; the exit rotation runs from the at-exit handlers
// after every thread has stopped. The browser service writes its file 0 in
// its own process; nothing here coordinates with it beyond the fixed names.
// Ownership: the object holds nothing; the state is process-wide.

namespace streamcore {

class LogRotation {
 public:
  // Makes verbose messages up to level 2 the default: appends --v=2 to the
  // process's command line unless it has --v.
  LogRotation();
  LogRotation(const LogRotation&) = delete;
  LogRotation& operator=(const LogRotation&) = delete;
  ~LogRotation();

  // Checks the data directory (file logging is switched off for the process
  // when it is missing) and configures logging for `count` rotated files;
  // 0 means no file.
  void Initialize(int count);

  // Configures the logging back end; on a start with file logging, turns a
  // crashed run's logs into crash logs and registers RotateLogs(count) with
  // the at-exit handlers (once per process).
  void InitLoggingImpl(int count);

  // The exit rotation: shifts both series by one, keeping `count` files.
  static void RotateLogs(int count);

  // Moves the browser service's current log to its crash-log name; for the
  // host that restarts a browser service that went down.
  static void CreateBrowserCrashLog();

  // True unless --disable-file-logging.
  static bool FileLoggingEnabled();
  // True with --enable-logging.
  static bool ConsoleLoggingEnabled();

  // Forgets that an exit rotation was registered, so a test can register one
  // again under its own at-exit manager.
  static void ResetForTesting();
};

}  // namespace streamcore

#endif  // STREAMCORE_LOG_ROTATION_H_
