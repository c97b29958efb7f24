// Copyright Orvo Studio authors.
#include "streamcore/api_service.h"

#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <arpa/inet.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/json/json_reader.h"
#include "base/logging.h"
#include "base/message_loop/message_pump_type.h"
#include "base/run_loop.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/scoped_logging_settings.h"
#include "base/test/task_environment.h"
#include "base/threading/thread.h"
#include "streamcore/test/fake_http_server.h"
#include "streamcore/test/self_signed_tls_server.h"

namespace streamcore {
namespace {

using Response = FakeHttpServer::Response;

base::Value::Dict Dict(std::string_view json) {
  std::optional<base::Value::Dict> dict = base::JSONReader::ReadDict(json);
  CHECK(dict) << json;
  return std::move(*dict);
}

class APIServiceTest : public testing::Test {
 protected:
  APIServiceTest() {
    base::Thread::Options options(base::MessagePumpType::IO, 0);
    CHECK(io_thread_.StartWithOptions(std::move(options)));
  }

  ~APIServiceTest() override {
    for (auto& service : services_)
      service->Shutdown();
    // The managers go on the IO thread before it stops.
    io_thread_.FlushForTesting();
    io_thread_.Stop();
  }

  scoped_refptr<APIService> MakeService(base::TimeDelta timeout = base::Seconds(30),
                                        base::Value::Dict default_headers = {}) {
    scoped_refptr<APIService> service = APIService::Create(
        {std::move(default_headers), timeout}, io_thread_.task_runner());
    services_.push_back(service);
    return service;
  }

  // Runs `request` on `service` and waits for its outcome.
  APIResult Run(APIService* service, APIRequest request) {
    std::optional<APIResult> result;
    base::RunLoop run_loop;
    request.callback = base::BindOnce(
        [](std::optional<APIResult>* out, base::OnceClosure quit, APIResult outcome) {
          out->emplace(std::move(outcome));
          std::move(quit).Run();
        },
        &result, run_loop.QuitClosure());
    EXPECT_TRUE(service->MakeRequest(std::move(request)));
    run_loop.Run();
    return std::move(*result);
  }

  APIResult Get(APIService* service, const std::string& url) {
    APIRequest request;
    request.url = url;
    return Run(service, std::move(request));
  }

  // Waits until the IO thread ran what was posted to it, then until the main
  // thread has nothing left to run.
  void SettleThreads() {
    io_thread_.FlushForTesting();
    task_environment_.RunUntilIdle();
  }

  base::test::TaskEnvironment task_environment_;
  base::Thread io_thread_{"io_thread"};
  FakeHttpServer server_;
  std::vector<scoped_refptr<APIService>> services_;
};

struct ErrorExpectation {
  ErrorExpectation(int32_t status_code,
                   std::string code,
                   std::string message,
                   bool retryable,
                   int64_t retry_after_ms = 0,
                   std::string request_id = std::string())
      : status_code(status_code),
        code(std::move(code)),
        message(std::move(message)),
        retryable(retryable),
        retry_after_ms(retry_after_ms),
        request_id(std::move(request_id)) {}

