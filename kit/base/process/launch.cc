// Copyright Orvo Studio authors.
#include "base/process/launch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "base/files/file_util.h"
#include "base/files/scoped_file.h"
#include "base/posix/eintr_wrapper.h"

extern char** environ;

namespace base {

namespace {

// The search path when neither we nor the child's environment has PATH, as
// the C library uses.
constexpr char kDefaultPath[] = "/usr/local/bin:/usr/bin:/bin";

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Finds the program in the parent, where allocation is allowed, so the child
// only calls execve. Uses the PATH the child will have.
bool ResolveProgram(const std::string& program, const LaunchOptions& options, std::string* out) {
  if (program.empty()) {
    errno = ENOENT;
    return false;
  }
  if (program.find('/') != std::string::npos) {
    *out = program;
    return true;  // execve reports what is wrong with it.
  }
  std::string search_path = kDefaultPath;
  const auto child_path = options.environment.find("PATH");
  if (child_path != options.environment.end()) {
    if (!child_path->second.empty()) search_path = child_path->second;
  } else if (!options.clear_environment) {
    const char* our_path = getenv("PATH");
    if (our_path && *our_path) search_path = our_path;
  }
  size_t start = 0;
  while (start <= search_path.size()) {
    size_t end = search_path.find(':', start);
    if (end == std::string::npos) end = search_path.size();
    // An empty entry means the current directory.
    std::string dir = search_path.substr(start, end - start);
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + program;
    if (IsExecutableFile(candidate)) {
      *out = candidate;
      return true;
    }
    start = end + 1;
  }
  errno = ENOENT;
  return false;
}

// Child side, after fork: async-signal-safe calls only. Reports the errno of
// a failed step through `error_fd` and ends with 127.
[[noreturn]] void ExecChild(const char* path,
                            char* const* argv,
                            char* const* envp,
                            const LaunchOptions& options,
                            int* temp_fds,
                            int temp_fd_base,
                            int null_fd,
                            int error_fd,
                            pid_t parent_pid,
                            int max_fds) {
  auto fail = [error_fd]() {
    const int saved_errno = errno;
    ssize_t ignored = write(error_fd, &saved_errno, sizeof(saved_errno));
    (void)ignored;
    _exit(127);
  };

  // Signal dispositions and mask of ours are no business of the child's.
  sigset_t empty_set;
  sigemptyset(&empty_set);
  sigprocmask(SIG_SETMASK, &empty_set, nullptr);
  struct sigaction default_action = {};
  default_action.sa_handler = SIG_DFL;
  for (int sig = 1; sig < NSIG; ++sig) {
    if (sig == SIGKILL || sig == SIGSTOP) continue;
    sigaction(sig, &default_action, nullptr);  // Fails harmlessly for reserved numbers.
  }

  if (options.new_process_group && setpgid(0, 0) != 0) fail();

  if (options.kill_on_parent_death) {
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) fail();
    // The parent may have ended before the request took effect.
    if (getppid() != parent_pid) _exit(1);
  }

  // Copies above every number involved first, so one mapping cannot
  // overwrite the source of another.
  const size_t remap_count = options.fds_to_remap.size();
  int* temps = temp_fds;
  for (size_t i = 0; i < remap_count; ++i) {
    temps[i] = fcntl(options.fds_to_remap[i].first, F_DUPFD_CLOEXEC, temp_fd_base);
    if (temps[i] < 0) fail();
  }

