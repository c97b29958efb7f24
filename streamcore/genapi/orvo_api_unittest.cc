// Copyright Orvo Studio authors.
#include "streamcore/genapi/orvo_api.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/json/json_reader.h"
#include "base/logging.h"
#include "base/message_loop/message_pump_type.h"
#include "base/run_loop.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/scoped_logging_settings.h"
#include "base/test/task_environment.h"
#include "base/threading/thread.h"
#include "base/time/time.h"
#include "streamcore/test/fake_http_server.h"

namespace streamcore::genapi {
namespace {

using Response = FakeHttpServer::Response;
using UserResult = base::expected<User, APIError>;
using IngestResult = base::expected<base::Value, APIError>;

base::Value Json(std::string_view text) {
  std::optional<base::Value> value = base::JSONReader::Read(text);
  CHECK(value) << text;
  return std::move(*value);
}

// The client over a real API service, whose requests run on an IO thread
// against a loopback server.
class OrvoAPITest : public testing::Test {
 protected:
  OrvoAPITest() {
    base::Thread::Options options(base::MessagePumpType::IO, 0);
    CHECK(io_thread_.StartWithOptions(std::move(options)));
    service_ =
        APIService::Create({base::Value::Dict(), base::Seconds(30)}, io_thread_.task_runner());
  }

  ~OrvoAPITest() override {
    service_->Shutdown();
    // The service's request manager goes on the IO thread before it stops.
    io_thread_.FlushForTesting();
    io_thread_.Stop();
  }

  scoped_refptr<OrvoAPI> MakeClient(const std::string& token = std::string()) {
    return OrvoAPI::Create(service_, server_.Url(""), token);
  }

  UserResult GetUser(OrvoAPI* api) {
    std::optional<UserResult> result;
    base::RunLoop run_loop;
    api->GetCurrentUser(base::BindOnce(
        [](std::optional<UserResult>* out, base::OnceClosure quit, UserResult outcome) {
          out->emplace(std::move(outcome));
          std::move(quit).Run();
        },
        &result, run_loop.QuitClosure()));
    run_loop.Run();
    return std::move(*result);
  }

  IngestResult Ingest(OrvoAPI* api, const MetricsEventList& list) {
    std::optional<IngestResult> result;
    base::RunLoop run_loop;
    api->IngestMetrics(list, base::BindOnce(
                                 [](std::optional<IngestResult>* out, base::OnceClosure quit,
                                    IngestResult outcome) {
                                   out->emplace(std::move(outcome));
                                   std::move(quit).Run();
                                 },
                                 &result, run_loop.QuitClosure()));
    run_loop.Run();
    return std::move(*result);
  }

  // Lets whatever was under way on the IO thread and here finish.
  void SettleThreads() {
    io_thread_.FlushForTesting();
    task_environment_.RunUntilIdle();
  }

