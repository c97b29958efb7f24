// Copyright Orvo Studio authors.
#ifndef BASE_PROCESS_KILL_H_
#define BASE_PROCESS_KILL_H_

// How a child process ended, and ending groups of processes. Processes are
// only ever addressed by the id or handle their launcher kept, never by name.

#include "base/process/process_handle.h"

namespace base {

enum TerminationStatus {
  TERMINATION_STATUS_NORMAL_TERMINATION,    // Exit status 0.
  TERMINATION_STATUS_ABNORMAL_TERMINATION,  // Non-zero exit status, or unknown.
  TERMINATION_STATUS_PROCESS_WAS_KILLED,    // SIGINT, SIGKILL or SIGTERM.
  TERMINATION_STATUS_PROCESS_CRASHED,       // A crash signal (SIGSEGV, SIGABRT, ...).
  TERMINATION_STATUS_STILL_RUNNING,
  TERMINATION_STATUS_LAUNCH_FAILED,
  TERMINATION_STATUS_OOM,
  TERMINATION_STATUS_MAX_ENUM
};

// Without waiting: how the child `handle` ended, or STILL_RUNNING. A child
// that has ended is reaped by this call. `exit_code` (may be null) receives
// the exit status, or the signal number for a death by signal; 0 when the
// status could not be read (then the result is ABNORMAL_TERMINATION).
TerminationStatus GetTerminationStatus(ProcessHandle handle, int* exit_code);

// As above for a child known to have ended or to be ending: waits for it.
TerminationStatus GetKnownDeadTerminationStatus(ProcessHandle handle, int* exit_code);

// Sends SIGKILL to the process group `process_group_id`.
bool KillProcessGroup(ProcessHandle process_group_id);

}  // namespace base

#endif  // BASE_PROCESS_KILL_H_
