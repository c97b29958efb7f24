// Copyright Orvo Studio authors.
#ifndef KIT_CRASH_TEST_FAKE_REPORT_SERVER_H_
#define KIT_CRASH_TEST_FAKE_REPORT_SERVER_H_

// A report service on loopback for tests: a base::test::LoopbackHttpServer
// that records every request and answers each, whatever its path, with the
// status and headers of set_response() (200 by default) and a JSON body "{}".
//
// A request is recorded before its answer is written, so once the client has
// its answer (sentry_close() returned) requests() holds it.
// Limits: those of LoopbackHttpServer (Content-Length bodies only, no
// "Expect").
//
// Threading: the server's own thread accepts and serves; the other methods
// may be called from any thread. The destructor stops the thread.

#include <string>
#include <string_view>
#include <vector>

#include "base/test/loopback_http_server.h"
#include "base/values.h"

namespace crash {

class FakeReportServer {
 public:
  using Request = base::test::LoopbackHttpServer::Request;
  // One item of an envelope: its header and payload.
  struct EnvelopeItem {
    base::Value::Dict header;
    std::string payload;
  };

  FakeReportServer();
  FakeReportServer(const FakeReportServer&) = delete;
  FakeReportServer& operator=(const FakeReportServer&) = delete;
  ~FakeReportServer();

  int port() const { return server_.port(); }
  // "http://<key>@127.0.0.1:<port>/<project>".
  std::string Dsn(std::string_view key, std::string_view project) const;

  // `headers`: extra header lines, each ending in "\r\n".
  void set_response(int status, std::string_view headers = std::string_view());
  std::vector<Request> requests() const { return server_.requests(); }

  // The items of `body` after its header line; fails the calling test when
  // the body is not a well-formed envelope.
  static std::vector<EnvelopeItem> ParseEnvelope(std::string_view body);
  // A loopback port that nothing listens on (it was bound and released).
  static int UnusedPort() { return base::test::LoopbackHttpServer::UnusedPort(); }

 private:
  base::test::LoopbackHttpServer server_;
};

}  // namespace crash

#endif  // KIT_CRASH_TEST_FAKE_REPORT_SERVER_H_
