// Copyright Orvo Studio authors.
#include "base/logging.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/command_line.h"
#include "base/test/scoped_logging_settings.h"

namespace logging {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// What the capturing handler saw, for the tests that read lines back.
std::vector<std::string>* g_captured = nullptr;
bool g_swallow = true;

bool CaptureHandler(int /*severity*/,
                    const char* /*file*/,
                    int /*line*/,
                    size_t message_start,
                    const std::string& str) {
  if (g_captured) {
    g_captured->push_back(str);
    // The text after the prefix starts right after "] ".
    EXPECT_GE(message_start, 2u);
    EXPECT_EQ(str.substr(message_start - 2, 2), "] ");
  }
  return g_swallow;
}

class LoggingTest : public testing::Test {
 protected:
  void SetUp() override {
    char dir_template[] = "/tmp/orvo-logging-XXXXXX";
    ASSERT_NE(mkdtemp(dir_template), nullptr);
    dir_ = dir_template;
    g_captured = &captured_;
    g_swallow = true;
  }
  void TearDown() override {
    g_captured = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string LogPath() const { return dir_ + "/test.log"; }

  void LogToFile(OldFileDeletionState delete_old = DELETE_OLD_LOG_FILE) {
    LoggingSettings settings;
    settings.logging_dest = LOG_TO_FILE;
    settings.log_file_path = LogPath();
    settings.delete_old = delete_old;
    ASSERT_TRUE(InitLogging(settings));
  }

  std::string ReadLog() const {
    std::ifstream in(LogPath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  ScopedLoggingSettings scoped_settings_;
  std::string dir_;
  std::vector<std::string> captured_;
};

TEST_F(LoggingTest, VerboseMessagesReachTheFileUpToTheLevel) {
  LogToFile();
  SetLogItems(false, false, false, false);
  SetMinLogLevel(-1);  // As --v=1 does.

  const int first_line = __LINE__ + 1;
  VLOG(1) << "level one";
  VLOG(2) << "level two";
  LOG(INFO) << "info";
  CloseLogFile();

  EXPECT_EQ(ReadLog(), "[VERBOSE1:logging_unittest.cc(" + std::to_string(first_line) +
                           ")] level one\n"
                           "[INFO:logging_unittest.cc(" +
                           std::to_string(first_line + 2) + ")] info\n");
}

// Logs name accounts, devices and pages and travel with crash reports: only
// their owner reads them, whether the file is new or left by an older run.
TEST_F(LoggingTest, LogFilesAreReadableByTheirOwnerOnly) {
  const mode_t previous_umask = umask(0);
  for (const bool existed_before : {false, true}) {
    SCOPED_TRACE(existed_before ? "an existing 0644 file" : "a new file");
    std::filesystem::remove(LogPath());
    if (existed_before) {
      const int fd = open(LogPath().c_str(), O_WRONLY | O_CREAT, 0644);
      ASSERT_GE(fd, 0);
      close(fd);
    }
    LogToFile(APPEND_TO_OLD_LOG_FILE);
    LOG(INFO) << "a line";
    CloseLogFile();

    struct stat info;
    ASSERT_EQ(stat(LogPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
  umask(previous_umask);
}

TEST_F(LoggingTest, VmoduleOverridesDecideBeforeTheDefaultLevel) {
  LogToFile();
  SetMinLogLevel(0);
  EXPECT_FALSE(VLOG_IS_ON(1));
  {
    ScopedVmoduleSwitches more;
    more.InitWithSwitches("logging_unittest=2");
    EXPECT_TRUE(VLOG_IS_ON(2));
    EXPECT_FALSE(VLOG_IS_ON(3));
    VLOG(2) << "from the module override";
    {
      // Added later, so the earlier pattern for this file still wins.
      ScopedVmoduleSwitches quieter;
      quieter.InitWithSwitches("*/base/*=0");
      EXPECT_TRUE(VLOG_IS_ON(2));
    }
  }
  EXPECT_FALSE(VLOG_IS_ON(1));
  VLOG(1) << "after the override";
  CloseLogFile();

  EXPECT_THAT(ReadLog(), HasSubstr("from the module override"));
  EXPECT_THAT(ReadLog(), Not(HasSubstr("after the override")));
}

// Puts --v and --vmodule on the process command line for one test.
class ScopedVlogSwitches {
 public:
  ScopedVlogSwitches(const char* v, const char* vmodule) {
    if (!base::CommandLine::InitializedForCurrentProcess()) {
      const char* argv[] = {"test"};
      base::CommandLine::Init(1, argv);
      owns_command_line_ = true;
    }
    auto* command_line = base::CommandLine::ForCurrentProcess();
    if (v)
      command_line->AppendSwitchASCII("v", v);
    if (vmodule)
      command_line->AppendSwitchASCII("vmodule", vmodule);
  }
  ~ScopedVlogSwitches() {
    if (owns_command_line_) {
      base::CommandLine::Reset();
      return;
    }
    base::CommandLine::ForCurrentProcess()->RemoveSwitch("v");
    base::CommandLine::ForCurrentProcess()->RemoveSwitch("vmodule");
  }

 private:
  bool owns_command_line_ = false;
};

TEST_F(LoggingTest, InitLoggingReadsVAndVmoduleFromTheCommandLine) {
  ScopedVlogSwitches switches("1", "logging_unittest=3,*/elsewhere/*=0");
  LogToFile();
  EXPECT_EQ(GetMinLogLevel(), -1);
  EXPECT_TRUE(VLOG_IS_ON(3));
  EXPECT_FALSE(VLOG_IS_ON(4));
  EXPECT_EQ(GetVlogLevel("/src/other.cc"), 1);
  EXPECT_EQ(GetVlogLevel("/src/elsewhere/other.cc"), 0);
}

TEST_F(LoggingTest, InvalidVerboseSwitchesAreReportedAndIgnored) {
  SetMinLogLevel(0);
  ScopedVlogSwitches switches("lots", "good=2,bad");
  SetLogMessageHandler(&CaptureHandler);
  LogToFile();
  EXPECT_EQ(GetMinLogLevel(), 0);
  EXPECT_EQ(GetVlogLevel("/src/good.cc"), 2);
  ASSERT_EQ(captured_.size(), 2u);
  EXPECT_THAT(captured_[0], HasSubstr("WARNING"));
  EXPECT_THAT(captured_[0], HasSubstr("Could not parse --v=\"lots\""));
  EXPECT_THAT(captured_[1], HasSubstr("Invalid --vmodule entry \"bad\""));
}

TEST_F(LoggingTest, ScopedVmoduleSwitchesCanTurnAFileDown) {
  SetMinLogLevel(-2);
  ScopedVmoduleSwitches quiet;
  quiet.InitWithSwitches("*/base/*=0");
  EXPECT_TRUE(VLOG_IS_ON(0));
  EXPECT_FALSE(VLOG_IS_ON(1));
  EXPECT_EQ(GetVlogLevel("/elsewhere/foo.cc"), 2);
}

TEST_F(LoggingTest, StartUpModuleOverridesQuietenMojoMediaAndTheStreamParser) {
  SetMinLogLevel(-2);
  ScopedVmoduleSwitches defaults;
  defaults.InitWithSwitches("*/mojo/*=0,*/media/*=0,*/net/http/http_stream_parser=0");
  EXPECT_EQ(GetVlogLevel("/src/kit/mojo/core/channel.cc"), 0);
  EXPECT_EQ(GetVlogLevel("/src/kit/media/base/audio_bus.cc"), 0);
  EXPECT_EQ(GetVlogLevel("/src/kit/net/http/http_stream_parser.cc"), 0);
  EXPECT_EQ(GetVlogLevel("/src/kit/net/http/http_server.cc"), 2);
  EXPECT_EQ(GetVlogLevel("/src/streamcore/platform.cc"), 2);
}

TEST_F(LoggingTest, LinePrefixHoldsTheChosenItems) {
  struct Case {
    bool process_id, thread_id, timestamp, tickcount;
    const char* prefix_regex;
  };
  const std::string pid = std::to_string(getpid());
  const std::string tid = std::to_string(gettid());
  const Case kCases[] = {
      {false, false, false, false, ""},
      {true, false, false, false, "PID:"},
      {false, true, false, false, "TID:"},
      {false, false, true, false, "[0-9]{4}/[0-9]{6}\\.[0-9]{6}:"},
      {false, false, false, true, "[0-9]+:"},
      {true, true, true, true, "PID:TID:[0-9]{4}/[0-9]{6}\\.[0-9]{6}:[0-9]+:"},
      {false, true, false, true, "TID:[0-9]+:"},  // What --log-file runs use.
  };
  SetLogMessageHandler(&CaptureHandler);
  for (const Case& c : kCases) {
    captured_.clear();
    SetLogItems(c.process_id, c.thread_id, c.timestamp, c.tickcount);
    LOG(WARNING) << "hello";
    ASSERT_EQ(captured_.size(), 1u);
    std::string expected = std::string("\\[") + c.prefix_regex +
                           "WARNING:logging_unittest\\.cc\\([0-9]+\\)\\] hello\n";
    expected = std::regex_replace(expected, std::regex("PID"), pid);
    expected = std::regex_replace(expected, std::regex("TID"), tid);
    EXPECT_TRUE(std::regex_match(captured_[0], std::regex(expected)))
        << captured_[0] << " does not match " << expected;
  }
}

TEST_F(LoggingTest, TimestampIsTheLocalTime) {
  SetLogMessageHandler(&CaptureHandler);
  SetLogItems(false, false, true, false);
  // time() reads a coarse clock that can lag the log's clock by a tick, so
  // read the same clock as the log line does.
  auto now = [] {
    timespec ts = {};
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts.tv_sec;
  };
  const time_t before = now();
  LOG(INFO) << "now";
  const time_t after = now();
  ASSERT_EQ(captured_.size(), 1u);
  auto format = [](time_t t) {
    tm local = {};
    localtime_r(&t, &local);
    char text[32];
    strftime(text, sizeof(text), "[%m%d/%H%M%S.", &local);
    return std::string(text);
  };
  EXPECT_TRUE(captured_[0].starts_with(format(before)) || captured_[0].starts_with(format(after)))
      << captured_[0];
}

TEST_F(LoggingTest, HandlerReturningTrueSwallowsTheMessage) {
  LogToFile();
  SetLogItems(false, false, false, false);
  SetLogMessageHandler(&CaptureHandler);

  g_swallow = true;
  LOG(ERROR) << "swallowed";
  g_swallow = false;
  LOG(ERROR) << "passed on";
  CloseLogFile();

  ASSERT_EQ(captured_.size(), 2u);
  EXPECT_THAT(captured_[0], HasSubstr("] swallowed\n"));
  EXPECT_THAT(ReadLog(), Not(HasSubstr("swallowed")));
  EXPECT_THAT(ReadLog(), HasSubstr("] passed on\n"));
}

TEST_F(LoggingTest, MessagesBelowTheMinimumLevelAreNotEvenFormatted) {
  SetLogMessageHandler(&CaptureHandler);
  SetMinLogLevel(LOGGING_WARNING);
  int evaluated = 0;
  auto count = [&evaluated] { return ++evaluated; };
  LOG(INFO) << count();
  VLOG(1) << count();
  LOG_IF(WARNING, false) << count();
  EXPECT_EQ(evaluated, 0);
  EXPECT_TRUE(captured_.empty());

  LOG(WARNING) << count();
  EXPECT_EQ(evaluated, 1);
  EXPECT_EQ(captured_.size(), 1u);
}

TEST_F(LoggingTest, PlogAppendsTheSystemErrorText) {
  SetLogMessageHandler(&CaptureHandler);
  SetLogItems(false, false, false, false);
  errno = ENOENT;
  PLOG(ERROR) << "open failed";
  ASSERT_EQ(captured_.size(), 1u);
  EXPECT_THAT(captured_[0], HasSubstr("] open failed: No such file or directory (2)\n"));
}

TEST_F(LoggingTest, OldFileIsKeptOrReplacedAsAsked) {
  {
    std::ofstream old(LogPath());
    old << "from before\n";
  }
  LogToFile(APPEND_TO_OLD_LOG_FILE);
  LOG(WARNING) << "appended";
  CloseLogFile();
  EXPECT_THAT(ReadLog(), HasSubstr("from before\n"));
  EXPECT_THAT(ReadLog(), HasSubstr("appended"));

  LogToFile(DELETE_OLD_LOG_FILE);
  LOG(WARNING) << "fresh";
  CloseLogFile();
  EXPECT_THAT(ReadLog(), Not(HasSubstr("from before")));
  EXPECT_THAT(ReadLog(), HasSubstr("fresh"));
  EXPECT_EQ(GetLogFileFullPath(), LogPath());
}

TEST_F(LoggingTest, ClosedFileOpensAgainWhileStillADestination) {
  LogToFile();
  LOG(WARNING) << "first";
  CloseLogFile();
  LOG(WARNING) << "second";
  CloseLogFile();
  EXPECT_THAT(ReadLog(), HasSubstr("first"));
  EXPECT_THAT(ReadLog(), HasSubstr("second"));
}

TEST_F(LoggingTest, UnopenableLogFileIsReported) {
  LoggingSettings settings;
  settings.logging_dest = LOG_TO_FILE;
  settings.log_file_path = dir_ + "/missing-dir/test.log";
  testing::internal::CaptureStderr();
  EXPECT_FALSE(InitLogging(settings));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_THAT(err, HasSubstr("Unable to open log file " + settings.log_file_path +
                             ": No such file or directory (2)"));

  settings.log_file_path.clear();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(InitLogging(settings));
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("without a log file path"));
}

TEST_F(LoggingTest, LinesOfManyThreadsAreWrittenWhole) {
  LogToFile();
  SetLogItems(false, true, false, false);
  constexpr int kThreads = 8;
  constexpr int kLinesPerThread = 200;
  const std::string payload(300, 'x');
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&payload, t] {
      for (int i = 0; i < kLinesPerThread; ++i)
        LOG(WARNING) << "t" << t << " i" << i << " " << payload;
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  CloseLogFile();

  std::istringstream lines(ReadLog());
  const std::regex whole(
      "\\[[0-9]+:WARNING:logging_unittest\\.cc\\([0-9]+\\)\\] t[0-9] i[0-9]+ x{300}");
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    ASSERT_TRUE(std::regex_match(line, whole)) << line;
  }
  EXPECT_EQ(count, kThreads * kLinesPerThread);
}

TEST_F(LoggingTest, ScopedLoggingSettingsRestoresEverything) {
  const int min_level = GetMinLogLevel();
  const std::string path = GetLogFileFullPath();
  {
    ScopedLoggingSettings inner;
    LogToFile();
    SetMinLogLevel(-3);
    SetLogMessageHandler(&CaptureHandler);
  }
  EXPECT_EQ(GetMinLogLevel(), min_level);
  EXPECT_EQ(GetLogFileFullPath(), path);
  EXPECT_EQ(GetLogMessageHandler(), nullptr);
}

// A death test's child runs the test body again up to the statement, so a
// temporary directory made there would differ from the parent's; the parent's
// path travels through the environment instead.
std::string DeathTestLogPath() {
  static constexpr char kVariable[] = "ORVO_LOGGING_DEATH_TEST_DIR";
  if (const char* inherited = getenv(kVariable))
    return std::string(inherited) + "/death.log";
  char dir_template[] = "/tmp/orvo-logging-death-XXXXXX";
  CHECK(mkdtemp(dir_template));
  setenv(kVariable, dir_template, 1);
  return std::string(dir_template) + "/death.log";
}

std::string ReadAndRemove(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::error_code ec;
  std::filesystem::remove_all(std::filesystem::path(path).parent_path(), ec);
  unsetenv("ORVO_LOGGING_DEATH_TEST_DIR");
  return text.str();
}

TEST(LoggingDeathTest, FatalWritesThenAborts) {
  EXPECT_DEATH(LOG(FATAL) << "fatal text " << 42,
               "FATAL:logging_unittest\\.cc\\([0-9]+\\)\\] fatal text 42");
}

TEST(LoggingDeathTest, FatalReachesTheLogFileBeforeTheProcessEnds) {
  ScopedLoggingSettings scoped_settings;
  const std::string path = DeathTestLogPath();
  EXPECT_DEATH(
      {
        LoggingSettings settings;
        settings.logging_dest = LOG_TO_FILE;
        settings.log_file_path = path;
        InitLogging(settings);
        LOG(FATAL) << "goodbye";
      },
      "goodbye");
  const std::string log = ReadAndRemove(path);
  EXPECT_THAT(log, HasSubstr("FATAL:logging_unittest.cc"));
  EXPECT_THAT(log, HasSubstr("] goodbye\n"));
}

TEST(LoggingDeathTest, FatalEndsTheProcessEvenWhenTheHandlerSwallowsIt) {
  ScopedLoggingSettings scoped_settings;
  EXPECT_DEATH(
      {
        SetLogMessageHandler(
            [](int, const char*, int, size_t, const std::string&) { return true; });
        LOG(FATAL) << "swallowed";
      },
      "");
}

}  // namespace
}  // namespace logging
