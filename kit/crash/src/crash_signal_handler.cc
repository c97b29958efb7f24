// Copyright Orvo Studio authors.
#include "crash_signal_handler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace crash {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr size_t kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
constexpr size_t kMaxAttachments = 8;
constexpr size_t kMaxFrames = 64;
// Scope: release, environment, tags and user; a few kilobytes at most.
constexpr size_t kScopeSize = 32 * 1024;
// Large enough for the handler's own frames plus backtrace()'s unwinder.
constexpr size_t kAltStackSize = 256 * 1024;

struct PreparedReport {
  char pending_dir[PATH_MAX];
  char report_dir[PATH_MAX];
  char json_path[PATH_MAX];
  char event_id[37];
  size_t attachment_count;
  char attachment_sources[kMaxAttachments][PATH_MAX];
  char attachment_copies[kMaxAttachments][PATH_MAX];
  char attachment_names[kMaxAttachments][NAME_MAX + 1];
};

PreparedReport g_report;
// Two buffers: SetScope() fills the one not in use and then publishes it, so
// the handler never reads a half-written scope.
char g_scope[2][kScopeSize];
size_t g_scope_length[2];
std::atomic<int> g_active_scope{0};

std::atomic<bool> g_installed{false};
std::atomic<bool> g_handling{false};
std::atomic<int> g_handled_signal{0};
struct sigaction g_previous_actions[kSignalCount];
stack_t g_previous_stack;
char* g_alt_stack = nullptr;
// The copy loop's buffer: static, because the handler must not allocate and
// the alternate stack is too small to spare it.
char g_copy_buffer[64 * 1024];

bool CopyPath(char* destination, std::string_view source) {
  if (source.size() >= PATH_MAX)
    return false;
  memcpy(destination, source.data(), source.size());
  destination[source.size()] = '\0';
  return true;
}

// --- Async-signal-safe helpers: no allocation, no stdio, no locks. ---

void WriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, data, length);
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return;
    }
    data += written;
    length -= static_cast<size_t>(written);
  }
}

void WriteText(int fd, const char* text) {
  WriteAll(fd, text, strlen(text));
}

void WriteUnsigned(int fd, uint64_t value, unsigned base) {
  char digits[24];
  size_t index = sizeof(digits);
  do {
    digits[--index] = "0123456789abcdef"[value % base];
    value /= base;
  } while (value != 0);
  WriteAll(fd, digits + index, sizeof(digits) - index);
}

void WriteSigned(int fd, int64_t value) {
  if (value < 0) {
    WriteText(fd, "-");
    WriteUnsigned(fd, static_cast<uint64_t>(-(value + 1)) + 1, 10);
  } else {
    WriteUnsigned(fd, static_cast<uint64_t>(value), 10);
  }
}

void WriteAddress(int fd, const void* address) {
  WriteText(fd, "\"0x");
  WriteUnsigned(fd, reinterpret_cast<uintptr_t>(address), 16);
  WriteText(fd, "\"");
}

const char* SignalName(int signal_number) {
  switch (signal_number) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
  }
  return "UNKNOWN";
}

void CopyFile(const char* source, const char* destination) {
  const int in = open(source, O_RDONLY | O_CLOEXEC);
  if (in < 0)
    return;
  const int out = open(destination, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out >= 0) {
    for (;;) {
      const ssize_t got = read(in, g_copy_buffer, sizeof(g_copy_buffer));
      if (got < 0 && errno == EINTR)
        continue;
      if (got <= 0)
        break;
      WriteAll(out, g_copy_buffer, static_cast<size_t>(got));
    }
    close(out);
  }
  close(in);
}

void WriteReport(int signal_number, const siginfo_t* info, const void* context) {
  if (mkdir(g_report.pending_dir, 0700) != 0)
    return;
  const int fd = open(g_report.json_path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0)
    return;
  WriteText(fd, "{\"type\":\"crash\",\"event_id\":\"");
  WriteText(fd, g_report.event_id);
  WriteText(fd, "\",\"level\":\"fatal\",\"platform\":\"native\",\"signal\":{\"number\":");
  WriteSigned(fd, signal_number);
  WriteText(fd, ",\"name\":\"");
  WriteText(fd, SignalName(signal_number));
  WriteText(fd, "\",\"code\":");
  WriteSigned(fd, info ? info->si_code : 0);
  WriteText(fd, "},\"fault_address\":");
  WriteAddress(fd, info ? info->si_addr : nullptr);
#if defined(__x86_64__)
  if (context) {
    const auto* user_context = static_cast<const ucontext_t*>(context);
    WriteText(fd, ",\"instruction_pointer\":");
    WriteAddress(fd, reinterpret_cast<const void*>(user_context->uc_mcontext.gregs[REG_RIP]));
  }
#else
  (void)context;
#endif
  WriteText(fd, ",\"process_id\":");
  WriteSigned(fd, getpid());
  WriteText(fd, ",\"thread_id\":");
  WriteSigned(fd, static_cast<int64_t>(syscall(SYS_gettid)));

  // backtrace() was called once by Install(), so its unwinder is loaded and
  // it does not allocate here.
  void* frames[kMaxFrames];
  const int frame_count = backtrace(frames, static_cast<int>(kMaxFrames));
  WriteText(fd, ",\"stacktrace\":{\"frames\":[");
  for (int index = 0; index < frame_count; ++index) {
    WriteText(fd, index ? ",{\"instruction_addr\":" : "{\"instruction_addr\":");
    WriteAddress(fd, frames[index]);
    WriteText(fd, "}");
  }
  WriteText(fd, "]},\"attachments\":[");
  for (size_t index = 0; index < g_report.attachment_count; ++index) {
    WriteText(fd, index ? ",\"" : "\"");
    WriteText(fd, g_report.attachment_names[index]);
    WriteText(fd, "\"");
  }
  WriteText(fd, "]");
  const int scope = g_active_scope.load(std::memory_order_acquire);
  WriteAll(fd, g_scope[scope], g_scope_length[scope]);
  WriteText(fd, "}\n");
  close(fd);

  for (size_t index = 0; index < g_report.attachment_count; ++index)
    CopyFile(g_report.attachment_sources[index], g_report.attachment_copies[index]);
  rename(g_report.pending_dir, g_report.report_dir);
}

