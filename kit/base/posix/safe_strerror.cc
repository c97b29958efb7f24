// Copyright Orvo Studio authors.
#include "base/posix/safe_strerror.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace base {

namespace {

// glibc offers the GNU strerror_r (returns a pointer, possibly not to `buf`)
// under _GNU_SOURCE, which g++ always defines; these overloads accept either
// flavour so the choice is made by the compiler, not by a macro guess.
[[maybe_unused]] void FinishStrerror(int result, int err, char* buf, size_t len) {
  if (result != 0) snprintf(buf, len, "Unknown error %d", err);
}

[[maybe_unused]] void FinishStrerror(const char* result, int err, char* buf, size_t len) {
  if (!result) {
    snprintf(buf, len, "Unknown error %d", err);
  } else if (result != buf) {
    snprintf(buf, len, "%s", result);
  }
}

}  // namespace

void safe_strerror_r(int err, char* buf, size_t len) {
  if (!buf || len == 0) return;
  const int saved_errno = errno;
  buf[0] = '\0';
  FinishStrerror(strerror_r(err, buf, len), err, buf, len);
  buf[len - 1] = '\0';
  errno = saved_errno;
}

std::string safe_strerror(int err) {
  char buf[256];
  safe_strerror_r(err, buf, sizeof(buf));
  return std::string(buf);
}

}  // namespace base
