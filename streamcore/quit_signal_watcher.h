// Copyright Orvo Studio authors.
#ifndef STREAMCORE_QUIT_SIGNAL_WATCHER_H_
#define STREAMCORE_QUIT_SIGNAL_WATCHER_H_

// Turns SIGTERM, SIGINT and SIGHUP (a desktop logout, `kill`, a service
// manager, Ctrl+C or a closed terminal) into one request to quit: the
// `on_quit_requested` callback runs once, as a task on the sequence that made
// the watcher, which then quits through the normal shutdown path. A second
// of these signals ends the process at once, with the signal's own default
// action: a shutdown that hangs can still be stopped.
//
// Guarantees: nothing but the minimum runs inside the signal handler: it
// puts back the default actions of the three signals and writes the signal
// number to a pipe (async-signal-safe calls and lock-free atomics only). A
// signal that arrives meanwhile, on this thread or another, meets the default
// action as soon as the handler returns. Reading the pipe, logging and
// the callback run on the watcher's sequence.
// Threading: create, use and destroy on one sequence with a current default
// task runner; `io_task_runner` (an IO thread's) watches the pipe. One
// watcher per process at a time (checked).
// Ownership: owns the pipe and, while it lives, the three signals'
// dispositions; destruction puts back their default actions. Must be
// destroyed before the IO thread stops.

#include <memory>

#include "base/files/file_descriptor_watcher_posix.h"
#include "base/files/scoped_file.h"
#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/sequence_checker.h"
#include "base/task/single_thread_task_runner.h"

namespace streamcore {

class QuitSignalWatcher {
 public:
  QuitSignalWatcher(scoped_refptr<base::SingleThreadTaskRunner> io_task_runner,
                    base::OnceClosure on_quit_requested);
  QuitSignalWatcher(const QuitSignalWatcher&) = delete;
  QuitSignalWatcher& operator=(const QuitSignalWatcher&) = delete;
  ~QuitSignalWatcher();

 private:
  void OnPipeReadable();

  base::ScopedFD read_end_;
  base::ScopedFD write_end_;
  base::OnceClosure on_quit_requested_;
  base::FileDescriptorWatcher watcher_scope_;
  std::unique_ptr<base::FileDescriptorWatcher::Controller> pipe_watch_;
  SEQUENCE_CHECKER(sequence_checker_);
};

}  // namespace streamcore

#endif  // STREAMCORE_QUIT_SIGNAL_WATCHER_H_