  int32_t status_code;
  std::string code;
  std::string message;
  bool retryable;
  int64_t retry_after_ms;
  std::string request_id;
};

void ExpectError(const APIResult& result, const ErrorExpectation& expected) {
  ASSERT_FALSE(result.has_value());
  const APIError& error = result.error();
  EXPECT_EQ(error.status_code, expected.status_code);
  EXPECT_EQ(error.code, expected.code);
  EXPECT_EQ(error.message, expected.message);
  EXPECT_EQ(error.retryable, expected.retryable);
  EXPECT_EQ(error.retry_after_ms, expected.retry_after_ms);
  EXPECT_EQ(error.request_id, expected.request_id);
}

TEST_F(APIServiceTest, SuccessfulRepliesYieldTheDataObjectOrTheWholeObject) {
  struct Case {
    int status;
    std::string body;
    std::string expected;
  } cases[] = {
      {204, "", "{}"},
      {200, R"({"data": {"id": "u1"}, "meta": 1})", R"({"id": "u1"})"},
      {200, R"({"data": [1, 2], "meta": 1})", R"({"data": [1, 2], "meta": 1})"},
      {201, R"({"created": true})", R"({"created": true})"},
      {200, R"({"error": null, "data": {"x": 1}})", R"({"x": 1})"},
  };
  scoped_refptr<APIService> service = MakeService();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    server_.SetResponse("/ok", Response::Answer(c.status, c.body));
    APIResult result = Get(service.get(), server_.Url("/ok"));
    ASSERT_TRUE(result.has_value()) << result.error().code << " " << result.error().message;
    EXPECT_EQ(*result, Dict(c.expected));
  }
}

TEST_F(APIServiceTest, SuccessfulRepliesThatAreNoEnvelopeYieldTheirErrors) {
  struct Case {
    int status;
    std::string body;
    ErrorExpectation expected;
  } cases[] = {
      {200, "[1, 2]", {200, "PARSE_ERROR", "Invalid JSON response", false}},
      {202, "\"text\"", {202, "PARSE_ERROR", "Invalid JSON response", false}},
      {200, "{}", {200, "INVALID_RESPONSE", "Empty or invalid response structure", false}},
      {201, R"({"error": "boom"})", {200, "", "boom", false}},
      {200, R"({"error": []})", {200, "", "API returned errors", false}},
      {200, R"({"error": 5})", {200, "", "API returned errors", false}},
      {200, R"({"error": {"message": "x"}})", {200, "", "API returned errors", false}},
      {200, R"({"error": [{"message": "m", "code": "C"}, "z"]})", {200, "C", "m", false}},
      {200, R"({"error": ["first"]})", {200, "", "API returned errors", false}},
  };
  scoped_refptr<APIService> service = MakeService();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    server_.SetResponse("/e", Response::Answer(c.status, c.body));
    ExpectError(Get(service.get(), server_.Url("/e")), c.expected);
  }
}

TEST_F(APIServiceTest, AnEmptyOrMalformedBodyNamesTheReadersReason) {
  scoped_refptr<APIService> service = MakeService();
  for (const std::string body : {"", "{\"data\": ", "not json"}) {
    SCOPED_TRACE(body);
    server_.SetResponse("/bad", Response::Answer(200, body));
    APIResult result = Get(service.get(), server_.Url("/bad"));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().status_code, 200);
    EXPECT_EQ(result.error().code, "PARSE_ERROR");
    EXPECT_TRUE(result.error().message.starts_with("Invalid JSON response: "))
        << result.error().message;
    EXPECT_GT(result.error().message.size(), std::string("Invalid JSON response: ").size());
  }
}

TEST_F(APIServiceTest, HttpErrorsCarryTheStatusAndWhatTheBodySays) {
  struct Case {
    int status;
    std::string body;
    ErrorExpectation expected;
  } cases[] = {
      {503, "oops", {503, "", "HTTP 503", true}},
      {500, "{}", {500, "", "HTTP 500", true}},
      {408, "", {408, "", "HTTP 408", true}},
      {404, "{}", {404, "", "HTTP 404", false}},
      {404, R"({"retryable": true})", {404, "", "HTTP 404", true}},
      {503, R"({"retryable": false})", {503, "", "HTTP 503", false}},
      {400, R"({"message": "bad", "code": "BAD", "request_id": "r-1"})",
       {400, "BAD", "bad", false, 0, "r-1"}},
      {429, R"({"retry_after_ms": 1500.7})", {429, "", "HTTP 429", false, 1500}},
      {429, R"({"retry_after_ms": 20})", {429, "", "HTTP 429", false, 20}},
      {429, R"({"retry_after_ms": -5})", {429, "", "HTTP 429", false, 0}},
      {429, R"({"retry_after_ms": 0})", {429, "", "HTTP 429", false, 0}},
      {429, R"({"retry_after_ms": "1500"})", {429, "", "HTTP 429", false, 0}},
      {429, R"({"retry_after_ms": 9223372036854775808.0})", {429, "", "HTTP 429", false, 0}},
      {429, R"({"retry_after_ms": 9223372036854774784.0})",
       {429, "", "HTTP 429", false, 9223372036854774784LL}},
      {418, R"([{"message": "list"}])", {418, "", "HTTP 418", false}},
      {304, "", {304, "", "", false}},
      {300, R"({"message": "ignored"})", {300, "", "", false}},
  };
  scoped_refptr<APIService> service = MakeService();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
    server_.SetResponse("/h", Response::Answer(c.status, c.body));
    ExpectError(Get(service.get(), server_.Url("/h")), c.expected);
  }
}

