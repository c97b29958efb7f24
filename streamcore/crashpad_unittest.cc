// Copyright Orvo Studio authors.
#include "streamcore/crashpad.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/command_line.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/logging.h"
#include "base/test/scoped_command_line.h"
#include "base/test/scoped_feature_list.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/scoped_logging_settings.h"
#include "sentry.h"
#include "streamcore/streamcore_switches.h"
#include "test/fake_report_server.h"
#include "test/report_database_reader.h"

namespace streamcore::crashpad {
namespace {

using Severity = Error::Severity;

// The reporting client is started directly on a temporary database, so each
// test sees the events that the functions under test hand to it.
class CrashpadTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_dir_.CreateUniqueTempDir());
    database_ = temp_dir_.GetPath().Append(".sentry-native");
    sentry_options_t* options = sentry_options_new();
    sentry_options_set_database_path(options, database_.value().c_str());
    ASSERT_EQ(sentry_init(options), 0);
    log_.emplace(base::test::ScopedLogCapture::Part::kMessage);
    log_->SetMinLogLevel(logging::LOGGING_INFO);
  }
  void TearDown() override {
    log_.reset();
    sentry_close();
  }

  std::vector<base::Value::Dict> Events() const {
    return crash::ReportDatabaseReader(database_).ReadAll("event.json");
  }
  bool Logged(const std::string& text) const { return log_->Contains(text); }

  logging::ScopedLoggingSettings restore_logging_;
  base::ScopedTempDir temp_dir_;
  base::FilePath database_;
  std::optional<base::test::ScopedLogCapture> log_;
};

TEST_F(CrashpadTest, SeverityGivesTheEventLevel) {
  const struct {
    Severity severity;
    const char* level;
  } kCases[] = {
      {Severity::kNone, "info"},         {Severity::kWarning, "warning"},
      {Severity::kError, "error"},       {Severity::kCritical, "fatal"},
      {Severity::kFatal, "fatal"},       {static_cast<Severity>(42), "info"},
      {static_cast<Severity>(-1), "info"},
  };
  for (const auto& c : kCases) {
    const std::string message = "severity " + std::to_string(static_cast<int>(c.severity));
    SendErrorReport(c.severity, message);
    bool found = false;
    for (const base::Value::Dict& event : Events()) {
      if (*event.FindStringByDottedPath("message.formatted") != message)
        continue;
      found = true;
      EXPECT_EQ(*event.FindString("level"), c.level) << message;
      EXPECT_EQ(*event.FindString("logger"), "custom");
      EXPECT_FALSE(event.Find("threads")) << "no stack trace without asking";
    }
    EXPECT_TRUE(found) << message;
  }
}

TEST_F(CrashpadTest, StackTraceVariantCarriesTheCallersStack) {
  SendErrorReportWithStackTrace(Severity::kError, "with stack");
  const std::vector<base::Value::Dict> events = Events();
  ASSERT_EQ(events.size(), 1u);
  const base::Value::List* threads = events[0].FindListByDottedPath("threads.values");
  ASSERT_TRUE(threads && threads->size() == 1u);
  const base::Value::List* frames =
      (*threads)[0].GetDict().FindListByDottedPath("stacktrace.frames");
  ASSERT_TRUE(frames);
  EXPECT_GE(frames->size(), 3u);
}