void HandleSignal(int signal_number, siginfo_t* info, void* context) {
  if (!g_handling.exchange(true)) {
    g_handled_signal.store(signal_number);
    WriteReport(signal_number, info, context);
  }
  // The default action ends the process with this signal once the handler
  // returns: the signal is blocked while it runs, so the raise stays pending.
  struct sigaction default_action = {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal_number, &default_action, nullptr);
  raise(signal_number);
}

}  // namespace

// static
bool CrashSignalHandler::Install(const std::string& database,
                                 std::string_view event_id,
                                 const std::vector<std::string>& attachments,
                                 std::string* error) {
  if (g_installed.load()) {
    *error = "the crash handler is already installed";
    return false;
  }
  if (event_id.size() != 36 || attachments.size() > kMaxAttachments) {
    *error = "too many attachments";
    return false;
  }
  memset(&g_report, 0, sizeof(g_report));
  memcpy(g_report.event_id, event_id.data(), 36);
  const std::string id(event_id);
  bool fits = CopyPath(g_report.pending_dir, database + "/pending/" + id) &&
              CopyPath(g_report.report_dir, database + "/reports/" + id) &&
              CopyPath(g_report.json_path, database + "/pending/" + id + "/crash.json");
  for (const std::string& attachment : attachments) {
    const size_t slash = attachment.rfind('/');
    const std::string name = slash == std::string::npos ? attachment : attachment.substr(slash + 1);
    const size_t index = g_report.attachment_count++;
    fits = fits && name.size() <= NAME_MAX && !name.empty() && name.find('"') == std::string::npos &&
           name.find('\\') == std::string::npos &&
           CopyPath(g_report.attachment_sources[index], attachment) &&
           CopyPath(g_report.attachment_copies[index], database + "/pending/" + id + "/" + name);
    if (fits)
      memcpy(g_report.attachment_names[index], name.data(), name.size());
  }
  if (!fits) {
    *error = "a path of the crash report is too long or unusable";
    return false;
  }

  // Loads the unwinder now: its first use allocates.
  void* warm_up[4];
  backtrace(warm_up, 4);

  g_alt_stack = static_cast<char*>(malloc(kAltStackSize));
  stack_t alt_stack = {};
  alt_stack.ss_sp = g_alt_stack;
  alt_stack.ss_size = kAltStackSize;
  if (sigaltstack(&alt_stack, &g_previous_stack) != 0) {
    free(g_alt_stack);
    g_alt_stack = nullptr;
    *error = "no alternate signal stack";
    return false;
  }
  struct sigaction action = {};
  action.sa_sigaction = &HandleSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (size_t index = 0; index < kSignalCount; ++index)
    sigaction(kSignals[index], &action, &g_previous_actions[index]);
  g_handling.store(false);
  g_installed.store(true);
  return true;
}

// static
void CrashSignalHandler::Uninstall() {
  if (!g_installed.exchange(false))
    return;
  for (size_t index = 0; index < kSignalCount; ++index)
    sigaction(kSignals[index], &g_previous_actions[index], nullptr);
  // The alternate stack stays allocated when it cannot be taken down (it is
  // in use, which cannot be the case outside the handler).
  stack_t disabled = {};
  disabled.ss_flags = SS_DISABLE;
  const stack_t& restore = g_previous_stack.ss_sp ? g_previous_stack : disabled;
  if (sigaltstack(&restore, nullptr) == 0) {
    free(g_alt_stack);
    g_alt_stack = nullptr;
  }
}

// static
void CrashSignalHandler::SetScope(std::string_view json_members) {
  const int next = 1 - g_active_scope.load(std::memory_order_relaxed);
  const size_t length = json_members.size() <= kScopeSize ? json_members.size() : 0;
  memcpy(g_scope[next], json_members.data(), length);
  g_scope_length[next] = length;
  g_active_scope.store(next, std::memory_order_release);
}

// static
int CrashSignalHandler::handled_signal_for_testing() {
  return g_handled_signal.load();
}

}  // namespace crash
