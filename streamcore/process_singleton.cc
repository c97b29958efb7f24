// Copyright Orvo Studio authors.
#include "streamcore/process_singleton.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "base/check.h"
#include "base/environment.h"
#include "base/files/file_util.h"
#include "base/files/scoped_file.h"
#include "base/functional/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/metrics/histogram_functions.h"
#include "base/posix/eintr_wrapper.h"
#include "base/process/process.h"
#include "base/rand_util.h"
#include "base/strings/string_number_conversions.h"
#include "base/threading/platform_thread.h"
#include "base/trace_event/trace_event.h"
#include "streamcore/platform.h"
#include "streamcore/process_singleton_linux_watcher.h"
#include "streamcore/process_singleton_util.h"

namespace streamcore {

namespace ps = process_singleton;

namespace {

constexpr char kInteractionHistogram[] =
    "streamcore.ProcessSingleton.RemoteProcessInteractionResult";
constexpr char kTerminateReasonHistogram[] =
    "streamcore.ProcessSingleton.RemoteHungProcessTerminateReason";
constexpr int kInteractionExclusiveMax = 16;
constexpr int kTerminateReasonExclusiveMax = 7;
// Exit status of a launch whose running instance broke the protocol.
constexpr int kProtocolViolationExitCode = 1;

void SendRemoteProcessInteractionResultHistogram(
    ProcessSingleton::RemoteProcessInteractionResult result) {
  const int value = static_cast<int>(result);
  base::UmaHistogramExactLinear(kInteractionHistogram, value, kInteractionExclusiveMax);
  TRACE_EVENT_INSTANT1("startup", "ProcessSingleton:SendRemoteProcessInteractionResultHistogram",
                       TRACE_EVENT_SCOPE_THREAD, "value", value);
}

void SendRemoteHungProcessTerminateReasonHistogram(
    ProcessSingleton::RemoteHungProcessTerminateReason reason) {
  const int value = static_cast<int>(reason);
  base::UmaHistogramExactLinear(kTerminateReasonHistogram, value, kTerminateReasonExclusiveMax);
  TRACE_EVENT_INSTANT1("startup", "ProcessSingleton:SendRemoteHungProcessTerminateReasonHistogram",
                       TRACE_EVENT_SCOPE_THREAD, "value", value);
}

void RecordTime(const char* name, base::TimeTicks start) {
  base::UmaHistogramCustomTimes(name, base::TimeTicks::Now() - start, base::Milliseconds(10),
                                base::Minutes(3), 50);
}

void RecordNotifyTime(ProcessSingleton::NotifyResult result, base::TimeTicks start) {
  RecordTime(result == ProcessSingleton::NotifyResult::kNotified
                 ? "streamcore.ProcessSingleton.TimeToNotify"
                 : "streamcore.ProcessSingleton.TimeToFailure",
             start);
}

bool IsSymlink(const base::FilePath& path) {
  struct stat info;
  return lstat(path.value().c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Connects `fd` to `path`; false when the path cannot be an address or
// nobody listens there.
bool ConnectTo(int fd, const base::FilePath& path) {
  sockaddr_un addr;
  socklen_t length = 0;
  if (!ps::SetupSockAddr(path.value(), &addr, &length))
    return false;
  return HANDLE_EINTR(connect(fd, reinterpret_cast<sockaddr*>(&addr), length)) == 0;
}

// One attempt to reach the owner. The cookie beside the socket must be the
// one of the data directory, so that a socket left by another claim (or put
// there by someone else) is never talked to; the owner must be our user.
bool ConnectSocket(base::ScopedFD* socket,
                   const base::FilePath& socket_path,
                   const base::FilePath& cookie_path) {
  const base::FilePath socket_target = ps::ReadLink(socket_path);
  if (!socket_target.empty()) {
    const base::FilePath cookie = ps::ReadLink(cookie_path);
    if (cookie.empty())
      return false;
    const base::FilePath remote_cookie_path = socket_target.DirName().Append(ps::kCookieFilename);
    if (ps::ReadLink(remote_cookie_path) != cookie)
      return false;
    if (!ConnectTo(socket->get(), socket_target)) {
      *socket = ps::SetupSocketOnly();
      return false;
    }
    // The owner may have been replaced while we connected.
    if (ps::ReadLink(remote_cookie_path) != cookie || !ps::IsPeerOfSameUser(socket->get())) {
      *socket = ps::SetupSocketOnly();
      return false;
    }
    return true;
  }
  if (errno == EINVAL) {
    // A socket of an older kind, at the path itself.
    if (ConnectTo(socket->get(), socket_path) && ps::IsPeerOfSameUser(socket->get()))
      return true;
    *socket = ps::SetupSocketOnly();
    return false;
  }
  if (errno != ENOENT)
    PLOG(ERROR) << "readlink failed";
  return false;
}

// Where the socket directory goes: the user's runtime folder when it is a
// private folder of ours, else the temporary folder.
base::FilePath GetRuntimeDir() {
  std::string runtime_dir;
  if (!base::Environment::Create()->GetVar("XDG_RUNTIME_DIR", &runtime_dir) ||
      runtime_dir.empty() || runtime_dir[0] != '/') {
    return base::FilePath();
  }
  struct stat info;
  if (stat(runtime_dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
      info.st_uid != geteuid() || (info.st_mode & 0077) != 0) {
    return base::FilePath();
  }
  return base::FilePath(runtime_dir);
}

}  // namespace

ProcessSingleton::ProcessSingleton(const base::FilePath& user_data_dir,
                                   const NotificationCallback& notification_callback)
    : notification_callback_(notification_callback),
      current_pid_(base::GetCurrentProcId()),
      socket_path_(user_data_dir.Append(ps::kSocketFilename)),
      lock_path_(user_data_dir.Append(ps::kLockFilename)),
      cookie_path_(user_data_dir.Append(ps::kCookieFilename)),
      user_data_dir_(user_data_dir),
      own_executable_(base::GetProcessExecutablePath(base::GetCurrentProcId())) {
  kill_callback_ =
      base::BindRepeating(&ProcessSingleton::KillProcess, base::Unretained(this));
}

ProcessSingleton::~ProcessSingleton() {
  if (watcher_) {
    watcher_->ClearParent();
    watcher_.reset();
  }
  if (sock_ >= 0)
    close(sock_);
  if (socket_dir_.IsValid() && !socket_dir_.Delete())
    LOG(ERROR) << "Encountered a problem when deleting socket directory.";
}

ProcessSingleton::NotifyResult ProcessSingleton::NotifyOtherProcessOrCreate() {
  return NotifyOtherProcessWithTimeoutOrCreate(*base::CommandLine::ForCurrentProcess(),
                                               ps::kRetryAttempts,
                                               base::Seconds(ps::kTimeoutInSeconds));
}

ProcessSingleton::NotifyResult ProcessSingleton::NotifyOtherProcessWithTimeoutOrCreate(
    const base::CommandLine& command_line,
    int retry_attempts,
    base::TimeDelta timeout) {
  const base::TimeTicks start = base::TimeTicks::Now();
  NotifyResult result =
      NotifyOtherProcessWithTimeout(command_line, retry_attempts, timeout, true);
  if (result != NotifyResult::kNone) {
    RecordNotifyTime(result, start);
    return result;
  }
  if (Create()) {
    RecordTime("streamcore.ProcessSingleton.TimeToCreate", start);
    return NotifyResult::kNone;
  }
  // Another launch may have claimed the directory meanwhile: hand this one to
  // it, but never kill the winner.
  result = NotifyOtherProcessWithTimeout(command_line, retry_attempts, timeout, false);
  RecordNotifyTime(result, start);
  if (result == NotifyResult::kNone) {
    LOG(ERROR) << "Could not claim " << user_data_dir_.value()
               << " for this instance, nor reach the instance that holds it";
    return NotifyResult::kLockError;
  }
  return result;
}

ProcessSingleton::NotifyResult ProcessSingleton::NotifyOtherProcess() {
  return NotifyOtherProcessWithTimeout(*base::CommandLine::ForCurrentProcess(),
                                       ps::kRetryAttempts,
                                       base::Seconds(ps::kTimeoutInSeconds), true);
}

ProcessSingleton::NotifyResult ProcessSingleton::NotifyOtherProcessWithTimeout(
    const base::CommandLine& command_line,
    int retry_attempts,
    base::TimeDelta timeout,
    bool kill_unresponsive) {
  CHECK_GT(retry_attempts, 0);
  const base::TimeDelta sleep_interval = timeout / retry_attempts;
  base::ScopedFD socket = ps::SetupSocketOnly();
  const std::string local_hostname = ps::GetHostName();

  std::string hostname;
  int pid = -1;
  for (int retries = 0; retries <= retry_attempts; ++retries) {
    if (ConnectSocket(&socket, socket_path_, cookie_path_)) {
      // Only the owner's pid is of interest here.
      ParseProcessSingletonLock(lock_path_, &hostname, &pid);
      break;
    }
    if (!ParseProcessSingletonLock(lock_path_, &hostname, &pid))
      return NotifyResult::kNone;  // Nobody claims the directory.

    if (hostname.empty()) {
      // A lock that names no computer is nobody's.
      ps::UnlinkPath(lock_path_);
      SendRemoteProcessInteractionResultHistogram(
          RemoteProcessInteractionResult::kInvalidLockFile);
      return NotifyResult::kNone;
    }

    if (hostname != local_hostname && !IsOrvoStudioProcess(pid)) {
      // The directory may be shared with another computer, where the
      // instance may be alive: only the user can say it is not.
      if (DisplayProfileInUseError(hostname, pid)) {
        ps::UnlinkPath(lock_path_);
        SendRemoteProcessInteractionResultHistogram(
            RemoteProcessInteractionResult::kProfileUnlocked);
        return NotifyResult::kNone;
      }
      return NotifyResult::kLockError;
    }

    if (!IsOrvoStudioProcess(pid)) {
      // Dead, or the pid now belongs to another program: the lock is stale.
      LOG(WARNING) << "Taking over the singleton lock of process " << pid
                   << ", which is no longer running this program";
      ps::UnlinkPath(lock_path_);
      SendRemoteProcessInteractionResultHistogram(
          RemoteProcessInteractionResult::kOrphanedLockFile);
      return NotifyResult::kNone;
    }

    if (IsSameOrvoStudioInstance(pid)) {
      ps::UnlinkPath(lock_path_);
      SendRemoteProcessInteractionResultHistogram(
          RemoteProcessInteractionResult::kSameBrowserInstance);
      return NotifyResult::kNone;
    }

    if (retries == retry_attempts) {
      // The owner is alive but never listened.
      if (!kill_unresponsive || !KillProcessByLockPath(false))
        return NotifyResult::kInUse;
      SendRemoteHungProcessTerminateReasonHistogram(
          RemoteHungProcessTerminateReason::kNotifyAttemptsExceeded);
      return NotifyResult::kNone;
    }

    base::PlatformThread::Sleep(sleep_interval);
  }

  // Linux has no open-URL event to forward: links in the command line reach
  // the running instance with the rest of it.

  const timeval send_timeout = {static_cast<time_t>(timeout.InSeconds()),
                                static_cast<suseconds_t>(timeout.InMicroseconds() % 1000000)};
  setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &send_timeout, sizeof(send_timeout));

  base::FilePath current_dir;
  if (!base::GetCurrentDirectory(&current_dir))
    return NotifyResult::kNone;
  const std::string request = ps::BuildRequest(current_dir.value(), command_line.argv());
  if (!ps::WriteToSocket(socket.get(), request.data(), request.size())) {
    if (!kill_unresponsive || !KillProcessByLockPath(true))
      return NotifyResult::kInUse;
    SendRemoteHungProcessTerminateReasonHistogram(
        RemoteHungProcessTerminateReason::kSocketWriteFailed);
    return NotifyResult::kNone;
  }

  if (shutdown(socket.get(), SHUT_WR) < 0)
    PLOG(ERROR) << "shutdown() failed";

  // poll rather than select: the descriptor may be above FD_SETSIZE.
  char reply[ps::kMaxACKMessageLength + 1];
  size_t reply_length = 0;
  bool readable = true;
  if (timeout.is_positive()) {
    pollfd poll_fd = {socket.get(), POLLIN, 0};
    const base::TimeTicks deadline = base::TimeTicks::Now() + timeout;
    int ready;
    do {
      const int wait_ms =
          static_cast<int>(std::max<int64_t>(0, (deadline - base::TimeTicks::Now()).InMilliseconds()));
      ready = poll(&poll_fd, 1, wait_ms);
    } while (ready < 0 && errno == EINTR);
    readable = ready > 0;
  }
  while (readable && reply_length < ps::kMaxACKMessageLength) {
    const ssize_t n = HANDLE_EINTR(recv(socket.get(), reply + reply_length,
                                        ps::kMaxACKMessageLength - reply_length, MSG_DONTWAIT));
    if (n <= 0)
      break;
    reply_length += static_cast<size_t>(n);
  }
  if (reply_length == 0) {
    if (!kill_unresponsive || !KillProcessByLockPath(true))
      return NotifyResult::kInUse;
    SendRemoteHungProcessTerminateReasonHistogram(
        RemoteHungProcessTerminateReason::kSocketReadFailed);
    return NotifyResult::kNone;
  }

  const std::string_view answer(reply, reply_length);
  if (answer == ps::kShutdownToken) {
    SendRemoteProcessInteractionResultHistogram(
        RemoteProcessInteractionResult::kRemoteProcessShuttingDown);
    return NotifyResult::kNone;
  }
  if (answer.substr(0, sizeof(ps::kACKToken) - 1) == ps::kACKToken)
    return NotifyResult::kNotified;

  // Whoever answered is not the instance we know: neither start over its
  // directory nor claim it was notified.
  LOG(ERROR) << "The other process returned unknown message: " << ps::Printable(answer);
  base::Process::TerminateCurrentProcessImmediately(kProtocolViolationExitCode);
}

bool ProcessSingleton::Create() {
  // A missing data directory would make every claim fail silently.
  if (!base::CreateDirectory(user_data_dir_)) {
    PLOG(ERROR) << "Could not create " << user_data_dir_.value();
    return false;
  }

  const std::string hostname = ps::GetHostName();
  const base::FilePath lock_target(hostname + "-" + base::NumberToString(current_pid_));
  if (!ps::SymlinkPath(lock_target, lock_path_)) {
    if (IsSymlink(lock_path_))
      return false;  // Another launch won.
    struct stat info;
    if (lstat(lock_path_.value().c_str(), &info) != 0)
      return false;
    // A lock file of an older kind: ours to replace unless someone holds it.
    base::ScopedFD lock_fd(HANDLE_EINTR(
        open(lock_path_.value().c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644)));
    if (!lock_fd.is_valid()) {
      PLOG(ERROR) << "Could not open singleton lock";
      return false;
    }
    if (flock(lock_fd.get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK)
        LOG(ERROR) << "Singleton lock held by old process.";
      else
        PLOG(ERROR) << "Error locking singleton lock";
      return false;
    }
    if (unlink(lock_path_.value().c_str()) != 0) {
      PLOG(ERROR) << "Could not delete old singleton lock.";
      return false;
    }
    if (!ps::SymlinkPath(lock_target, lock_path_))
      return false;
  }

  // From here on the lock names this process. A claim that cannot be
  // completed is given up whole: a lock with nobody listening behind it would
  // make the next launch wait for this process and then kill it.
  auto give_up = [this] {
    Cleanup();
    if (socket_dir_.IsValid() && !socket_dir_.Delete())
      LOG(ERROR) << "Encountered a problem when deleting socket directory.";
    return false;
  };

  // The socket lives in a private folder of its own; a long runtime folder
  // falls back to the temporary one, whose name is usually short.
  base::FilePath socket_target;
  for (const base::FilePath& base_dir : {GetRuntimeDir(), base::FilePath()}) {
    if (socket_dir_.IsValid() && !socket_dir_.Delete())
      LOG(ERROR) << "Encountered a problem when deleting socket directory.";
    const bool created = base_dir.empty() ? socket_dir_.CreateUniqueTempDir()
                                          : socket_dir_.CreateUniqueTempDirUnderPath(base_dir);
    if (!created) {
      if (!base_dir.empty())
        continue;
      LOG(ERROR) << "Failed to create socket directory.";
      return give_up();
    }
    // The folder is made 0700, but the process's umask can take bits away;
    // anything else is not the private folder the socket needs.
    int mode = 0;
    if (!base::GetPosixFilePermissions(socket_dir_.GetPath(), &mode) || mode != 0700) {
      LOG(ERROR) << "Temp directory mode is not 700: " << std::oct << mode << std::dec << " ("
                 << socket_dir_.GetPath().value() << ")";
      return give_up();
    }
    socket_target = socket_dir_.GetPath().Append(ps::kSocketFilename);
    if (socket_target.value().size() <= ps::kMaxSocketPathLength)
      break;
    socket_target.clear();
  }
  sockaddr_un addr;
  socklen_t addr_length = 0;
  if (socket_target.empty() || !ps::SetupSockAddr(socket_target.value(), &addr, &addr_length)) {
    LOG(ERROR) << "Socket path too long: "
               << socket_dir_.GetPath().Append(ps::kSocketFilename).value() << " (at most "
               << ps::kMaxSocketPathLength << " bytes; set TMPDIR to a shorter folder)";
    return give_up();
  }

  base::ScopedFD sock = ps::SetupSocketOnly();
  const base::FilePath cookie(base::NumberToString(base::RandUint64()));
  ps::UnlinkPath(socket_path_);
  ps::UnlinkPath(cookie_path_);
  if (!ps::SymlinkPath(socket_target, socket_path_) || !ps::SymlinkPath(cookie, cookie_path_) ||
      !ps::SymlinkPath(cookie, socket_dir_.GetPath().Append(ps::kCookieFilename))) {
    LOG(ERROR) << "Failed to create symlinks.";
    return give_up();
  }

  if (bind(sock.get(), reinterpret_cast<sockaddr*>(&addr), addr_length) < 0) {
    PLOG(ERROR) << "Failed to bind() " << socket_target.value();
    return give_up();
  }
  // Accepting runs on the IO thread's pump, which must never block.
  const int flags = fcntl(sock.get(), F_GETFL);
  if (flags < 0 || fcntl(sock.get(), F_SETFL, flags | O_NONBLOCK) < 0) {
    PLOG(ERROR) << "fcntl(O_NONBLOCK) failed";
    return give_up();
  }
  if (listen(sock.get(), 5) < 0) {
    PLOG(ERROR) << "listen failed";
    return give_up();
  }
  sock_ = sock.release();
  return true;
}

void ProcessSingleton::StartWatching() {
  CHECK_GE(sock_, 0) << "StartWatching() before a successful Create()";
  CHECK(!watcher_);
  scoped_refptr<base::SingleThreadTaskRunner> io_task_runner =
      io_task_runner_for_testing_ ? io_task_runner_for_testing_
                                  : Platform::Current()->GetIOTaskRunner();
  watcher_ = base::MakeRefCounted<LinuxWatcher>(
      io_task_runner, base::SingleThreadTaskRunner::GetCurrentDefault(), this);
  io_task_runner->PostTask(FROM_HERE, base::BindOnce(&LinuxWatcher::StartListening, watcher_,
                                                     base::ScopedFD(sock_)));
  sock_ = -1;  // The watcher owns it now.
}

void ProcessSingleton::Cleanup() {
  // A lock that names someone else means another instance took over (after
  // killing us, or a stale claim): its links are not ours to remove.
  std::string hostname;
  int pid = -1;
  if (ParseProcessSingletonLock(lock_path_, &hostname, &pid) &&
      (hostname != ps::GetHostName() || pid != current_pid_)) {
    LOG(WARNING) << "The singleton lock now names " << hostname << "-" << pid
                 << "; its links are left alone";
    return;
  }
  ps::UnlinkPath(socket_path_);
  ps::UnlinkPath(cookie_path_);
  ps::UnlinkPath(lock_path_);
}

bool ProcessSingleton::KillProcessByLockPath(bool is_connected_to_socket) {
  std::string hostname;
  int pid = -1;
  ParseProcessSingletonLock(lock_path_, &hostname, &pid);

  if (!hostname.empty() && hostname != ps::GetHostName() && !is_connected_to_socket) {
    if (!DisplayProfileInUseError(hostname, pid))
      return false;
    ps::UnlinkPath(lock_path_);
    SendRemoteProcessInteractionResultHistogram(
        RemoteProcessInteractionResult::kProfileUnlockedBeforeKill);
    return true;
  }

  ps::UnlinkPath(lock_path_);

  if (IsSameOrvoStudioInstance(pid)) {
    SendRemoteProcessInteractionResultHistogram(
        RemoteProcessInteractionResult::kSameBrowserInstanceBeforeKill);
    return true;
  }

  if (pid > 0) {
    // Time has passed since the pid was found to be ours, and pids are
    // reused: never kill a process that is no longer an instance.
    if (!IsOrvoStudioProcess(pid)) {
      LOG(WARNING) << "Process " << pid << " no longer runs this program; not killed";
      SendRemoteProcessInteractionResultHistogram(
          RemoteProcessInteractionResult::kOrphanedLockFile);
      return true;
    }
    kill_callback_.Run(pid);
    return true;
  }

  SendRemoteProcessInteractionResultHistogram(RemoteProcessInteractionResult::kFailedToExtractPid);
  LOG(ERROR) << "Failed to extract pid from path: " << lock_path_.value();
  return true;
}

void ProcessSingleton::KillProcess(int pid) {
  const int rv = kill(static_cast<pid_t>(pid), SIGKILL);
  const int error_code = rv == 0 ? 0 : errno;
  base::UmaHistogramSparse("streamcore.ProcessSingleton.TerminateProcessErrorCode.Posix",
                           error_code);
  RemoteProcessInteractionResult result = RemoteProcessInteractionResult::kTerminateSucceeded;
  if (error_code == EPERM)
    result = RemoteProcessInteractionResult::kTerminateNotEnoughPermissions;
  else if (error_code == ESRCH)
    result = RemoteProcessInteractionResult::kRemoteProcessNotFound;
  else if (error_code != 0)
    result = RemoteProcessInteractionResult::kTerminateFailed;
  if (error_code == 0)
    LOG(WARNING) << "Killed the unresponsive instance " << pid;
  else
    LOG(ERROR) << "Could not kill the unresponsive instance " << pid << ": error " << error_code;
  SendRemoteProcessInteractionResultHistogram(result);
}

bool ProcessSingleton::IsOrvoStudioProcess(base::ProcessId pid) const {
  if (skip_is_orvo_process_check_)
    return true;
  if (pid <= 0 || own_executable_.empty())
    return false;
  const base::FilePath executable = base::GetProcessExecutablePath(pid);
  return !executable.empty() && executable == own_executable_;
}

bool ProcessSingleton::IsSameOrvoStudioInstance(base::ProcessId pid) const {
  while (pid != current_pid_) {
    pid = base::GetParentProcessId(pid);
    if (pid <= 0 || !IsOrvoStudioProcess(pid))
      return false;
  }
  return true;
}

bool ProcessSingleton::DisplayProfileInUseError(const std::string& hostname, int pid) {
  LOG(ERROR) << "The profile appears to be in use by another Orvo Studio process (" << pid
             << ") on another computer (" << ps::Printable(hostname)
             << "). Orvo Studio has locked the profile so that it doesn't get corrupted. If you "
                "are sure no other processes are using this profile, you can unlock the profile "
                "and relaunch Orvo Studio.";
  // There is no dialog to ask with yet, so the answer is the preset one,
  // which refuses unless a harness agreed.
  return user_opted_unlock_in_use_profile_;
}

bool ParseProcessSingletonLock(const base::FilePath& path, std::string* hostname, int* pid) {
  const std::string target = ps::ReadLink(path).value();
  if (target.empty())
    return false;
  const size_t separator = target.rfind('-');
  if (separator == std::string::npos) {
    hostname->clear();
    *pid = -1;
    return true;
  }
  *hostname = target.substr(0, separator);
  if (!base::StringToInt(target.substr(separator + 1), pid))
    *pid = -1;
  return true;
}

}  // namespace streamcore
