// Copyright Orvo Studio authors.
#include "streamcore/quit_signal_watcher.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/posix/eintr_wrapper.h"

namespace streamcore {

namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's write end for the handler; -1 while no watcher lives.
std::atomic<int> g_write_fd{-1};
// Set by the first signal. Two signals can reach two threads at once, before
// either handler has put back the default actions.
std::atomic<bool> g_quit_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "used from a signal handler");

void SetDefaultActions() {
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int signal_number : kQuitSignals)
    sigaction(signal_number, &action, nullptr);
}

// Async-signal-safe only: sigaction, raise, write, lock-free atomics.
void OnQuitSignal(int signal_number) {
  const int saved_errno = errno;
  // The next one ends the process: the quit is already on its way.
  SetDefaultActions();
  if (g_quit_requested.exchange(true)) {
    // A second signal that raced the first one's handler on another thread:
    // delivered again, to the default action, once this handler returns.
    raise(signal_number);
    errno = saved_errno;
    return;
  }
  const int fd = g_write_fd.load(std::memory_order_relaxed);
  if (fd >= 0) {
    const unsigned char byte = static_cast<unsigned char>(signal_number);
    (void)!write(fd, &byte, 1);
  }
  errno = saved_errno;
}

}  // namespace

QuitSignalWatcher::QuitSignalWatcher(scoped_refptr<base::SingleThreadTaskRunner> io_task_runner,
                                     base::OnceClosure on_quit_requested)
    : on_quit_requested_(std::move(on_quit_requested)), watcher_scope_(std::move(io_task_runner)) {
  int fds[2];
  // Non-blocking: a handler must never block on a full pipe.
  CHECK_EQ(pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0) << "pipe2: " << strerror(errno);
  read_end_.reset(fds[0]);
  write_end_.reset(fds[1]);
  int expected = -1;
  CHECK(g_write_fd.compare_exchange_strong(expected, write_end_.get()))
      << "one quit signal watcher at a time";
  g_quit_requested.store(false);

  pipe_watch_ = base::FileDescriptorWatcher::WatchReadable(
      read_end_.get(),
      base::BindRepeating(&QuitSignalWatcher::OnPipeReadable, base::Unretained(this)));

  struct sigaction action = {};
  action.sa_handler = &OnQuitSignal;
  sigemptyset(&action.sa_mask);
  for (int signal_number : kQuitSignals)
    sigaddset(&action.sa_mask, signal_number);
  action.sa_flags = SA_RESTART;
  for (int signal_number : kQuitSignals)
    CHECK_EQ(sigaction(signal_number, &action, nullptr), 0) << strerror(errno);
}

QuitSignalWatcher::~QuitSignalWatcher() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  SetDefaultActions();
  g_write_fd.store(-1);
  pipe_watch_.reset();
}

void QuitSignalWatcher::OnPipeReadable() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  unsigned char byte = 0;
  const ssize_t n = HANDLE_EINTR(read(read_end_.get(), &byte, 1));
  if (n != 1)
    return;
  // The handler wrote once and put back the default actions: nothing more
  // can arrive through the pipe.
  pipe_watch_.reset();
  LOG(INFO) << "Received SIG" << sigabbrev_np(byte) << "; quitting";
  if (on_quit_requested_)
    std::move(on_quit_requested_).Run();
}

}  // namespace streamcore
