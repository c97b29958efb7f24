// Copyright Orvo Studio authors.
#include "crash_signal_handler.h"

#include <signal.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "sentry.h"
#include "test/report_database_reader.h"

namespace crash {
namespace {

volatile int* volatile g_null_pointer = nullptr;

void WriteThroughNull() {
  *g_null_pointer = 1;
}

// Recurses until the stack is gone (no stack holds 2^30 frames of 4 KiB);
// the frame's array keeps each call alive.
int Overflow(int depth) {
  volatile char frame[4096];
  frame[0] = static_cast<char>(depth);
  if (depth > (1 << 30))
    return frame[0];
  return Overflow(depth + 1) + frame[0];
}

void OverflowStack() {
  Overflow(0);
}

void Abort() {
  abort();
}

void Trap() {
  __builtin_trap();
}

void RaiseFpe() {
  raise(SIGFPE);
}

void RaiseBus() {
  raise(SIGBUS);
}

class CrashSignalHandlerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The crash runs in a forked child; the report it leaves is read here.
    GTEST_FLAG_SET(death_test_style, "fast");
    ASSERT_TRUE(temp_dir_.CreateUniqueTempDir());
    database_ = temp_dir_.GetPath().Append(".sentry-native");
    app_log_ = temp_dir_.GetPath().Append("OrvoStudio_0.log");
    browser_log_ = temp_dir_.GetPath().Append("Browser_0.log");
  }

  // In the child: starts the client with both logs attached, then crashes.
  void StartAndCrash(void (*crash)()) {
    sentry_options_t* options = sentry_options_new();
    sentry_options_set_database_path(options, database_.value().c_str());
    sentry_options_set_release(options, "9.8.7");
    sentry_options_add_attachment(options, app_log_.value().c_str());
    sentry_options_add_attachment(options, browser_log_.value().c_str());
    if (sentry_init(options) != 0)
      _exit(3);
    sentry_set_tag("phase", "live");
    sentry_value_t user = sentry_value_new_object();
    sentry_value_set_by_key(user, "ip_address", sentry_value_new_string("{{auto}}"));
    sentry_set_user(user);
    // Written after start: the report holds the logs as they are at the crash.
    if (!base::AppendToFile(app_log_, "last words\n"))
      _exit(4);
    crash();
    _exit(5);
  }

  base::ScopedTempDir temp_dir_;
  base::FilePath database_;
  base::FilePath app_log_;
  base::FilePath browser_log_;
};

TEST_F(CrashSignalHandlerTest, EachCrashSignalLeavesOneReportWithTheLogs) {
  const struct {
    const char* name;
    void (*crash)();
    int signal_number;
  } kCases[] = {
      {"SIGSEGV", &WriteThroughNull, SIGSEGV},
      {"SIGSEGV", &OverflowStack, SIGSEGV},
      {"SIGABRT", &Abort, SIGABRT},
      {"SIGILL", &Trap, SIGILL},
      {"SIGFPE", &RaiseFpe, SIGFPE},
      {"SIGBUS", &RaiseBus, SIGBUS},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(base::DeletePathRecursively(database_));
    ASSERT_TRUE(base::WriteFile(app_log_, "run started\n"));
    ASSERT_TRUE(base::WriteFile(browser_log_, "browser up\n"));

    EXPECT_EXIT(StartAndCrash(c.crash), testing::KilledBySignal(c.signal_number), "");

    ReportDatabaseReader reader(database_);
    ASSERT_EQ(reader.Reports().size(), 1u);
    EXPECT_TRUE(reader.PendingReports().empty());
    const base::FilePath report = reader.Reports()[0];
    EXPECT_EQ(ReportDatabaseReader::FileNames(report),
              (std::vector<std::string>{"Browser_0.log", "OrvoStudio_0.log", "crash.json"}));
    std::string app_copy, browser_copy;
    ASSERT_TRUE(base::ReadFileToString(report.Append("OrvoStudio_0.log"), &app_copy));
    ASSERT_TRUE(base::ReadFileToString(report.Append("Browser_0.log"), &browser_copy));
    EXPECT_EQ(app_copy, "run started\nlast words\n");
    EXPECT_EQ(browser_copy, "browser up\n");

    const std::vector<base::Value::Dict> crashes = reader.ReadAll("crash.json");
    ASSERT_EQ(crashes.size(), 1u);
    const base::Value::Dict& crash = crashes[0];
    EXPECT_EQ(*crash.FindString("event_id"), report.BaseName().value());
    EXPECT_EQ(*crash.FindString("level"), "fatal");
    EXPECT_EQ(*crash.FindStringByDottedPath("signal.name"), c.name);
    EXPECT_EQ(crash.FindIntByDottedPath("signal.number"), c.signal_number);
    EXPECT_EQ(*crash.FindString("release"), "9.8.7");
    EXPECT_EQ(*crash.FindStringByDottedPath("tags.phase"), "live");
    EXPECT_EQ(*crash.FindStringByDottedPath("user.ip_address"), "{{auto}}");
    EXPECT_GT(crash.FindInt("thread_id").value_or(0), 0);
    const base::Value::List* frames = crash.FindListByDottedPath("stacktrace.frames");
    ASSERT_TRUE(frames);
    EXPECT_GE(frames->size(), 3u);
    const base::Value::List* attachments = crash.FindList("attachments");
    ASSERT_TRUE(attachments);
    EXPECT_EQ(attachments->size(), 2u);
    if (c.crash == &WriteThroughNull) {
      EXPECT_EQ(*crash.FindString("fault_address"), "0x0");
    }
  }
}

TEST_F(CrashSignalHandlerTest, MissingAttachmentIsLeftOutOfTheReport) {
  ASSERT_TRUE(base::WriteFile(app_log_, "only the application log\n"));

  EXPECT_EXIT(StartAndCrash(&WriteThroughNull), testing::KilledBySignal(SIGSEGV), "");

  ReportDatabaseReader reader(database_);
  ASSERT_EQ(reader.Reports().size(), 1u);
  EXPECT_EQ(ReportDatabaseReader::FileNames(reader.Reports()[0]),
            (std::vector<std::string>{"OrvoStudio_0.log", "crash.json"}));
}

TEST_F(CrashSignalHandlerTest, NoReportAfterClose) {
  ASSERT_TRUE(base::WriteFile(app_log_, "x"));
  EXPECT_EXIT(
      {
        sentry_options_t* options = sentry_options_new();
        sentry_options_set_database_path(options, database_.value().c_str());
        if (sentry_init(options) != 0 || sentry_close() != 0)
          _exit(3);
        WriteThroughNull();
      },
      testing::KilledBySignal(SIGSEGV), "");
  EXPECT_TRUE(ReportDatabaseReader(database_).Reports().empty());
}

}  // namespace
}  // namespace crash
