// Copyright Orvo Studio authors.
#ifndef STREAMCORE_LOG_ROTATION_H_
#define STREAMCORE_LOG_ROTATION_H_

// Sets up the application's logging when no --log-file is named: the log of
// each run goes to "OrvoStudio_0.log" in the data directory.
//
// Least form: the current file only. Turning the file of a crashed run into a
// crash log and shifting the numbered series at exit come with the log
// rotation itself; until then each run appends to "OrvoStudio_0.log".
//
// Threading: main thread, during early start-up, before other threads log.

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

  // True unless --disable-file-logging.
  static bool FileLoggingEnabled();
  // True with --enable-logging.
  static bool ConsoleLoggingEnabled();

 private:
  void InitLoggingImpl(int count);
};

}  // namespace streamcore

#endif  // STREAMCORE_LOG_ROTATION_H_
