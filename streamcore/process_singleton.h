// Copyright Orvo Studio authors.
#ifndef STREAMCORE_PROCESS_SINGLETON_H_
#define STREAMCORE_PROCESS_SINGLETON_H_

// Makes sure that one application instance at a time works on a data
// directory. The first launch claims the directory with three symbolic links
// ("SingletonLock", "SingletonSocket", "SingletonCookie") and listens on a
// Unix-domain socket in a private (0700) directory; a later launch finds the
// links, connects, sends "START", its current directory and its arguments,
// and the owner answers "ACK" (taken) or "SHUTDOWN" (quitting).
//
// Guarantees: only a peer of our own user is listened to, and only when the
// cookie of the data directory matches the one beside the socket; a lock left
// by a dead process, or by a live process that is not an instance of this
// program, is taken over; a process is killed only when it is still an
// instance of this program right before the kill; a lock of another computer
// is never taken over without the user's consent (there is no dialog for it
// yet, so it is refused); a later launch's `--exec-script` never reaches the
// running instance.
//
// Threading: the constructor, Create(), StartWatching(), Cleanup(), the
// notify road and the destructor run on the main thread; the notify road
// blocks it. Connections are accepted and read on the IO thread; the
// notification callback and the reply run on the main thread.
// Ownership: owned by the start-up runner; the watcher it starts is shared
// with the IO thread and destroyed there.

#include <string>

#include "base/command_line.h"
#include "base/files/file_path.h"
#include "base/files/scoped_temp_dir.h"
#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/process/process_handle.h"
#include "base/task/single_thread_task_runner.h"
#include "base/time/time.h"

namespace streamcore {

class ProcessSingleton {
 public:
  enum class NotifyResult : int {
    kNone = 0,
    kNotified = 1,
    kInUse = 2,
    kLockError = 3,
  };

  // Values of "streamcore.ProcessSingleton.RemoteProcessInteractionResult".
  enum class RemoteProcessInteractionResult : int {
    kTerminateSucceeded = 0,
    kTerminateFailed = 1,
    kRemoteProcessNotFound = 2,
    kTerminateNotEnoughPermissions = 5,
    kRemoteProcessShuttingDown = 6,
    kProfileUnlocked = 7,
    kProfileUnlockedBeforeKill = 8,
    kSameBrowserInstance = 9,
    kSameBrowserInstanceBeforeKill = 10,
    kFailedToExtractPid = 11,
    kInvalidLockFile = 12,
    kOrphanedLockFile = 13,
  };

  // Values of "streamcore.ProcessSingleton.RemoteHungProcessTerminateReason".
  enum class RemoteHungProcessTerminateReason : int {
    kNotifyAttemptsExceeded = 3,
    kSocketWriteFailed = 4,
    kSocketReadFailed = 5,
  };

  // Takes a later launch's command line and current directory; true means
  // the request was taken, false that this instance is shutting down.
  using NotificationCallback =
      base::RepeatingCallback<bool(const base::CommandLine& command_line,
                                   const base::FilePath& current_directory)>;
  using KillCallback = base::RepeatingCallback<void(int pid)>;

  class LinuxWatcher;

  ProcessSingleton(const base::FilePath& user_data_dir,
                   const NotificationCallback& notification_callback);
  ProcessSingleton(const ProcessSingleton&) = delete;
  ProcessSingleton& operator=(const ProcessSingleton&) = delete;
  ~ProcessSingleton();

  // Hands this launch to a running instance, or claims the directory (kNone:
  // this process is the owner).
  NotifyResult NotifyOtherProcessOrCreate();
  NotifyResult NotifyOtherProcessWithTimeoutOrCreate(const base::CommandLine& command_line,
                                                     int retry_attempts,
                                                     base::TimeDelta timeout);
  // Only hands this launch to a running instance.
  NotifyResult NotifyOtherProcess();
  NotifyResult NotifyOtherProcessWithTimeout(const base::CommandLine& command_line,
                                             int retry_attempts,
                                             base::TimeDelta timeout,
                                             bool kill_unresponsive);

  // Claims the directory and binds the listening socket. False, with no link
  // or folder left behind, when any step fails: a socket folder that is not
  // private (0700), a socket that cannot bind, be made non-blocking or listen.
  bool Create();
  // Begins accepting later launches (after a successful Create()).
  void StartWatching();
  // Removes the links of the data directory, as long as the lock is ours.
  void Cleanup();

  // Removes the lock and kills the process it names when that is still an
  // instance of this program; false when the lock was left alone.
  bool KillProcessByLockPath(bool is_connected_to_socket);
  // SIGKILL, with the outcome recorded.
  void KillProcess(int pid);
  // Whether `pid` is this process, or a descendant of it through instances
  // of this program.
  bool IsSameOrvoStudioInstance(base::ProcessId pid) const;
  // Whether `pid` runs the same executable as this process.
  bool IsOrvoStudioProcess(base::ProcessId pid) const;

  // Harness overrides.
  void OverrideCurrentPidForTesting(base::ProcessId pid) { current_pid_ = pid; }
  void OverrideKillCallbackForTesting(const KillCallback& callback) { kill_callback_ = callback; }
  void OverrideIOTaskRunnerForTesting(scoped_refptr<base::SingleThreadTaskRunner> io_task_runner) {
    io_task_runner_for_testing_ = std::move(io_task_runner);
  }
  void DisablePromptForTesting() { prompt_disabled_for_testing_ = true; }
  void SetUserOptedUnlockInUseProfileForTesting(bool value) {
    user_opted_unlock_in_use_profile_ = value;
  }
  void SkipIsOrvoStudioProcessCheckForTesting(bool skip) { skip_is_orvo_process_check_ = skip; }

  const base::FilePath& lock_path() const { return lock_path_; }
  const base::FilePath& socket_path() const { return socket_path_; }
  const base::FilePath& cookie_path() const { return cookie_path_; }

 private:
  friend class LinuxWatcher;

  // Logs why a lock of another computer is in the way; true when the user
  // agreed to take it over.
  bool DisplayProfileInUseError(const std::string& hostname, int pid);

  NotificationCallback notification_callback_;
  base::ProcessId current_pid_;
  KillCallback kill_callback_;
  const base::FilePath socket_path_;
  const base::FilePath lock_path_;
  const base::FilePath cookie_path_;
  base::ScopedTempDir socket_dir_;
  int sock_ = -1;
  scoped_refptr<LinuxWatcher> watcher_;

  const base::FilePath user_data_dir_;
  const base::FilePath own_executable_;
  scoped_refptr<base::SingleThreadTaskRunner> io_task_runner_for_testing_;
  bool prompt_disabled_for_testing_ = false;
  bool user_opted_unlock_in_use_profile_ = false;
  bool skip_is_orvo_process_check_ = false;
};

// Reads the lock link: `hostname` is the text before its last "-", `pid` the
// number after it (-1 when it is none). False when there is no lock.
bool ParseProcessSingletonLock(const base::FilePath& path, std::string* hostname, int* pid);

}  // namespace streamcore

#endif  // STREAMCORE_PROCESS_SINGLETON_H_
