// Copyright Orvo Studio authors.
#include "base/posix/unix_domain_socket.h"

#include <sys/socket.h>
#include <sys/uio.h>

#include <cerrno>
#include <cstring>

#include "base/check.h"
#include "base/posix/eintr_wrapper.h"

namespace base {

// static
bool UnixDomainSocket::EnableReceiveProcessId(int fd) {
  const int enable = 1;
  return setsockopt(fd, SOL_SOCKET, SO_PASSCRED, &enable, sizeof(enable)) == 0;
}

// static
bool UnixDomainSocket::SendMsg(int fd, const void* buf, size_t length, const std::vector<int>& fds) {
  if (length == 0 || fds.size() > kMaxFileDescriptors) {
    // A message needs a byte to carry its descriptors; more than the
    // receiver accepts would be dropped on its side.
    errno = EINVAL;
    return false;
  }
  msghdr msg = {};
  iovec iov = {const_cast<void*>(buf), length};
  msg.msg_iov = &iov;
  msg.msg_iovlen = 1;

  alignas(cmsghdr) char control_buffer[CMSG_SPACE(sizeof(int) * kMaxFileDescriptors)];
  if (!fds.empty()) {
    const size_t control_len = CMSG_SPACE(sizeof(int) * fds.size());
    memset(control_buffer, 0, control_len);
    msg.msg_control = control_buffer;
    msg.msg_controllen = control_len;
    cmsghdr* cmsg = CMSG_FIRSTHDR(&msg);
    cmsg->cmsg_level = SOL_SOCKET;
    cmsg->cmsg_type = SCM_RIGHTS;
    cmsg->cmsg_len = CMSG_LEN(sizeof(int) * fds.size());
    memcpy(CMSG_DATA(cmsg), fds.data(), sizeof(int) * fds.size());
  }

  const ssize_t r = HANDLE_EINTR(sendmsg(fd, &msg, MSG_NOSIGNAL));
  return r >= 0 && static_cast<size_t>(r) == length;
}

// static
ssize_t UnixDomainSocket::RecvMsg(int fd, void* msg, size_t length, std::vector<ScopedFD>* fds) {
  return RecvMsgWithPid(fd, msg, length, fds, nullptr);
}

// static
ssize_t UnixDomainSocket::RecvMsgWithPid(int fd,
                                         void* msg,
                                         size_t length,
                                         std::vector<ScopedFD>* fds,
                                         ProcessId* pid) {
  return RecvMsgWithFlags(fd, msg, length, 0, fds, pid);
}

// static
ssize_t UnixDomainSocket::RecvMsgWithFlags(int fd,
                                           void* buf,
                                           size_t length,
                                           int flags,
                                           std::vector<ScopedFD>* fds,
                                           ProcessId* out_pid) {
  CHECK(fds);
  fds->clear();
  if (out_pid) *out_pid = -1;

  msghdr msg = {};
  iovec iov = {buf, length};
  msg.msg_iov = &iov;
  msg.msg_iovlen = 1;
  alignas(cmsghdr) char control_buffer[CMSG_SPACE(sizeof(int) * kMaxFileDescriptors) +
                                       CMSG_SPACE(sizeof(ucred))];
  msg.msg_control = control_buffer;
  msg.msg_controllen = sizeof(control_buffer);

  const ssize_t r = HANDLE_EINTR(recvmsg(fd, &msg, flags | MSG_CMSG_CLOEXEC));
  if (r == -1) return -1;

  std::vector<ScopedFD> received;
  ProcessId pid = -1;
  for (cmsghdr* cmsg = CMSG_FIRSTHDR(&msg); cmsg; cmsg = CMSG_NXTHDR(&msg, cmsg)) {
    if (cmsg->cmsg_level != SOL_SOCKET) continue;
    const size_t payload_len = cmsg->cmsg_len - CMSG_LEN(0);
    if (cmsg->cmsg_type == SCM_RIGHTS) {
      const size_t count = payload_len / sizeof(int);
      for (size_t i = 0; i < count; ++i) {
        int received_fd;
        memcpy(&received_fd, CMSG_DATA(cmsg) + i * sizeof(int), sizeof(int));
        received.emplace_back(received_fd);
      }
    } else if (cmsg->cmsg_type == SCM_CREDENTIALS && payload_len >= sizeof(ucred)) {
      ucred credentials;
      memcpy(&credentials, CMSG_DATA(cmsg), sizeof(credentials));
      pid = credentials.pid;
    }
  }

  if (msg.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) {
    // `received` closes whatever did arrive.
    errno = EMSGSIZE;
    return -1;
  }

  *fds = std::move(received);
  if (out_pid) *out_pid = pid;
  return r;
}

}  // namespace base
