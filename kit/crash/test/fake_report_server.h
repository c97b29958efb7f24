// Copyright Orvo Studio authors.
#ifndef KIT_CRASH_TEST_FAKE_REPORT_SERVER_H_
#define KIT_CRASH_TEST_FAKE_REPORT_SERVER_H_

// A report service on loopback for tests: an HTTP/1.1 server on
// 127.0.0.1:<any free port> that records every request (one per connection)
// and answers each with the status and headers of set_response() (200 by
// default) and "Connection: close".
//
// A request is recorded before its answer is written, so once the client has
// its answer (sentry_close() returned) requests() holds it.
// Limits: Content-Length bodies only (no chunked encoding, no "Expect").
//
// Threading: one thread of its own accepts and serves; the other methods may
// be called from any thread. The destructor stops the thread.

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/values.h"

namespace crash {

class FakeReportServer {
 public:
  struct Request {
    std::string method;
    std::string target;
    std::map<std::string, std::string> headers;  // Names in lower case.
    std::string body;
  };
  // One item of an envelope: its header and payload.
  struct EnvelopeItem {
    base::Value::Dict header;
    std::string payload;
  };

  FakeReportServer();
  FakeReportServer(const FakeReportServer&) = delete;
  FakeReportServer& operator=(const FakeReportServer&) = delete;
  ~FakeReportServer();

  int port() const { return port_; }
  // "http://<key>@127.0.0.1:<port>/<project>".
  std::string Dsn(std::string_view key, std::string_view project) const;

  // `headers`: extra header lines, each ending in "\r\n".
  void set_response(int status, std::string headers = std::string());
  std::vector<Request> requests() const;

  // The items of `body` after its header line; fails the calling test when
  // the body is not a well-formed envelope.
  static std::vector<EnvelopeItem> ParseEnvelope(std::string_view body);
  // A loopback port that nothing listens on (it was bound and released).
  static int UnusedPort();

 private:
  void Serve();
  void ServeConnection(int fd);

  int listener_ = -1;
  int wake_pipe_[2] = {-1, -1};
  int port_ = 0;
  mutable std::mutex lock_;
  int status_ = 200;               // Guarded by `lock_`.
  std::string headers_;            // Guarded by `lock_`.
  std::vector<Request> requests_;  // Guarded by `lock_`.
  std::thread thread_;
};

}  // namespace crash

#endif  // KIT_CRASH_TEST_FAKE_REPORT_SERVER_H_
