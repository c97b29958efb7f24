// Copyright Orvo Studio authors.
#include "base/test/loopback_tcp_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "base/check.h"
#include "base/check_op.h"

namespace base::test {

namespace {

int BindSocket(in_addr_t address_value, int* port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  CHECK_GE(fd, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(address_value);
  CHECK_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  socklen_t length = sizeof(address);
  CHECK_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
  *port = ntohs(address.sin_port);
  return fd;
}

}  // namespace

LoopbackTcpServer::LoopbackTcpServer(ConnectionHandler handler, Bind bind)
    : handler_(std::move(handler)) {
  CHECK(handler_);
  listener_ = BindSocket(bind == Bind::kLoopback ? INADDR_LOOPBACK : INADDR_ANY, &port_);
  CHECK_EQ(listen(listener_, 16), 0);
  CHECK_EQ(pipe2(wake_pipe_, O_CLOEXEC), 0);
  thread_ = std::thread(&LoopbackTcpServer::Serve, this);
}

LoopbackTcpServer::~LoopbackTcpServer() {
  // The byte is never read: the pipe stays readable, so every wait of the
  // thread, in the accept loop or in a handler, ends from now on.
  const char byte = 0;
  CHECK_EQ(write(wake_pipe_[1], &byte, 1), 1);
  thread_.join();
  close(listener_);
  close(wake_pipe_[0]);
  close(wake_pipe_[1]);
}

bool LoopbackTcpServer::WaitReadable(int fd) const {
  for (;;) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake_pipe_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      CHECK_EQ(errno, EINTR);
      continue;
    }
    if (fds[1].revents)
      return false;
    if (fds[0].revents)
      return true;
  }
}

// static
int LoopbackTcpServer::UnusedPort() {
  int port = 0;
  close(BindSocket(INADDR_LOOPBACK, &port));
  return port;
}

void LoopbackTcpServer::Serve() {
  while (WaitReadable(listener_)) {
    const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) {
      handler_.Run(fd);
      close(fd);
    }
  }
}

}  // namespace base::test
