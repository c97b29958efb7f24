// Copyright Orvo Studio authors.
#include "base/process/kill.h"

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>

#include "base/posix/eintr_wrapper.h"

namespace base {

namespace {

TerminationStatus GetTerminationStatusImpl(ProcessHandle handle, bool can_block, int* exit_code) {
  int status = 0;
  const pid_t result = HANDLE_EINTR(waitpid(handle, &status, can_block ? 0 : WNOHANG));
  if (result == -1) {
    if (exit_code) *exit_code = 0;
    return TERMINATION_STATUS_ABNORMAL_TERMINATION;
  }
  if (result == 0) {
    if (exit_code) *exit_code = 0;
    return TERMINATION_STATUS_STILL_RUNNING;
  }

  if (exit_code) *exit_code = status;  // Replaced below by the meaningful part.
  if (WIFSIGNALED(status)) {
    if (exit_code) *exit_code = WTERMSIG(status);
    switch (WTERMSIG(status)) {
      case SIGABRT:
      case SIGBUS:
      case SIGFPE:
      case SIGILL:
      case SIGSEGV:
      case SIGTRAP:
      case SIGSYS:
        return TERMINATION_STATUS_PROCESS_CRASHED;
      case SIGKILL:
        // The kernel's out-of-memory killer uses SIGKILL too; it cannot be
        // told apart here, so both count as killed.
      case SIGINT:
      case SIGTERM:
        return TERMINATION_STATUS_PROCESS_WAS_KILLED;
      default:
        return TERMINATION_STATUS_ABNORMAL_TERMINATION;
    }
  }
  if (WIFEXITED(status)) {
    if (exit_code) *exit_code = WEXITSTATUS(status);
    if (WEXITSTATUS(status) != 0) return TERMINATION_STATUS_ABNORMAL_TERMINATION;
    return TERMINATION_STATUS_NORMAL_TERMINATION;
  }
  return TERMINATION_STATUS_ABNORMAL_TERMINATION;
}

}  // namespace

TerminationStatus GetTerminationStatus(ProcessHandle handle, int* exit_code) {
  return GetTerminationStatusImpl(handle, /*can_block=*/false, exit_code);
}

TerminationStatus GetKnownDeadTerminationStatus(ProcessHandle handle, int* exit_code) {
  return GetTerminationStatusImpl(handle, /*can_block=*/true, exit_code);
}

bool KillProcessGroup(ProcessHandle process_group_id) {
  if (process_group_id <= 1) {
    // 0 and 1 would mean "our own group" and "everyone": never a real target.
    errno = EINVAL;
    return false;
  }
  return kill(-process_group_id, SIGKILL) == 0;
}

}  // namespace base
