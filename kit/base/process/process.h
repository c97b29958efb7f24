// Copyright Orvo Studio authors.
#ifndef BASE_PROCESS_PROCESS_H_
#define BASE_PROCESS_PROCESS_H_

// A reference to a process: ours (Current()), one we launched, or one found
// by id (Open()). Lets the owner signal it and wait for its exit.
//
// Guarantees: where the kernel supports it (Linux 5.3+), a Process holds a
// pidfd, so signals and waits reach exactly the process it was made for,
// never a later process that reused its id. Waiting for one of our children
// reaps it; its exit code is kept, so waiting again answers the same. The
// exit code is the child's exit status, or -1 when a signal ended it (then
// GetTerminationStatus in kill.h tells which). Destroying a Process neither
// kills nor waits for the process.
//
// Threading: a value, move-only; use one object from one thread at a time.
// Ownership: owns its pidfd.

#include <optional>

#include "base/files/scoped_file.h"
#include "base/process/process_handle.h"
#include "base/time/time.h"

namespace base {

class Process {
 public:
  explicit Process(ProcessHandle handle = kNullProcessHandle);
  Process(Process&& other);
  Process& operator=(Process&& other);
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();

  static Process Current();
  // A reference to the process with id `pid` (not checked to exist).
  static Process Open(ProcessId pid);
  static Process OpenWithExtraPrivileges(ProcessId pid) { return Open(pid); }
  // Background priorities are not offered here.
  static bool CanBackgroundProcesses() { return false; }

  // Ends this process at once with `exit_code`, without running at-exit
  // callbacks, destructors or buffered-output flushes.
  [[noreturn]] static void TerminateCurrentProcessImmediately(int exit_code);

  bool IsValid() const { return process_ != kNullProcessHandle; }
  ProcessHandle Handle() const { return process_; }
  Process Duplicate() const;
  // Only for a valid Process (checked).
  ProcessId Pid() const;
  bool is_current() const;

  // Forgets the process (it keeps running).
  void Close();

  // Asks the process to end (SIGTERM; `exit_code` has no meaning on POSIX).
  // With `wait`, waits up to a minute for it to end, then kills it (SIGKILL)
  // and reaps it. False when the signal could not be sent (for instance the
  // process has already been reaped). Terminating ourselves is a bug.
  bool Terminate(int exit_code, bool wait) const;

  // Waits for the process to end; false when it cannot be waited for.
  bool WaitForExit(int* exit_code) const;
  // As above, but gives up after `timeout` and returns false.
  bool WaitForExitWithTimeout(TimeDelta timeout, int* exit_code) const;

  // Hooks of the kit that have nothing to do on POSIX.
  void Exited(int /*exit_code*/) const {}
  bool IsProcessBackgrounded() const { return false; }
  bool SetProcessBackgrounded(bool /*value*/) { return false; }

 private:
  Process(ProcessHandle handle, ScopedFD pidfd);
  // Sends `signal` through the pidfd when there is one.
  bool SendSignal(int signal) const;

  ProcessHandle process_;
  ScopedFD pidfd_;
  // Set once the exit has been observed (and, for a child, reaped): the pid
  // may belong to someone else from then on.
  mutable std::optional<int> exit_code_;
};

}  // namespace base

#endif  // BASE_PROCESS_PROCESS_H_
