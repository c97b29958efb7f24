// Copyright Orvo Studio authors.
#include "base/debug/debugger.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace base::debug {

bool WaitForDebugger(int wait_seconds, bool silent) {
  for (int i = 0; i < wait_seconds * 10; ++i) {
    if (BeingDebugged()) {
      if (!silent)
        BreakDebugger();
      return true;
    }
    const timespec delay = {0, 100 * 1000 * 1000};
    nanosleep(&delay, nullptr);
  }
  return false;
}

bool BeingDebugged() {
  // Read with plain system calls into a fixed buffer: this runs on the way to
  // a crash, where allocating may be impossible.
  int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  char buf[4096];
  size_t used = 0;
  while (used < sizeof(buf) - 1) {
    const ssize_t n = read(fd, buf + used, sizeof(buf) - 1 - used);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    used += static_cast<size_t>(n);
  }
  close(fd);
  buf[used] = '\0';
  static constexpr char kTracerPid[] = "TracerPid:\t";
  const char* field = strstr(buf, kTracerPid);
  if (!field)
    return false;
  const char* value = field + sizeof(kTracerPid) - 1;
  // Any pid other than 0 is a tracer.
  return *value != '\0' && !(value[0] == '0' && (value[1] == '\n' || value[1] == '\0'));
}

void BreakDebugger() {
  raise(SIGTRAP);
}

}  // namespace base::debug
