// Copyright Orvo Studio authors.
#ifndef BASE_TEST_LOOPBACK_HTTP_SERVER_H_
#define BASE_TEST_LOOPBACK_HTTP_SERVER_H_

// An HTTP/1.1 server for tests, on 127.0.0.1:<any free port> (or on every
// address of the machine): it records every request (one per connection)
// and answers each with the response set for its path, or else the default
// response (404 with an empty body unless set), always with
// "Connection: close". A response can also hold the connection without
// answering, until the client gives up or the server goes, or cut its body
// short of its Content-Length.
//
// Guarantees: a request is recorded before its answer is written, so once a
// client has its answer requests() holds the request.
// Limits: Content-Length request bodies only (no chunked encoding, no
// "Expect: 100-continue").
//
// Threading: one thread of its own (a LoopbackTcpServer) accepts and serves,
// one connection at a time; the other methods may be called from any thread.
// The destructor stops the thread.

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/test/loopback_tcp_server.h"

namespace base::test {

class LoopbackHttpServer {
 public:
  struct Request {
    std::string method;
    std::string target;
    std::map<std::string, std::string> headers;  // Names in lower case.
    std::string body;
  };
  struct Response {
    int status = 200;
    // Extra header lines, without their "\r\n".
    std::vector<std::string> headers;
    std::string body;
    // Keep the connection open and never answer.
    bool never_answer = false;
    // Claim this Content-Length, send the body as it is, then close.
    std::optional<size_t> declared_length;

    static Response Answer(int status,
                           std::string body = std::string(),
                           std::vector<std::string> headers = {});
    static Response Silence();
    static Response CutShort(int status, std::string body, size_t declared_length);
  };
  using Bind = LoopbackTcpServer::Bind;

  explicit LoopbackHttpServer(Bind bind = Bind::kLoopback);
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
  ~LoopbackHttpServer();

  int port() const { return tcp_server_.port(); }
  // "http://127.0.0.1:<port><path>".
  std::string Url(std::string_view path) const;

  // `path` is matched against the whole request target, query included.
  void SetResponse(const std::string& path, Response response);
  // The answer to a request whose target has no response of its own.
  void SetDefaultResponse(Response response);
  std::vector<Request> requests() const;
  // Blocks until a connection held by `never_answer` was closed by the
  // client, or returns at once when one was.
  void WaitForHeldConnectionClosed();

  // A loopback port that nothing listens on (it was bound and released).
  static int UnusedPort() { return LoopbackTcpServer::UnusedPort(); }

 private:
  void ServeConnection(int fd);
  // Reads one whole request; nullopt when the client gave up first or the
  // server is stopping.
  std::optional<Request> ReadRequest(int fd);
  // False when the server is stopping.
  bool HoldUntilClosed(int fd);

  mutable std::mutex lock_;
  std::condition_variable held_closed_changed_;
  std::map<std::string, Response> responses_;  // Guarded by `lock_`.
  Response default_response_;                  // Guarded by `lock_`.
  std::vector<Request> requests_;              // Guarded by `lock_`.
  bool held_closed_ = false;                   // Guarded by `lock_`.
  // Last: its thread uses the members above, so it stops before they go.
  LoopbackTcpServer tcp_server_;
};

}  // namespace base::test

#endif  // BASE_TEST_LOOPBACK_HTTP_SERVER_H_