TEST_F(APIServiceTest, A401RunsTheRequestCallbackThenTheAuthFailureCallbackOnce) {
  scoped_refptr<APIService> service = MakeService();
  server_.SetResponse("/me", Response::Answer(401, R"({"code": "UNAUTHENTICATED"})"));
  std::vector<std::string> order;
  base::RunLoop auth_failure_seen;
  service->SetAuthFailureCallback(base::BindRepeating(
      [](std::vector<std::string>* order, base::RepeatingClosure quit) {
        order->push_back("auth failure");
        quit.Run();
      },
      &order, auth_failure_seen.QuitClosure()));

  APIRequest request;
  request.url = server_.Url("/me");
  request.callback = base::BindOnce(
      [](std::vector<std::string>* order, APIResult result) {
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().status_code, 401);
        EXPECT_EQ(result.error().code, "UNAUTHENTICATED");
        order->push_back("request");
      },
      &order);
  ASSERT_TRUE(service->MakeRequest(std::move(request)));
  auth_failure_seen.Run();
  SettleThreads();
  EXPECT_EQ(order, (std::vector<std::string>{"request", "auth failure"}));

  // Other statuses leave it alone; a null callback removes it.
  server_.SetResponse("/other", Response::Answer(403));
  EXPECT_FALSE(Get(service.get(), server_.Url("/other")).has_value());
  service->SetAuthFailureCallback(base::RepeatingClosure());
  EXPECT_EQ(Get(service.get(), server_.Url("/me")).error().status_code, 401);
  SettleThreads();
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(APIServiceTest, HeadersAreTheDefaultsThenTheRequestsAndPostsAndPutsGetAContentType) {
  scoped_refptr<APIService> service =
      MakeService(base::Seconds(30), Dict(R"({"X-Client": "orvo", "X-Default": "d",
                                               "X-Number": 5})"));
  struct Case {
    std::string method;
    std::string body;
    base::Value::Dict headers;
    std::optional<std::string> expected_content_type;
  };
  std::vector<Case> cases;
  cases.push_back({"POST", R"({"a":1})", {}, "application/json"});
  cases.push_back({"PUT", "", {}, "application/json"});
  cases.push_back({"POST", "x", Dict(R"({"content-TYPE": "text/plain"})"), "text/plain"});
  cases.push_back({"PATCH", "{}", {}, std::nullopt});
  cases.push_back({"DELETE", "", {}, std::nullopt});
  cases.push_back({"GET", "", {}, std::nullopt});
  server_.SetResponse("/h", Response::Answer(200, R"({"data": {"ok": true}})"));
  for (Case& c : cases) {
    SCOPED_TRACE(c.method);
    c.headers.Set("X-Client", "request");
    c.headers.Set("X-Ignored", base::Value::List());
    APIRequest request;
    request.method = c.method;
    request.url = server_.Url("/h");
    request.body = c.body;
    request.headers = std::move(c.headers);
    ASSERT_TRUE(Run(service.get(), std::move(request)).has_value());
    const FakeHttpServer::Request sent = server_.requests().back();
    EXPECT_EQ(sent.method, c.method);
    EXPECT_EQ(sent.target, "/h");
    EXPECT_EQ(sent.body, c.body);
    EXPECT_EQ(sent.headers.at("x-client"), "request");
    EXPECT_EQ(sent.headers.at("x-default"), "d");
    EXPECT_FALSE(sent.headers.contains("x-number"));
    EXPECT_FALSE(sent.headers.contains("x-ignored"));
    if (c.expected_content_type)
      EXPECT_EQ(sent.headers.at("content-type"), *c.expected_content_type);
    else
      EXPECT_FALSE(sent.headers.contains("content-type"));
  }
}

