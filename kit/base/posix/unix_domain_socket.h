// Copyright Orvo Studio authors.
#ifndef BASE_POSIX_UNIX_DOMAIN_SOCKET_H_
#define BASE_POSIX_UNIX_DOMAIN_SOCKET_H_

// One message plus file descriptors over a Unix-domain socket (SCM_RIGHTS),
// and the sender's process id (SCM_CREDENTIALS) where asked for.
//
// Guarantees: a send either hands over all bytes and descriptors or reports
// failure; it never raises SIGPIPE. Received descriptors are close-on-exec
// and owned by the caller. A message or descriptor list that did not fit
// is an error (EMSGSIZE) and every descriptor that did arrive is closed, so
// nothing leaks and nothing is half-read. At most kMaxFileDescriptors per
// message.
//
// Threading: stateless; the usual rules of the socket apply.

#include <sys/types.h>

#include <cstddef>
#include <vector>

#include "base/files/scoped_file.h"
#include "base/process/process_handle.h"

namespace base {

class UnixDomainSocket {
 public:
  static constexpr size_t kMaxFileDescriptors = 16;

  // Makes the kernel attach the sender's credentials to messages received on
  // `fd`, for RecvMsgWithPid.
  static bool EnableReceiveProcessId(int fd);

  // Sends `length` bytes (at least one) with `fds`; true when all went.
  static bool SendMsg(int fd, const void* msg, size_t length, const std::vector<int>& fds);

  // Receives one message into `msg`, the descriptors into `*fds` (replacing
  // its contents). Returns the byte count (0 at end of stream) or -1.
  static ssize_t RecvMsg(int fd, void* msg, size_t length, std::vector<ScopedFD>* fds);

  // As RecvMsg; `*pid` is the sender's process id, or -1 when the message
  // carried no credentials (EnableReceiveProcessId was not called).
  static ssize_t RecvMsgWithPid(int fd,
                                void* msg,
                                size_t length,
                                std::vector<ScopedFD>* fds,
                                ProcessId* pid);

  // As RecvMsgWithPid, with extra recvmsg flags (MSG_DONTWAIT, ...).
  static ssize_t RecvMsgWithFlags(int fd,
                                  void* msg,
                                  size_t length,
                                  int flags,
                                  std::vector<ScopedFD>* fds,
                                  ProcessId* pid);
};

}  // namespace base

#endif  // BASE_POSIX_UNIX_DOMAIN_SOCKET_H_