  base::test::TaskEnvironment task_environment_;
  base::Thread io_thread_{"io_thread"};
  FakeHttpServer server_;
  scoped_refptr<APIService> service_;
};

TEST_F(OrvoAPITest, GetCurrentUserSendsTheBearerTokenOnlyWhenOneIsSet) {
  server_.SetResponse(OrvoAPI::kGetCurrentUserPath,
                      Response::Answer(200, R"({"data": {"id": "u1", "username": "ann"}})"));
  scoped_refptr<OrvoAPI> api = MakeClient();
  ASSERT_TRUE(GetUser(api.get()).has_value());
  api->SetAccessToken("t0ken");
  ASSERT_TRUE(GetUser(api.get()).has_value());
  api->SetAccessToken("");
  ASSERT_TRUE(GetUser(api.get()).has_value());

  const std::vector<FakeHttpServer::Request> requests = server_.requests();
  ASSERT_EQ(requests.size(), 3u);
  for (const FakeHttpServer::Request& request : requests) {
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, "/v1/orvo/users/me");
    EXPECT_EQ(request.body, "");
  }
  EXPECT_EQ(requests[0].headers.count("authorization"), 0u);
  EXPECT_EQ(requests[1].headers.at("authorization"), "Bearer t0ken");
  EXPECT_EQ(requests[2].headers.count("authorization"), 0u);
}

TEST_F(OrvoAPITest, ARequestKeepsTheTokenItWasBuiltWith) {
  server_.SetResponse(OrvoAPI::kGetCurrentUserPath, Response::Answer(200, R"({"id": "u1"})"));
  scoped_refptr<OrvoAPI> api = MakeClient("old");
  std::optional<UserResult> result;
  base::RunLoop run_loop;
  api->GetCurrentUser(base::BindOnce(
      [](std::optional<UserResult>* out, base::OnceClosure quit, UserResult outcome) {
        out->emplace(std::move(outcome));
        std::move(quit).Run();
      },
      &result, run_loop.QuitClosure()));
  api->SetAccessToken("new");
  run_loop.Run();
  ASSERT_TRUE(result->has_value());
  EXPECT_EQ(server_.requests().at(0).headers.at("authorization"), "Bearer old");
  EXPECT_EQ(api->access_token(), "new");
}

TEST_F(OrvoAPITest, TheBaseUrlIsFollowedByThePathAsText) {
  server_.SetResponse("//v1/orvo/users/me", Response::Answer(200, R"({"id": "u1"})"));
  scoped_refptr<OrvoAPI> api = OrvoAPI::Create(service_, server_.Url("/"), "");
  EXPECT_EQ(api->base_url(), server_.Url("/"));
  ASSERT_TRUE(GetUser(api.get()).has_value());
  EXPECT_EQ(server_.requests().at(0).target, "//v1/orvo/users/me");
}

TEST_F(OrvoAPITest, RepliesAreReadIntoTheUserRecord) {
  struct Case {
    const char* body;
    User expected;
  } cases[] = {
      {R"({"data": {"id": "u1", "username": "ann", "unread_notifications": 4}, "meta": {}})",
       {"u1", "ann", 4}},
      // Without a "data" object the top level is the user.
      {R"({"id": "u2", "username": "bo"})", {"u2", "bo", std::nullopt}},
      {R"({"data": {"id": 42, "username": "cy", "unread_notifications": 2.5, "x": [1]}})",
       {"", "cy", std::nullopt}},
  };
  scoped_refptr<OrvoAPI> api = MakeClient("t");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    server_.SetResponse(OrvoAPI::kGetCurrentUserPath, Response::Answer(200, c.body));
    UserResult result = GetUser(api.get());
    ASSERT_TRUE(result.has_value()) << result.error().code << " " << result.error().message;
    EXPECT_EQ(*result, c.expected);
  }
}

TEST_F(OrvoAPITest, ErrorsOfTheServicePassThroughUnchanged) {
  struct Case {
    int status;
    const char* body;
    int32_t status_code;
    const char* code;
    const char* message_start;
    bool retryable;
  } cases[] = {
      {404, R"({"message": "no such user", "code": "NOT_FOUND", "request_id": "r1"})", 404,
       "NOT_FOUND", "no such user", false},
      {503, "down", 503, "", "HTTP 503", true},
      {401, "{}", 401, "", "HTTP 401", false},
      {200, "{\"id\": ", 200, "PARSE_ERROR", "Invalid JSON response: ", false},
      {200, "[]", 200, "PARSE_ERROR", "Invalid JSON response", false},
      {200, "{}", 200, "INVALID_RESPONSE", "Empty or invalid response structure", false},
      {200, R"({"error": [{"message": "bad", "code": "E1"}]})", 200, "E1", "bad", false},
  };
  scoped_refptr<OrvoAPI> api = MakeClient("t");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    server_.SetResponse(OrvoAPI::kGetCurrentUserPath, Response::Answer(c.status, c.body));
    UserResult result = GetUser(api.get());
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().status_code, c.status_code);
    EXPECT_EQ(result.error().code, c.code);
    EXPECT_TRUE(result.error().message.starts_with(c.message_start)) << result.error().message;
    EXPECT_EQ(result.error().retryable, c.retryable);
  }
  // The error body's request identifier comes through too.
  server_.SetResponse(OrvoAPI::kGetCurrentUserPath, Response::Answer(404, cases[0].body));
  EXPECT_EQ(GetUser(api.get()).error().request_id, "r1");
}

