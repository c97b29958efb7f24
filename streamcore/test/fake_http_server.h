// Copyright Orvo Studio authors.
#ifndef STREAMCORE_TEST_FAKE_HTTP_SERVER_H_
#define STREAMCORE_TEST_FAKE_HTTP_SERVER_H_

// An HTTP/1.1 server for tests, on 127.0.0.1:<any free port> (or on every
// address of the machine): it records every request (one per connection)
// and answers each with the response set for its path (404 with an empty
// body for a path without one), always with "Connection: close". A response
// can also hold the connection without answering, until the client gives up
// or the server goes, or cut its body short of its Content-Length.
//
// A request is recorded before its answer is written. Limits: Content-Length
// bodies only (no chunked encoding).
//
// Threading: one thread of its own accepts and serves, one connection at a
// time; the other methods may be called from any thread. The destructor
// stops the thread.

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace streamcore {

class FakeHttpServer {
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

  enum class Bind { kLoopback, kAnyAddress };

  explicit FakeHttpServer(Bind bind = Bind::kLoopback);
  FakeHttpServer(const FakeHttpServer&) = delete;
  FakeHttpServer& operator=(const FakeHttpServer&) = delete;
  ~FakeHttpServer();

  int port() const { return port_; }
  // "http://127.0.0.1:<port><path>".
  std::string Url(const std::string& path) const;

  void SetResponse(const std::string& path, Response response);
  std::vector<Request> requests() const;
  // Blocks until a connection held by `never_answer` was closed by the
  // client, or returns at once when one was.
  void WaitForHeldConnectionClosed();

  // A loopback port that nothing listens on (it was bound and released).
  static int UnusedPort();

 private:
  void Serve();
  void ServeConnection(int fd);
  // False when the server is stopping.
  bool HoldUntilClosed(int fd);

  int listener_ = -1;
  int wake_pipe_[2] = {-1, -1};
  int port_ = 0;
  mutable std::mutex lock_;
  std::condition_variable held_closed_changed_;
  std::map<std::string, Response> responses_;  // Guarded by `lock_`.
  std::vector<Request> requests_;              // Guarded by `lock_`.
  bool held_closed_ = false;                   // Guarded by `lock_`.
  std::thread thread_;
};

}  // namespace streamcore

#endif  // STREAMCORE_TEST_FAKE_HTTP_SERVER_H_
