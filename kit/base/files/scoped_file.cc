// Copyright Orvo Studio authors.
#include "base/files/scoped_file.h"

#include <unistd.h>

#include <cerrno>

#include "base/check.h"
#include "base/posix/eintr_wrapper.h"

namespace base {

void ScopedFD::reset(int fd) {
  CHECK(fd < 0 || fd != fd_) << "resetting a ScopedFD to the descriptor it owns";
  const int old_fd = fd_;
  fd_ = fd;
  if (old_fd >= 0) {
    const int result = IGNORE_EINTR(close(old_fd));
    CHECK(result == 0 || errno != EBADF) << "closing a descriptor that was already closed";
  }
}

}  // namespace base