TEST_F(OrvoAPITest, IngestMetricsPostsTheCompactBatchAndHandsOnTheReply) {
  MetricsEventList list;
  list.user_id = "u1";
  list.prefs_id = "p";
  list.session_id = "s";
  MetricsEvent event;
  event.event = "login";
  event.details = Json(R"({"via": "menu"})");
  event.timestamp = 1709658249999;
  list.events.push_back(event);

  scoped_refptr<OrvoAPI> api = MakeClient("t0ken");
  server_.SetResponse(OrvoAPI::kIngestMetricsPath,
                      Response::Answer(200, R"({"data": {"accepted": 1}, "meta": 2})"));
  IngestResult result = Ingest(api.get(), list);
  ASSERT_TRUE(result.has_value()) << result.error().message;
  EXPECT_EQ(*result, Json(R"({"accepted": 1})"));

  const FakeHttpServer::Request request = server_.requests().at(0);
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/v1/metrics/ingest");
  EXPECT_EQ(request.headers.at("authorization"), "Bearer t0ken");
  EXPECT_EQ(request.headers.at("content-type"), "application/json");
  EXPECT_EQ(request.body,
            R"({"events":[{"details":{"via":"menu"},"event":"login","timestamp":1709658249999.0}],)"
            R"("prefs_id":"p","session_id":"s","user_id":"u1"})");

  // A reply without "data" is handed on whole, unexamined.
  server_.SetResponse(OrvoAPI::kIngestMetricsPath, Response::Answer(202, R"({"queued": [1]})"));
  result = Ingest(api.get(), MetricsEventList());
  ASSERT_TRUE(result.has_value()) << result.error().message;
  EXPECT_EQ(*result, Json(R"({"queued": [1]})"));
  EXPECT_EQ(server_.requests().at(1).body, R"({"events":[],"prefs_id":"","session_id":""})");

  server_.SetResponse(OrvoAPI::kIngestMetricsPath,
                      Response::Answer(429, R"({"retry_after_ms": 5})"));
  result = Ingest(api.get(), list);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().status_code, 429);
  EXPECT_EQ(result.error().retry_after_ms, 5);
}

TEST_F(OrvoAPITest, ABatchWithoutJsonTextFailsWithoutARequest) {
  // Nested past the JSON writer's depth limit.
  base::Value details{base::Value::List()};
  for (int i = 0; i < 250; ++i) {
    base::Value::List outer;
    outer.Append(std::move(details));
    details = base::Value(std::move(outer));
  }
  MetricsEventList list;
  MetricsEvent event;
  event.event = "deep";
  event.details = std::move(details);
  list.events.push_back(std::move(event));

  scoped_refptr<OrvoAPI> api = MakeClient("t");
  bool called_synchronously = true;
  std::optional<IngestResult> result;
  base::RunLoop run_loop;
  api->IngestMetrics(
      list, base::BindOnce(
                [](std::optional<IngestResult>* out, base::OnceClosure quit, IngestResult outcome) {
                  out->emplace(std::move(outcome));
                  std::move(quit).Run();
                },
                &result, run_loop.QuitClosure()));
  called_synchronously = result.has_value();
  run_loop.Run();
  EXPECT_FALSE(called_synchronously);
  ASSERT_FALSE(result->has_value());
  EXPECT_EQ(result->error().code, "SERIALIZE_ERROR");
  EXPECT_EQ(result->error().message, "Failed to serialize request");
  EXPECT_EQ(result->error().status_code, 0);
  SettleThreads();
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(OrvoAPITest, RefusedOrServicelessRequestsNeverAnswer) {
  bool called = false;
  auto note_call = [](bool* called, UserResult) { *called = true; };
  scoped_refptr<OrvoAPI> without_service = OrvoAPI::Create(nullptr, server_.Url(""), "t");
  without_service->GetCurrentUser(base::BindOnce(note_call, &called));
  without_service->IngestMetrics(
      MetricsEventList(),
      base::BindOnce([](bool* called, IngestResult) { *called = true; }, &called));

  scoped_refptr<OrvoAPI> api = MakeClient("t");
  service_->Shutdown();
  api->GetCurrentUser(base::BindOnce(note_call, &called));
  SettleThreads();
  EXPECT_FALSE(called);
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(OrvoAPITest, TheTokenReachesOnlyTheAuthorizationHeaderAndNoLogLine) {
  logging::ScopedLoggingSettings restore_logging;
  std::optional<base::test::ScopedLogCapture> capture(
      std::in_place, base::test::ScopedLogCapture::Part::kWholeLine,
      base::test::ScopedLogCapture::Disposition::kSwallow);
  capture->SetMinLogLevel(-3);

  scoped_refptr<OrvoAPI> api = MakeClient("s3cret-t0ken");
  server_.SetResponse(OrvoAPI::kGetCurrentUserPath, Response::Answer(401, "{}"));
  server_.SetResponse(OrvoAPI::kIngestMetricsPath, Response::Answer(200, R"({"ok": true})"));
  EXPECT_FALSE(GetUser(api.get()).has_value());
  EXPECT_TRUE(Ingest(api.get(), MetricsEventList()).has_value());
  SettleThreads();
  const std::vector<std::string> lines = capture->lines();
  capture.reset();

  for (const FakeHttpServer::Request& request : server_.requests()) {
    EXPECT_EQ(request.headers.at("authorization"), "Bearer s3cret-t0ken");
    EXPECT_EQ(request.target.find("s3cret"), std::string::npos);
    EXPECT_EQ(request.body.find("s3cret"), std::string::npos);
  }
  EXPECT_FALSE(lines.empty());
  for (const std::string& line : lines)
    EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
}

}  // namespace
}  // namespace streamcore::genapi