TEST_F(APIServiceTest, AHeaderThatWouldEndItsLineFailsTheRequestWithoutNamingItsValue) {
  scoped_refptr<APIService> service = MakeService();
  server_.SetResponse("/h", Response::Answer(200, R"({"data": {}})"));
  APIRequest request;
  request.url = server_.Url("/h");
  request.headers.Set("Authorization", "Bearer secret\r\nX-Injected: 1");
  APIResult result = Run(service.get(), std::move(request));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().code, "NETWORK_ERROR");
  EXPECT_EQ(result.error().message.find("secret"), std::string::npos) << result.error().message;
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(APIServiceTest, ABodyOfExactlyTheLimitIsAcceptedAndOneByteMoreIsNot) {
  scoped_refptr<APIService> service = MakeService();
  // Past the reader's 4096-byte chunks and the loader's buffering.
  for (const size_t padding : {size_t{10}, size_t{5000}, size_t{300000}}) {
    SCOPED_TRACE(padding);
    const std::string body = R"({"data": {"pad": ")" + std::string(padding, 'x') + "\"}}";
    server_.SetResponse("/big", Response::Answer(200, body));
    for (const uint64_t limit : {uint64_t{body.size()}, uint64_t{body.size() - 1}}) {
      APIRequest request;
      request.url = server_.Url("/big");
      request.max_response_size = limit;
      APIResult result = Run(service.get(), std::move(request));
      if (limit == body.size()) {
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->FindString("pad")->size(), padding);
      } else {
        ExpectError(result, {0, "RESPONSE_TOO_LARGE", "Response body exceeded configured limit",
                             true});
      }
    }
  }
}

TEST_F(APIServiceTest, ABodyWithoutALimitIsBoundedByTheServicesCeiling) {
  scoped_refptr<APIService> service = MakeService();
  server_.SetResponse(
      "/huge", Response::Answer(200, std::string(APIService::kMaxResponseBodyBytes + 1, ' ')));
  ExpectError(Get(service.get(), server_.Url("/huge")),
              {0, "RESPONSE_TOO_LARGE", "Response body exceeded configured limit", true});
}

TEST_F(APIServiceTest, AServerThatNeverAnswersTimesOutWithTheRequestsOrTheServicesTimeOut) {
  server_.SetResponse("/silent", Response::Silence());
  {
    scoped_refptr<APIService> service = MakeService();
    APIRequest request;
    request.url = server_.Url("/silent");
    request.timeout = base::Milliseconds(50);
    ExpectError(Run(service.get(), std::move(request)),
                {0, "TIMEOUT", "Request timed out", true});
  }
  {
    scoped_refptr<APIService> service = MakeService(base::Milliseconds(50));
    ExpectError(Get(service.get(), server_.Url("/silent")),
                {0, "TIMEOUT", "Request timed out", true});
  }
  // The timed-out request was cancelled: its connection is closed.
  server_.WaitForHeldConnectionClosed();
}

TEST_F(APIServiceTest, TransportFailuresAreNetworkErrorsWithTheLoadersText) {
  struct Case {
    std::string url;
    std::string net_error;
  } cases[] = {
      {"http://127.0.0.1:" + std::to_string(FakeHttpServer::UnusedPort()) + "/",
       "net::ERR_CONNECTION_REFUSED"},
      {"ftp://127.0.0.1/file", "net::ERR_DISALLOWED_URL_SCHEME"},
      {"file:///etc/passwd", "net::ERR_DISALLOWED_URL_SCHEME"},
      {"not a url", "net::ERR_INVALID_URL"},
  };
  scoped_refptr<APIService> service = MakeService();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    APIResult result = Get(service.get(), c.url);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().status_code, 0);
    EXPECT_EQ(result.error().code, "NETWORK_ERROR");
    EXPECT_TRUE(result.error().retryable);
    EXPECT_TRUE(result.error().message.starts_with(c.net_error)) << result.error().message;
  }
}

TEST_F(APIServiceTest, ABodyCutShortIsAReadError) {
  scoped_refptr<APIService> service = MakeService();
  server_.SetResponse("/cut", Response::CutShort(200, R"({"data": )", 100));
  ExpectError(Get(service.get(), server_.Url("/cut")),
              {0, "READ_ERROR", "Failed to read response", true});
}

// The first address of this machine that is not loopback, if it has one.
std::optional<std::string> NonLoopbackAddress() {
  ifaddrs* addresses = nullptr;
  if (getifaddrs(&addresses) != 0)
    return std::nullopt;
  std::optional<std::string> found;
  for (ifaddrs* entry = addresses; entry && !found; entry = entry->ifa_next) {
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
      continue;
    const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
    if ((ntohl(address->sin_addr.s_addr) >> 24) == 127)
      continue;
    char text[INET_ADDRSTRLEN];
    inet_ntop(AF_INET, &address->sin_addr, text, sizeof(text));
    found = text;
  }
  freeifaddrs(addresses);
  return found;
}