TEST_F(CrashpadTest, ContextLeavesOutWhatDoesNotConvert) {
  const std::vector<uint8_t> bytes = {1, 2, 3};
  base::Value::List list;
  list.Append(1);
  list.Append(base::Value(bytes));
  list.Append("two");
  base::Value::Dict context;
  context.Set("blob", base::Value(bytes));
  context.Set("count", 7);
  context.Set("flag", true);
  context.Set("name", "cam");
  context.Set("none", base::Value());
  context.Set("ratio", 0.25);
  context.Set("items", std::move(list));

  SendErrorReport(Severity::kError, "dict", base::Value(std::move(context)));
  SendErrorReport(Severity::kError, "bytes", base::Value(bytes));

  bool saw_dict = false, saw_bytes = false;
  for (const base::Value::Dict& event : Events()) {
    const std::string& message = *event.FindStringByDottedPath("message.formatted");
    if (message == "bytes") {
      saw_bytes = true;
      EXPECT_FALSE(event.Find("extra"));
      continue;
    }
    saw_dict = true;
    const base::Value::Dict* extra = event.FindDict("extra");
    ASSERT_TRUE(extra);
    EXPECT_FALSE(extra->Find("blob"));
    EXPECT_EQ(extra->FindInt("count"), 7);
    EXPECT_EQ(extra->FindBool("flag"), true);
    EXPECT_EQ(*extra->FindString("name"), "cam");
    EXPECT_TRUE(extra->Find("none") && extra->Find("none")->is_none());
    EXPECT_EQ(extra->FindDouble("ratio"), 0.25);
    base::Value::List expected_items;
    expected_items.Append(1);
    expected_items.Append("two");
    EXPECT_EQ(*extra->FindList("items"), expected_items);
  }
  EXPECT_TRUE(saw_dict && saw_bytes);
  EXPECT_TRUE(Logged("Skipping unsupported value type in dict: blob"));
  EXPECT_TRUE(Logged("Skipping unsupported value type in list"));
}

TEST_F(CrashpadTest, UserAndTagsReachLaterEventsAndTheEmailNeverTheLog) {
  const struct {
    const char* email;
    bool has_email;
  } kCases[] = {{"", false}, {"streamer@example.org", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.email);
    ASSERT_TRUE(base::DeletePathRecursively(database_.Append("reports")));
    ASSERT_TRUE(base::CreateDirectory(database_.Append("reports")));
    log_->Clear();
    SetUserID("user-17", c.email);
    SetEventTag("output", "youtube");
    SendErrorReport(Severity::kWarning, "tagged");

    const std::vector<base::Value::Dict> events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(*events[0].FindStringByDottedPath("user.id"), "user-17");
    EXPECT_EQ(*events[0].FindStringByDottedPath("user.ip_address"), "{{auto}}");
    EXPECT_EQ(events[0].FindStringByDottedPath("user.email") != nullptr, c.has_email);
    EXPECT_EQ(*events[0].FindStringByDottedPath("tags.output"), "youtube");
    EXPECT_TRUE(Logged("Setting SentryIO user ID: user-17, email: "));
    if (c.has_email) {
      EXPECT_FALSE(Logged(c.email));
    }
  }
}

TEST_F(CrashpadTest, FeedbackFollowsItsEvent) {
  base::Value::Dict context;
  context.Set("stream_minutes", 42);
  SendUserFeedback("viewer@example.org", "dropped frames", base::Value(std::move(context)));
  SendUserFeedback("viewer@example.org", "no context", base::Value(std::vector<uint8_t>{1}));

  const std::vector<base::Value::Dict> events = Events();
  const std::vector<base::Value::Dict> feedback =
      crash::ReportDatabaseReader(database_).ReadAll("feedback.json");
  ASSERT_EQ(events.size(), 2u);
  ASSERT_EQ(feedback.size(), 2u);
  for (const base::Value::Dict& item : feedback) {
    const std::string& comments = *item.FindString("comments");
    const base::Value::Dict* event = nullptr;
    for (const base::Value::Dict& candidate : events) {
      if (*candidate.FindString("event_id") == *item.FindString("event_id"))
        event = &candidate;
    }
    ASSERT_TRUE(event) << comments;
    EXPECT_EQ(*event->FindStringByDottedPath("message.formatted"), "Post Stream User Feedback");
    EXPECT_EQ(*event->FindString("level"), "info");
    EXPECT_EQ(*item.FindString("name"), "");
    EXPECT_EQ(*item.FindString("email"), "viewer@example.org");
    if (comments == "dropped frames") {
      EXPECT_EQ(event->FindIntByDottedPath("extra.stream_minutes"), 42);
    } else {
      EXPECT_FALSE(event->Find("extra"));
    }
  }
  EXPECT_TRUE(Logged("Skipping unsupported value type in user feedback"));
}

