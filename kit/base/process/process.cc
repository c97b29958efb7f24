// Copyright Orvo Studio authors.
#include "base/process/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

#include "base/check.h"
#include "base/posix/eintr_wrapper.h"

namespace base {

namespace {

// Called directly: glibc wrappers for these arrived late and are not
// everywhere; the system calls themselves exist since Linux 5.1/5.3.
int PidfdOpen(pid_t pid) {
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

int PidfdSendSignal(int pidfd, int signal) {
  return static_cast<int>(syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0));
}

// -1 for death by signal, as the header says.
int ExitCodeFromStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return -1;
}

constexpr TimeDelta kTerminateWait = Seconds(60);

}  // namespace

Process::Process(ProcessHandle handle) : process_(handle) {
  if (process_ != kNullProcessHandle && process_ != GetCurrentProcId()) {
    // Fails for a process that has gone already; we then fall back on the pid.
    pidfd_.reset(PidfdOpen(process_));
  }
}

Process::Process(ProcessHandle handle, ScopedFD pidfd)
    : process_(handle), pidfd_(std::move(pidfd)) {}

Process::Process(Process&& other)
    : process_(std::exchange(other.process_, kNullProcessHandle)),
      pidfd_(std::move(other.pidfd_)),
      exit_code_(std::exchange(other.exit_code_, std::nullopt)) {}

Process& Process::operator=(Process&& other) {
  process_ = std::exchange(other.process_, kNullProcessHandle);
  pidfd_ = std::move(other.pidfd_);
  exit_code_ = std::exchange(other.exit_code_, std::nullopt);
  return *this;
}

Process::~Process() = default;

// static
Process Process::Current() {
  return Process(GetCurrentProcessHandle(), ScopedFD());
}

// static
Process Process::Open(ProcessId pid) {
  if (pid == GetCurrentProcId()) return Current();
  return Process(pid);
}

// static
void Process::TerminateCurrentProcessImmediately(int exit_code) {
  _exit(exit_code);
}

Process Process::Duplicate() const {
  if (!IsValid()) return Process();
  ScopedFD pidfd;
  if (pidfd_.is_valid()) pidfd.reset(fcntl(pidfd_.get(), F_DUPFD_CLOEXEC, 0));
  Process duplicate(process_, std::move(pidfd));
  duplicate.exit_code_ = exit_code_;
  return duplicate;
}

ProcessId Process::Pid() const {
  CHECK(IsValid()) << "Pid() of an invalid Process";
  return GetProcId(process_);
}

bool Process::is_current() const {
  return process_ == GetCurrentProcessHandle();
}

void Process::Close() {
  process_ = kNullProcessHandle;
  pidfd_.reset();
  exit_code_.reset();
}

bool Process::SendSignal(int signal) const {
  if (exit_code_) {
    // Already reaped: the pid may be someone else's now.
    errno = ESRCH;
    return false;
  }
  if (pidfd_.is_valid()) return PidfdSendSignal(pidfd_.get(), signal) == 0;
  return kill(process_, signal) == 0;
}

bool Process::Terminate(int /*exit_code*/, bool wait) const {
  CHECK(IsValid()) << "Terminate() of an invalid Process";
  CHECK(!is_current()) << "Terminate() of the current process";
  const bool result = SendSignal(SIGTERM);
  if (result && wait) {
    if (!WaitForExitWithTimeout(kTerminateWait, nullptr)) {
      SendSignal(SIGKILL);
      WaitForExit(nullptr);
    }
  }
  return result;
}

bool Process::WaitForExit(int* exit_code) const {
  return WaitForExitWithTimeout(TimeDelta::Max(), exit_code);
}

bool Process::WaitForExitWithTimeout(TimeDelta timeout, int* exit_code) const {
  if (!IsValid() || is_current()) return false;
  if (exit_code_) {
    if (exit_code) *exit_code = *exit_code_;
    return true;
  }

  using Clock = std::chrono::steady_clock;
  const bool forever = timeout.is_max();
  const Clock::time_point deadline =
      forever ? Clock::time_point::max()
              : Clock::now() + std::chrono::microseconds(std::max<int64_t>(timeout.InMicroseconds(), 0));
  auto remaining_ms = [&]() -> int {
    if (forever) return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<int64_t>(left, 0, 1 << 30));
  };

  int status = 0;
  if (pidfd_.is_valid()) {
    // The pidfd becomes readable when the process ends, child or not.
    while (true) {
      pollfd pfd = {pidfd_.get(), POLLIN, 0};
      const int rv = poll(&pfd, 1, remaining_ms());
      if (rv > 0) break;
      if (rv == 0) return false;  // Timed out.
      if (errno != EINTR) return false;
    }
    const pid_t reaped = HANDLE_EINTR(waitpid(process_, &status, WNOHANG));
    if (reaped == process_) {
      exit_code_ = ExitCodeFromStatus(status);
    } else {
      // Not our child (or reaped by someone else): it has ended, but its
      // status is not ours to read.
      exit_code_ = 0;
    }
  } else if (forever) {
    const pid_t reaped = HANDLE_EINTR(waitpid(process_, &status, 0));
    if (reaped != process_) return false;
    exit_code_ = ExitCodeFromStatus(status);
  } else {
    // No pidfd (old kernel, or the process had ended before we looked):
    // check, then back off gently until the deadline.
    auto pause = std::chrono::milliseconds(1);
    while (true) {
      const pid_t reaped = HANDLE_EINTR(waitpid(process_, &status, WNOHANG));
      if (reaped == process_) {
        exit_code_ = ExitCodeFromStatus(status);
        break;
      }
      if (reaped == -1 && errno == ECHILD && kill(process_, 0) != 0 && errno == ESRCH) {
        exit_code_ = 0;
        break;
      }
      if (Clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - Clock::now()));
      pause = std::min(pause * 2, std::chrono::milliseconds(100));
    }
  }
  if (exit_code) *exit_code = *exit_code_;
  return true;
}

}  // namespace base