TEST_F(APIServiceTest, PlainHttpReachesLoopbackAddressesOnly) {
  const std::optional<std::string> address = NonLoopbackAddress();
  if (!address)
    GTEST_SKIP() << "this machine has no address but loopback";
  FakeHttpServer server(FakeHttpServer::Bind::kAnyAddress);
  server.SetResponse("/me", Response::Answer(200, R"({"data": {}})"));
  scoped_refptr<APIService> service = MakeService();

  APIRequest request;
  request.url = "http://" + *address + ":" + std::to_string(server.port()) + "/me";
  request.headers.Set("Authorization", "Bearer token");
  APIResult result = Run(service.get(), std::move(request));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().code, "NETWORK_ERROR");
  EXPECT_TRUE(result.error().message.starts_with("net::ERR_CLEARTEXT_NOT_PERMITTED"))
      << result.error().message;
  EXPECT_TRUE(server.requests().empty());

  // The same server through loopback answers.
  EXPECT_TRUE(Get(service.get(), "http://localhost:" + std::to_string(server.port()) + "/me")
                  .has_value());
}

TEST_F(APIServiceTest, ATlsPeerThatNoSystemCertificateVouchesForIsRefused) {
  SelfSignedTlsServer server;
  scoped_refptr<APIService> service = MakeService();
  for (const std::string host : {"localhost", "127.0.0.1"}) {
    SCOPED_TRACE(host);
    APIRequest request;
    request.url = "https://" + host + ":" + std::to_string(server.port()) + "/v1/orvo/users/me";
    request.headers.Set("Authorization", "Bearer token");
    APIResult result = Run(service.get(), std::move(request));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().code, "NETWORK_ERROR");
    EXPECT_TRUE(result.error().message.starts_with("net::ERR_CERT_AUTHORITY_INVALID"))
        << result.error().message;
  }
  EXPECT_GT(server.handshakes_begun(), 0);
  // Not a byte of the request (its token included) went to the peer.
  EXPECT_EQ(server.application_bytes(), 0u);
}

TEST_F(APIServiceTest, RedirectsAreFollowedButTheAuthorizationStaysWithItsHost) {
  FakeHttpServer other;
  other.SetResponse("/landing", Response::Answer(200, R"({"data": {"at": "other"}})"));
  server_.SetResponse("/same", Response::Answer(302, "", {"Location: /landing"}));
  server_.SetResponse("/landing", Response::Answer(200, R"({"data": {"at": "same"}})"));
  server_.SetResponse("/away",
                      Response::Answer(307, "", {"Location: " + other.Url("/landing")}));
  scoped_refptr<APIService> service = MakeService();

  for (const std::string path : {"/same", "/away"}) {
    APIRequest request;
    request.url = server_.Url(path);
    request.headers.Set("Authorization", "Bearer token");
    APIResult result = Run(service.get(), std::move(request));
    ASSERT_TRUE(result.has_value()) << result.error().message;
    EXPECT_EQ(*result->FindString("at"), path == "/same" ? "same" : "other");
  }
  const std::vector<FakeHttpServer::Request> same = server_.requests();
  ASSERT_EQ(same.size(), 3u);
  EXPECT_EQ(same[1].target, "/landing");
  EXPECT_EQ(same[1].headers.at("authorization"), "Bearer token");
  ASSERT_EQ(other.requests().size(), 1u);
  EXPECT_FALSE(other.requests()[0].headers.contains("authorization"));
}

TEST_F(APIServiceTest, TheOutcomeReachesTheSequenceThatMadeTheRequest) {
  server_.SetResponse("/ok", Response::Answer(200, R"({"data": {"ok": true}})"));
  scoped_refptr<APIService> service = MakeService();
  base::Thread caller("caller");
  ASSERT_TRUE(caller.Start());
  scoped_refptr<base::SingleThreadTaskRunner> caller_runner = caller.task_runner();

  base::RunLoop run_loop;
  bool on_caller = false;
  bool ok = false;
  caller_runner->PostTask(
      FROM_HERE,
      base::BindOnce(
          [](APIService* service, std::string url,
             scoped_refptr<base::SingleThreadTaskRunner> caller_runner, bool* on_caller,
             bool* ok, scoped_refptr<base::SingleThreadTaskRunner> main_runner,
             base::OnceClosure quit) {
            APIRequest request;
            request.url = std::move(url);
            request.callback = base::BindOnce(
                [](scoped_refptr<base::SingleThreadTaskRunner> caller_runner, bool* on_caller,
                   bool* ok, scoped_refptr<base::SingleThreadTaskRunner> main_runner,
                   base::OnceClosure quit, APIResult result) {
                  *on_caller = caller_runner->BelongsToCurrentThread();
                  *ok = result.has_value();
                  main_runner->PostTask(FROM_HERE, std::move(quit));
                },
                caller_runner, on_caller, ok, std::move(main_runner), std::move(quit));
            EXPECT_TRUE(service->MakeRequest(std::move(request)));
          },
          base::Unretained(service.get()), server_.Url("/ok"), caller_runner, &on_caller, &ok,
          task_environment_.GetMainThreadTaskRunner(), run_loop.QuitClosure()));
  run_loop.Run();
  caller.Stop();
  EXPECT_TRUE(on_caller);
  EXPECT_TRUE(ok);
}

