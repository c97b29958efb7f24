// Copyright Orvo Studio authors.
#include "report_uploader.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/files/file_enumerator.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/json/json_reader.h"
#include "sentry.h"
#include "test/fake_report_server.h"
#include "test/report_database_reader.h"

namespace crash {
namespace {

constexpr char kKey[] = "f00dfeed42";

struct LoggedLine {
  sentry_level_t level;
  std::string text;
};

// The logger runs on the upload thread too.
struct Log {
  std::mutex lock;
  std::vector<LoggedLine> lines;
};

void CollectLog(sentry_level_t level, const char* message, va_list args, void* userdata) {
  char text[1024];
  vsnprintf(text, sizeof(text), message, args);
  Log* log = static_cast<Log*>(userdata);
  std::lock_guard<std::mutex> guard(log->lock);
  log->lines.push_back({level, text});
}

volatile int* volatile g_null_pointer = nullptr;

class ReportUploaderTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_dir_.CreateUniqueTempDir());
    database_ = temp_dir_.GetPath().Append(".sentry-native");
  }
  void TearDown() override {
    sentry_close();
    // The key is a credential: no line at any level may hold it.
    for (const LoggedLine& line : log_.lines)
      EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
  }

  // Starts the client with debug messages on; an empty `dsn` sets none.
  void Start(const std::string& dsn) {
    sentry_options_t* options = sentry_options_new();
    sentry_options_set_database_path(options, database_.value().c_str());
    sentry_options_set_release(options, "2.0.0");
    sentry_options_set_logger(options, &CollectLog, &log_);
    sentry_options_set_debug(options, 1);
    if (!dsn.empty())
      sentry_options_set_dsn(options, dsn.c_str());
    ASSERT_EQ(sentry_init(options), 0);
  }
  // One run that captures `count` events without sending them.
  void WriteEventsLocally(int count) {
    Start("");
    for (int index = 0; index < count; ++index)
      Capture("left for later");
    ASSERT_EQ(sentry_close(), 0);
  }
  std::string Capture(const char* text) {
    const sentry_uuid_t id =
        sentry_capture_event(sentry_value_new_message_event(SENTRY_LEVEL_ERROR, "custom", text));
    char id_text[37];
    sentry_uuid_as_string(&id, id_text);
    return id_text;
  }
  std::vector<std::string> Names(const char* folder) const {
    std::vector<std::string> names;
    base::FileEnumerator enumerator(database_.Append(folder), false,
                                    base::FileEnumerator::DIRECTORIES);
    for (base::FilePath path = enumerator.Next(); !path.empty(); path = enumerator.Next())
      names.push_back(path.BaseName().value());
    std::sort(names.begin(), names.end());
    return names;
  }
  bool Logged(sentry_level_t level, const std::string& text) {
    std::lock_guard<std::mutex> guard(log_.lock);
    for (const LoggedLine& line : log_.lines) {
      if (line.level == level && line.text.find(text) != std::string::npos)
        return true;
    }
    return false;
  }
  std::string UnreachableDsn() const {
    return "http://" + std::string(kKey) + "@127.0.0.1:" +
           std::to_string(FakeReportServer::UnusedPort()) + "/42";
  }

  base::ScopedTempDir temp_dir_;
  base::FilePath database_;
  Log log_;
};

