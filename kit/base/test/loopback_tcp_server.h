// Copyright Orvo Studio authors.
#ifndef BASE_TEST_LOOPBACK_TCP_SERVER_H_
#define BASE_TEST_LOOPBACK_TCP_SERVER_H_

// A TCP listener for tests on 127.0.0.1:<any free port> (or on every address
// of the machine, for tests that a client refuses a host that is not
// loopback): one thread of its own accepts connections one at a time and
// hands each to the connection handler, closing it when the handler returns.
// Test servers of any protocol build on it (see LoopbackHttpServer).
//
// Guarantees: the port is bound and listened on when the constructor
// returns, so a client may connect at once; the handler never runs after the
// destructor returns. A handler that waits for its peer must wait with
// WaitReadable(), which gives up when the server is stopping; one that
// blocks otherwise holds the destructor until its peer goes.
//
// Threading: the handler runs on the server's thread; the other methods may
// be called from any thread. The destructor stops the thread.
// Ownership: the handler is owned; whatever it points at must outlive this
// object (declare the server after the state its handler touches).

#include <thread>

#include "base/functional/callback.h"

namespace base::test {

class LoopbackTcpServer {
 public:
  // Serves one accepted connection, given its socket; the server closes it.
  using ConnectionHandler = RepeatingCallback<void(int fd)>;
  enum class Bind { kLoopback, kAnyAddress };

  explicit LoopbackTcpServer(ConnectionHandler handler, Bind bind = Bind::kLoopback);
  LoopbackTcpServer(const LoopbackTcpServer&) = delete;
  LoopbackTcpServer& operator=(const LoopbackTcpServer&) = delete;
  ~LoopbackTcpServer();

  int port() const { return port_; }

  // Blocks until `fd` can be read (data, end of stream or an error is
  // waiting); false when the server is stopping instead.
  bool WaitReadable(int fd) const;

  // A loopback port that nothing listens on (it was bound and released).
  static int UnusedPort();

 private:
  void Serve();

  const ConnectionHandler handler_;
  int listener_ = -1;
  int wake_pipe_[2] = {-1, -1};
  int port_ = 0;
  std::thread thread_;
};

}  // namespace base::test

#endif  // BASE_TEST_LOOPBACK_TCP_SERVER_H_