TEST_F(CrashpadTest, FeatureOffMakesEveryOperationDoNothing) {
  base::test::ScopedFeatureList features;
  features.InitAndDisableFeature(kEnableCrashpad);
  int observed = 0;
  SetErrorReportObserverForTesting(base::BindRepeating(
      [](int* count, Severity, std::string_view, const std::optional<base::Value>&) { ++*count; },
      &observed));
  base::ScopedTempDir data;
  ASSERT_TRUE(data.CreateUniqueTempDir());
  base::test::ScopedCommandLine restore_command_line;
  base::CommandLine::ForCurrentProcess()->AppendSwitchPath(switches::kDataPath, data.GetPath());

  base::ScopedClosureRunner closer = Initialize(/*is_production=*/true, "1.0");
  SendErrorReport(Severity::kError, "off");
  SendErrorReportWithStackTrace(Severity::kError, "off");
  SetUserID("id", "");
  SetEventTag("k", "v");
  SendUserFeedback("", "off", base::Value());
  closer.RunAndReset();
  SetErrorReportObserverForTesting({});

  EXPECT_EQ(observed, 0);
  EXPECT_FALSE(base::PathExists(data.GetPath().Append(".sentry-native")));
  EXPECT_TRUE(crash::ReportDatabaseReader(database_).Reports().empty());
  // The client this fixture started is still running: the closer did nothing.
  sentry_capture_event(sentry_value_new_message_event(SENTRY_LEVEL_INFO, "custom", "still on"));
  EXPECT_EQ(crash::ReportDatabaseReader(database_).Reports().size(), 1u);
}

// Initialize() may start the client once per process, so it runs in a child
// that exits normally; its reports stay in the data directory made here.
TEST(CrashpadInitializeTest, StartsWithTheEnvironmentAndDefaultUser) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const struct {
    bool is_production;
    const char* environment;
  } kCases[] = {{true, "production"}, {false, "development"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.environment);
    base::ScopedTempDir data;
    ASSERT_TRUE(data.CreateUniqueTempDir());
    EXPECT_EXIT(
        {
          base::CommandLine::ForCurrentProcess()->AppendSwitchPath(switches::kDataPath,
                                                                   data.GetPath());
          base::ScopedClosureRunner closer = Initialize(c.is_production, "5.4.3 (abcdef)");
          SendErrorReport(Severity::kWarning, "from the child");
          closer.RunAndReset();
          SendErrorReport(Severity::kWarning, "after shutdown");
          _exit(0);
        },
        testing::ExitedWithCode(0), "");
    const std::vector<base::Value::Dict> events =
        crash::ReportDatabaseReader(data.GetPath().Append(".sentry-native")).ReadAll("event.json");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(*events[0].FindStringByDottedPath("message.formatted"), "from the child");
    EXPECT_EQ(*events[0].FindString("environment"), c.environment);
    EXPECT_EQ(*events[0].FindString("release"), "5.4.3 (abcdef)");
    EXPECT_EQ(*events[0].FindStringByDottedPath("user.ip_address"), "{{auto}}");
  }
  GTEST_FLAG_SET(death_test_style, "threadsafe");
}

// With the DSN switch set, a report of the run reaches the service once the
// closer has run; without it (the test above) nothing is sent.
TEST(CrashpadInitializeTest, SendsReportsToTheServiceOfTheDsnSwitch) {
  crash::FakeReportServer server;
  base::ScopedTempDir data;
  ASSERT_TRUE(data.CreateUniqueTempDir());
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        base::CommandLine* command_line = base::CommandLine::ForCurrentProcess();
        command_line->AppendSwitchPath(switches::kDataPath, data.GetPath());
        command_line->AppendSwitchASCII(kCrashReportDsnSwitch, server.Dsn("abc123", "7"));
        base::ScopedClosureRunner closer = Initialize(/*is_production=*/true, "5.4.3 (abcdef)");
        SendErrorReport(Severity::kError, "sent from the child");
        closer.RunAndReset();
        _exit(0);
      },
      testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, "threadsafe");

  const std::vector<crash::FakeReportServer::Request> requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].target, "/api/7/envelope/");
  const auto items = crash::FakeReportServer::ParseEnvelope(requests[0].body);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_NE(items[0].payload.find("sent from the child"), std::string::npos);
  EXPECT_TRUE(crash::ReportDatabaseReader(data.GetPath().Append(".sentry-native")).Reports().empty());
}

}  // namespace
}  // namespace streamcore::crashpad