  // Nothing else crosses exec: mark every descriptor from 3 on close-on-exec.
  if (syscall(SYS_close_range, 3u, ~0u, 4u /* CLOSE_RANGE_CLOEXEC */) != 0) {
    for (int fd = 3; fd < max_fds; ++fd) {
      const int flags = fcntl(fd, F_GETFD);
      if (flags >= 0 && !(flags & FD_CLOEXEC)) fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
  }

  for (size_t i = 0; i < remap_count; ++i) {
    // dup2 leaves the new descriptor without close-on-exec.
    if (dup2(temps[i], options.fds_to_remap[i].second) < 0) fail();
  }
  if (null_fd >= 0 && dup2(null_fd, STDIN_FILENO) < 0) fail();

  if (!options.current_directory.empty() &&
      chdir(options.current_directory.value().c_str()) != 0) {
    fail();
  }

  execve(path, argv, envp);
  fail();
  _exit(127);
}

Process DoLaunch(const std::vector<std::string>& argv, const LaunchOptions& options) {
  if (argv.empty()) {
    errno = EINVAL;
    return Process();
  }
  // A child number twice would make the result depend on the order.
  for (size_t i = 0; i < options.fds_to_remap.size(); ++i) {
    for (size_t j = i + 1; j < options.fds_to_remap.size(); ++j) {
      if (options.fds_to_remap[i].second == options.fds_to_remap[j].second) {
        errno = EINVAL;
        return Process();
      }
    }
  }

  std::string program_path;
  if (!ResolveProgram(argv[0], options, &program_path)) return Process();

  // Everything the child needs is allocated here, before fork.
  std::vector<char*> argv_cstr;
  argv_cstr.reserve(argv.size() + 1);
  for (const std::string& arg : argv) argv_cstr.push_back(const_cast<char*>(arg.c_str()));
  argv_cstr.push_back(nullptr);

  std::unique_ptr<char*[]> new_environ;
  char* const empty_environ[] = {nullptr};
  char* const* envp = environ;
  if (options.clear_environment || !options.environment.empty()) {
    new_environ = AlterEnvironment(options.clear_environment ? empty_environ : environ,
                                   options.environment);
    envp = new_environ.get();
  }

  int temp_fd_base = 3;
  bool stdin_remapped = false;
  for (const auto& [from, to] : options.fds_to_remap) {
    temp_fd_base = std::max({temp_fd_base, from + 1, to + 1});
    stdin_remapped |= to == STDIN_FILENO;
  }
  std::vector<int> temp_fds(options.fds_to_remap.size(), -1);

  ScopedFD null_fd;
  if (!stdin_remapped) {
    null_fd.reset(HANDLE_EINTR(open("/dev/null", O_RDONLY | O_CLOEXEC)));
    if (!null_fd.is_valid()) return Process();
  }

  ScopedFD error_read;
  ScopedFD error_write;
  if (!CreatePipe(&error_read, &error_write)) return Process();

  rlimit nofile = {};
  int max_fds = 1024;
  if (getrlimit(RLIMIT_NOFILE, &nofile) == 0 && nofile.rlim_cur != RLIM_INFINITY) {
    max_fds = static_cast<int>(std::min<rlim_t>(nofile.rlim_cur, 1 << 20));
  }
  const pid_t parent_pid = getpid();

  const pid_t pid = fork();
  if (pid < 0) return Process();
  if (pid == 0) {
    ExecChild(program_path.c_str(), argv_cstr.data(), envp, options, temp_fds.data(),
              temp_fd_base, null_fd.get(), error_write.get(), parent_pid, max_fds);
  }

  // Taken before anything can reap the child, so the reference is exact.
  Process process(pid);
  error_write.reset();
  int child_errno = 0;
  const ssize_t n = HANDLE_EINTR(read(error_read.get(), &child_errno, sizeof(child_errno)));
  if (n > 0) {
    // The child never reached the program: reap it and report the reason.
    int status = 0;
    HANDLE_EINTR(waitpid(pid, &status, 0));
    errno = n == sizeof(child_errno) ? child_errno : ECHILD;
    return Process();
  }

  if (options.wait) process.WaitForExit(nullptr);
  return process;
}

bool GetAppOutputInternal(const std::vector<std::string>& argv,
                          bool include_stderr,
                          std::string* output,
                          int* exit_code) {
  output->clear();
  ScopedFD read_fd;
  ScopedFD write_fd;
  if (!CreatePipe(&read_fd, &write_fd)) return false;

  LaunchOptions options;
  options.fds_to_remap.emplace_back(write_fd.get(), STDOUT_FILENO);
  if (include_stderr) options.fds_to_remap.emplace_back(write_fd.get(), STDERR_FILENO);
  Process process = DoLaunch(argv, options);
  // Our copy of the write end must go, or the read below never sees the end.
  write_fd.reset();
  if (!process.IsValid()) return false;

  char buffer[4096];
  while (true) {
    const ssize_t bytes_read = HANDLE_EINTR(read(read_fd.get(), buffer, sizeof(buffer)));
    if (bytes_read <= 0) break;
    output->append(buffer, static_cast<size_t>(bytes_read));
  }
  return process.WaitForExit(exit_code);
}

}  // namespace

LaunchOptions::LaunchOptions() = default;
LaunchOptions::LaunchOptions(const LaunchOptions&) = default;
LaunchOptions& LaunchOptions::operator=(const LaunchOptions&) = default;
LaunchOptions::~LaunchOptions() = default;

Process LaunchProcess(const CommandLine& cmdline, const LaunchOptions& options) {
  return DoLaunch(cmdline.argv(), options);
}

Process LaunchProcess(const std::vector<std::string>& argv, const LaunchOptions& options) {
  return DoLaunch(argv, options);
}

bool GetAppOutput(const CommandLine& cl, std::string* output) {
  return GetAppOutput(cl.argv(), output);
}

bool GetAppOutput(const std::vector<std::string>& argv, std::string* output) {
  int exit_code = -1;
  return GetAppOutputInternal(argv, /*include_stderr=*/false, output, &exit_code) &&
         exit_code == 0;
}

bool GetAppOutputAndError(const CommandLine& cl, std::string* output) {
  return GetAppOutputAndError(cl.argv(), output);
}

bool GetAppOutputAndError(const std::vector<std::string>& argv, std::string* output) {
  int exit_code = -1;
  return GetAppOutputInternal(argv, /*include_stderr=*/true, output, &exit_code) &&
         exit_code == 0;
}

bool GetAppOutputWithExitCode(const CommandLine& cl, std::string* output, int* exit_code) {
  return GetAppOutputInternal(cl.argv(), /*include_stderr=*/false, output, exit_code);
}

}  // namespace base