TEST_F(APIServiceTest, ARequestInFlightAtShutdownIsCancelledAndNeverAnswered) {
  server_.SetResponse("/silent", Response::Silence());
  scoped_refptr<APIService> service = MakeService();
  bool answered = false;
  APIRequest request;
  request.url = server_.Url("/silent");
  request.callback = base::BindOnce([](bool* answered, APIResult) { *answered = true; }, &answered);
  ASSERT_TRUE(service->MakeRequest(std::move(request)));
  // Wait until the server holds the request, so it is really in flight.
  while (server_.requests().empty()) {
    io_thread_.FlushForTesting();
    base::RunLoop().RunUntilIdle();
  }

  service->Shutdown();
  server_.WaitForHeldConnectionClosed();
  SettleThreads();
  EXPECT_FALSE(answered);

  APIRequest later;
  later.url = server_.Url("/silent");
  later.callback = base::BindOnce([](bool* answered, APIResult) { *answered = true; }, &answered);
  EXPECT_FALSE(service->MakeRequest(std::move(later)));
  SettleThreads();
  EXPECT_FALSE(answered);
}

TEST_F(APIServiceTest, AServiceWithoutAnIOThreadRefusesEveryRequest) {
  scoped_refptr<APIService> service = APIService::Create({base::Value::Dict(), base::Seconds(1)},
                                                         nullptr);
  APIRequest request;
  request.url = server_.Url("/x");
  request.callback = base::BindOnce([](APIResult) { ADD_FAILURE() << "answered"; });
  EXPECT_FALSE(service->MakeRequest(std::move(request)));
}

TEST_F(APIServiceTest, ARequestWithoutACallbackStopsTheProcess) {
  scoped_refptr<APIService> service = MakeService();
  APIRequest request;
  request.url = server_.Url("/x");
  EXPECT_DEATH(service->MakeRequest(std::move(request)), "without a callback");
}

TEST_F(APIServiceTest, CredentialsReachTheServerButNoLogLine) {
  logging::ScopedLoggingSettings restore_logging;
  std::optional<base::test::ScopedLogCapture> capture(
      std::in_place, base::test::ScopedLogCapture::Part::kWholeLine,
      base::test::ScopedLogCapture::Disposition::kSwallow);
  capture->SetMinLogLevel(-3);

  scoped_refptr<APIService> service = MakeService();
  server_.SetResponse("/ok", Response::Answer(200, R"({"data": {}})"));
  server_.SetResponse("/denied", Response::Answer(401, "{}"));
  const std::string with_user_info =
      "http://name:pa55w0rd@127.0.0.1:" + std::to_string(server_.port());
  for (const std::string& url : {server_.Url("/ok"), server_.Url("/denied"), with_user_info + "/ok",
                                with_user_info + "/missing"}) {
    APIRequest request;
    request.url = url;
    request.method = "POST";
    request.body = "{}";
    request.headers.Set("Authorization", "Bearer s3cret-t0ken");
    (void)Run(service.get(), std::move(request));
  }
  service->Shutdown();
  SettleThreads();
  const std::vector<std::string> lines = capture->lines();
  capture.reset();
  EXPECT_EQ(server_.requests()[0].headers.at("authorization"), "Bearer s3cret-t0ken");
  // The verbose lines name the requests, without their credentials.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("Making POST request (body size: 2) to: http://127.0.0.1:") !=
           std::string::npos;
  }));
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    EXPECT_EQ(line.find("pa55w0rd"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace streamcore
