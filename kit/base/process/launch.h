// Copyright Orvo Studio authors.
#ifndef BASE_PROCESS_LAUNCH_H_
#define BASE_PROCESS_LAUNCH_H_

// Starting child processes: fork and exec of an argument vector, never
// through a shell, so no argument is ever interpreted as shell syntax.
//
// Guarantees: the child gets exactly `argv`; a program name without a '/'
// is looked up in $PATH. It inherits only standard output and error, the
// descriptors of `fds_to_remap` and nothing else (every other descriptor is
// closed on exec), and standard input is /dev/null unless remapped. Signal
// handlers and the signal mask are reset to their defaults. A program that
// cannot be started (missing, not executable, a bad working directory)
// gives an invalid Process, not a child that exits with 127.
//
// Threading: any thread. The child runs only async-signal-safe code
// between fork and exec, so launching from a threaded process is safe.
//
//   base::LaunchOptions options;
//   options.environment["PULSE_SERVER"] = socket_path;
//   base::Process child = base::LaunchProcess(command_line, options);
//   if (!child.IsValid()) ...

#include <string>
#include <utility>
#include <vector>

#include "base/command_line.h"
#include "base/environment.h"
#include "base/files/file_path.h"
#include "base/process/process.h"

namespace base {

// Pairs (descriptor in the parent, descriptor number in the child).
using FileHandleMappingVector = std::vector<std::pair<int, int>>;

struct LaunchOptions {
  LaunchOptions();
  LaunchOptions(const LaunchOptions&);
  LaunchOptions& operator=(const LaunchOptions&);
  ~LaunchOptions();

  // Wait for the child to end before returning.
  bool wait = false;

  // Variables to set in the child (an empty value unsets one), on top of
  // ours, or on top of nothing with `clear_environment`.
  EnvironmentMap environment;
  bool clear_environment = false;

  // Descriptors the child receives, each at the number given. A parent
  // descriptor may appear more than once; a child number only once.
  FileHandleMappingVector fds_to_remap;

  // The child's working directory; ours when empty.
  FilePath current_directory;

  // Make the child the leader of a new process group (see KillProcessGroup).
  bool new_process_group = false;

  // Have the kernel send SIGKILL to the child when this thread's process ends.
  bool kill_on_parent_death = false;
};

Process LaunchProcess(const CommandLine& cmdline, const LaunchOptions& options);
Process LaunchProcess(const std::vector<std::string>& argv, const LaunchOptions& options);

// Runs the program to its end and collects what it writes to standard
// output (and to standard error with the *AndError form, interleaved).
// True when it started and exited with status 0.
bool GetAppOutput(const CommandLine& cl, std::string* output);
bool GetAppOutput(const std::vector<std::string>& argv, std::string* output);
bool GetAppOutputAndError(const CommandLine& cl, std::string* output);
bool GetAppOutputAndError(const std::vector<std::string>& argv, std::string* output);
// True when it started and ended (whatever its status); `exit_code` as in
// Process::WaitForExit.
bool GetAppOutputWithExitCode(const CommandLine& cl, std::string* output, int* exit_code);

}  // namespace base

#endif  // BASE_PROCESS_LAUNCH_H_
