// Copyright Orvo Studio authors.
#ifndef STREAMCORE_TEST_SELF_SIGNED_TLS_SERVER_H_
#define STREAMCORE_TEST_SELF_SIGNED_TLS_SERVER_H_

// A TLS server for tests on 127.0.0.1:<any free port> whose certificate (for
// "localhost" and 127.0.0.1) is made at start and signed by itself, so no
// client that checks the system's CAs may trust it. It counts the handshakes
// begun and the bytes of application data it decrypted (an HTTP request
// would be some), and answers nothing.
//
// Threading: the thread of its base::test::LoopbackTcpServer accepts and
// serves, one connection at a time; the getters may be called from any
// thread. The destructor stops the thread.

#include <atomic>
#include <cstddef>
#include <optional>

#include "base/test/loopback_tcp_server.h"

typedef struct ssl_ctx_st SSL_CTX;

namespace streamcore {

class SelfSignedTlsServer {
 public:
  SelfSignedTlsServer();
  SelfSignedTlsServer(const SelfSignedTlsServer&) = delete;
  SelfSignedTlsServer& operator=(const SelfSignedTlsServer&) = delete;
  ~SelfSignedTlsServer();

  int port() const { return tcp_server_->port(); }
  int handshakes_begun() const { return handshakes_begun_; }
  size_t application_bytes() const { return application_bytes_; }

 private:
  void ServeConnection(int fd);

  SSL_CTX* context_ = nullptr;
  std::atomic<int> handshakes_begun_{0};
  std::atomic<size_t> application_bytes_{0};
  // Last: its thread uses the members above, so it stops before they go.
  // Made once the context is ready, so no connection finds it missing.
  std::optional<base::test::LoopbackTcpServer> tcp_server_;
};

}  // namespace streamcore

#endif  // STREAMCORE_TEST_SELF_SIGNED_TLS_SERVER_H_