TEST_F(ReportUploaderTest, EventAndFeedbackAreSentOnceThenKeptAsCompleted) {
  FakeReportServer server;
  Start(server.Dsn(kKey, "42"));
  const std::string event_id = Capture("disk full");
  sentry_value_t feedback = sentry_value_new_user_feedback(nullptr, "", "viewer@example.org", "ok");
  sentry_value_set_by_key(feedback, "event_id", sentry_value_new_string(event_id.c_str()));
  sentry_capture_user_feedback(feedback);
  ASSERT_EQ(sentry_close(), 0);

  const std::vector<FakeReportServer::Request> requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  for (const FakeReportServer::Request& request : requests) {
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/api/42/envelope/");
    EXPECT_EQ(request.headers.at("content-type"), "application/x-sentry-envelope");
    EXPECT_NE(request.headers.at("x-sentry-auth").find(std::string("sentry_key=") + kKey),
              std::string::npos);
  }
  const auto event_items = FakeReportServer::ParseEnvelope(requests[0].body);
  ASSERT_EQ(event_items.size(), 1u);
  EXPECT_EQ(*event_items[0].header.FindString("type"), "event");
  std::optional<base::Value::Dict> event = base::JSONReader::ReadDict(event_items[0].payload);
  ASSERT_TRUE(event);
  EXPECT_EQ(*event->FindString("event_id"), event_id);
  EXPECT_EQ(*event->FindStringByDottedPath("message.formatted"), "disk full");
  EXPECT_EQ(*event->FindString("release"), "2.0.0");
  const auto feedback_items = FakeReportServer::ParseEnvelope(requests[1].body);
  ASSERT_EQ(feedback_items.size(), 1u);
  EXPECT_EQ(*feedback_items[0].header.FindString("type"), "user_report");
  std::optional<base::Value::Dict> sent_feedback =
      base::JSONReader::ReadDict(feedback_items[0].payload);
  ASSERT_TRUE(sent_feedback);
  EXPECT_EQ(*sent_feedback->FindString("event_id"), event_id);
  EXPECT_EQ(*sent_feedback->FindString("comments"), "ok");

  EXPECT_TRUE(Names("reports").empty());
  EXPECT_EQ(Names("completed").size(), 2u);
  EXPECT_TRUE(Logged(SENTRY_LEVEL_INFO, "sending reports to \"127.0.0.1\""));

  // A later start finds nothing left to send.
  Start(server.Dsn(kKey, "42"));
  ASSERT_EQ(sentry_close(), 0);
  EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(ReportUploaderTest, WithoutADsnReportsStayUntilAStartWithOne) {
  FakeReportServer server;
  Start("");
  const std::string id = Capture("kept");
  ASSERT_EQ(sentry_close(), 0);
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(Names("reports"), std::vector<std::string>{id});
  EXPECT_FALSE(base::PathExists(database_.Append("completed")));

  Start(server.Dsn(kKey, "42"));
  ASSERT_EQ(sentry_close(), 0);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(Names("completed"), std::vector<std::string>{id});
}

// The crash handler only writes; the report reaches the service when the
// next run starts.
TEST_F(ReportUploaderTest, CrashReportIsSentAtTheNextStartWithItsLogs) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const base::FilePath log = temp_dir_.GetPath().Append("OrvoStudio_0.log");
  ASSERT_TRUE(base::WriteFile(log, "last words\n"));
  EXPECT_EXIT(
      {
        sentry_options_t* options = sentry_options_new();
        sentry_options_set_database_path(options, database_.value().c_str());
        sentry_options_add_attachment(options, log.value().c_str());
        if (sentry_init(options) != 0)
          _exit(3);
        *g_null_pointer = 1;
        _exit(4);
      },
      testing::KilledBySignal(SIGSEGV), "");
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::vector<std::string> crashed = Names("reports");
  ASSERT_EQ(crashed.size(), 1u);

  FakeReportServer server;
  Start(server.Dsn(kKey, "42"));
  ASSERT_EQ(sentry_close(), 0);

  const std::vector<FakeReportServer::Request> requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto items = FakeReportServer::ParseEnvelope(requests[0].body);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(*items[0].header.FindString("type"), "event");
  std::optional<base::Value::Dict> crash = base::JSONReader::ReadDict(items[0].payload);
  ASSERT_TRUE(crash);
  EXPECT_EQ(*crash->FindString("event_id"), crashed[0]);
  EXPECT_EQ(*crash->FindStringByDottedPath("signal.name"), "SIGSEGV");
  EXPECT_EQ(*items[1].header.FindString("type"), "attachment");
  EXPECT_EQ(*items[1].header.FindString("filename"), "OrvoStudio_0.log");
  EXPECT_EQ(items[1].payload, "last words\n");
  EXPECT_EQ(Names("completed"), crashed);
}

TEST_F(ReportUploaderTest, UnreachableServiceKeepsTheReportForTheNextStart) {
  Start(UnreachableDsn());
  const std::string id = Capture("while offline");
  ASSERT_EQ(sentry_close(), 0);
  EXPECT_EQ(Names("reports"), std::vector<std::string>{id});
  EXPECT_TRUE(Logged(SENTRY_LEVEL_WARNING, "cannot send the report " + id + " to \"127.0.0.1\""));

  FakeReportServer server;
  Start(server.Dsn(kKey, "42"));
  ASSERT_EQ(sentry_close(), 0);
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(Names("completed"), std::vector<std::string>{id});
}

TEST_F(ReportUploaderTest, AttemptsAreBoundedAndTheReportIsKept) {
  WriteEventsLocally(1);
  const std::vector<std::string> reports = Names("reports");
  for (int run = 0; run < ReportUploader::kMaxAttempts; ++run) {
    Start(UnreachableDsn());
    ASSERT_EQ(sentry_close(), 0);
  }
  FakeReportServer server;
  Start(server.Dsn(kKey, "42"));
  ASSERT_EQ(sentry_close(), 0);
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(Names("reports"), reports);
}

// A refusal of one report does not hold back the others; an unavailable
// service ends sending for the run. Nothing not accepted is retired, and no
// redirect is followed.
TEST_F(ReportUploaderTest, ServiceAnswerDecidesWhatIsSentInTheRun) {
  FakeReportServer elsewhere;
  const struct {
    int status;
    std::string headers;
    size_t requests;
  } kCases[] = {
      {400, "", 2},
      {413, "", 2},
      {503, "", 1},
      {429, "Retry-After: 60\r\n", 1},
      {307, "Location: http://127.0.0.1:" + std::to_string(elsewhere.port()) + "/steal\r\n", 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.status);
    ASSERT_TRUE(base::DeletePathRecursively(database_));
    WriteEventsLocally(2);
    FakeReportServer server;
    server.set_response(c.status, c.headers);
    Start(server.Dsn(kKey, "42"));
    ASSERT_EQ(sentry_close(), 0);
    EXPECT_EQ(server.requests().size(), c.requests);
    EXPECT_EQ(Names("reports").size(), 2u);
    EXPECT_TRUE(Names("completed").empty());
  }
  EXPECT_TRUE(elsewhere.requests().empty());
}

TEST_F(ReportUploaderTest, PlainHttpToAnotherHostIsRefusedAndReportsStayLocal) {
  Start(std::string("http://") + kKey + "@reports.example/42");
  const std::string id = Capture("local only");
  ASSERT_EQ(sentry_close(), 0);
  EXPECT_TRUE(Logged(SENTRY_LEVEL_ERROR,
                     "refusing to send crash reports to \"reports.example\" over plain http"));
  EXPECT_FALSE(Logged(SENTRY_LEVEL_INFO, "sending reports to"));
  EXPECT_EQ(Names("reports"), std::vector<std::string>{id});
}

}  // namespace
}  // namespace crash
