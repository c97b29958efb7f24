// Copyright Orvo Studio authors.
#include "streamcore/log_rotation.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "base/at_exit.h"
#include "base/command_line.h"
#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/logging.h"
#include "base/test/scoped_command_line.h"
#include "base/test/scoped_logging_settings.h"
#include "base/time/time.h"
#include "streamcore/streamcore_switches.h"

namespace streamcore {
namespace {

using Files = std::map<std::string, std::string>;

// Stands for the log this run writes, whatever its exact lines.
constexpr char kThisRun[] = "<this run>";

base::Time LocalTime(int year, int month, int day, int hour, int minute, int second) {
  base::Time::Exploded exploded;
  exploded.year = year;
  exploded.month = month;
  exploded.day_of_month = day;
  exploded.hour = hour;
  exploded.minute = minute;
  exploded.second = second;
  base::Time time;
  CHECK(base::Time::FromLocalExploded(exploded, &time));
  return time;
}

class LogRotationTest : public testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(temp_dir_.CreateUniqueTempDir());
    command_line()->AppendSwitchPath(switches::kDataPath, temp_dir_.GetPath());
    LogRotation::ResetForTesting();
  }
  void TearDown() override { LogRotation::ResetForTesting(); }

  base::CommandLine* command_line() { return scoped_command_line_.GetProcessCommandLine(); }
  base::FilePath path(const std::string& name) const { return temp_dir_.GetPath().Append(name); }

  void Seed(const std::string& name, const std::string& contents,
            std::optional<base::Time> modified = std::nullopt) {
    ASSERT_TRUE(base::WriteFile(path(name), contents));
    if (modified) {
      ASSERT_TRUE(base::TouchFile(path(name), *modified, *modified));
    }
  }

  // The regular files of the data directory with their contents; this run's
  // log shows as kThisRun.
  Files ListFiles() const {
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(temp_dir_.GetPath().value())) {
      if (!entry.is_regular_file())
        continue;
      std::string contents;
      CHECK(base::ReadFileToString(base::FilePath(entry.path().string()), &contents));
      if (contents.find("Logging Initialized: ") != std::string::npos)
        contents = kThisRun;
      files[entry.path().filename().string()] = contents;
    }
    return files;
  }

  void ClearDirectory() {
    for (const auto& entry : std::filesystem::directory_iterator(temp_dir_.GetPath().value()))
      std::filesystem::remove_all(entry.path());
  }

  std::string Contents(const std::string& name) const {
    std::string contents;
    return base::ReadFileToString(path(name), &contents) ? contents : "<missing>";
  }

  void Start(int count = 10) {
    LogRotation log_rotation;
    log_rotation.Initialize(count);
  }
  void Exit() { base::AtExitManager::ProcessCallbacksNow(); }

  base::test::ScopedCommandLine scoped_command_line_;
  base::ScopedTempDir temp_dir_;
  logging::ScopedLoggingSettings scoped_logging_settings_;
  // Last, so an exit rotation a test left pending runs while the directory
  // and the command line are still there.
  base::ShadowingAtExitManager at_exit_manager_;
};

TEST_F(LogRotationTest, StartAndExitMoveTheFilesTheyFind) {
  const base::Time afternoon = LocalTime(2025, 3, 2, 13, 5, 9);
  const base::Time half_past_midnight = LocalTime(2025, 3, 2, 0, 30, 0);
  Files full_series;
  Files full_series_after_exit = {{"OrvoStudio_1.log", kThisRun}};
  for (int n = 1; n <= 10; ++n) {
    full_series["OrvoStudio_" + std::to_string(n) + ".log"] = "app " + std::to_string(n);
    full_series["Browser_" + std::to_string(n) + ".log"] = "browser " + std::to_string(n);
    if (n >= 2) {
      full_series_after_exit["OrvoStudio_" + std::to_string(n) + ".log"] =
          "app " + std::to_string(n - 1);
      full_series_after_exit["Browser_" + std::to_string(n) + ".log"] =
          "browser " + std::to_string(n - 1);
    }
  }
  const struct {
    const char* what;
    std::function<void(LogRotationTest*)> seed;
    Files after_start;
    Files after_exit;
  } kCases[] = {
      {"first run", [](LogRotationTest*) {}, {{"OrvoStudio_0.log", kThisRun}},
       {{"OrvoStudio_1.log", kThisRun}}},
      {"previous run crashed",
       [&](LogRotationTest* test) {
         test->Seed("OrvoStudio_0.log", "crashed app", afternoon);
         test->Seed("Browser_0.log", "crashed browser", half_past_midnight);
         test->Seed("OrvoStudio_1.log", "older");
       },
       {{"OrvoStudio_0.log", kThisRun},
        {"OrvoStudio_1.log", "older"},
        {"OrvoStudio_CrashLog_2025-03-02_at_01.05.09pm.log", "crashed app"},
        {"Browser_CrashLog_2025-03-02_at_12.30.00am.log", "crashed browser"}},
       {{"OrvoStudio_1.log", kThisRun},
        {"OrvoStudio_2.log", "older"},
        {"OrvoStudio_CrashLog_2025-03-02_at_01.05.09pm.log", "crashed app"},
        {"Browser_CrashLog_2025-03-02_at_12.30.00am.log", "crashed browser"}}},
      {"browser log left after a clean run",
       [](LogRotationTest* test) {
         test->Seed("Browser_0.log", "browser 0");
         test->Seed("Browser_1.log", "browser 1");
       },
       {{"OrvoStudio_0.log", kThisRun}, {"Browser_1.log", "browser 0"}},
       {{"OrvoStudio_1.log", kThisRun}, {"Browser_2.log", "browser 0"}}},
      {"full series",
       [&](LogRotationTest* test) {
         for (const auto& [name, contents] : full_series)
           test->Seed(name, contents);
       },
       [&] {
         Files files = full_series;
         files["OrvoStudio_0.log"] = kThisRun;
         return files;
       }(),
       full_series_after_exit},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ClearDirectory();
    LogRotation::ResetForTesting();
    c.seed(this);

    Start();
    EXPECT_EQ(ListFiles(), c.after_start);
    Exit();
    EXPECT_EQ(ListFiles(), c.after_exit);
  }
}

TEST_F(LogRotationTest, CleanRunsKeepTheNewestTenNumberedOneUp) {
  for (int runs : {3, 12}) {
    SCOPED_TRACE(runs);
    ClearDirectory();
    for (int run = 1; run <= runs; ++run) {
      LogRotation::ResetForTesting();
      Start();
      LOG(INFO) << "run " << run << " ends";
      Exit();
    }
    Files files = ListFiles();
    const int kept = std::min(runs, 10);
    EXPECT_EQ(files.size(), static_cast<size_t>(kept));
    for (int n = 1; n <= kept; ++n) {
      const std::string contents = Contents("OrvoStudio_" + std::to_string(n) + ".log");
      EXPECT_NE(contents.find("run " + std::to_string(runs - n + 1) + " ends"), std::string::npos)
          << "file " << n;
      EXPECT_NE(contents.find("Log rotation near complete. Elapsed Time: "), std::string::npos);
      // Written after the file was closed: it goes elsewhere only.
      EXPECT_EQ(contents.find("Log rotation complete."), std::string::npos);
    }
  }
}

TEST_F(LogRotationTest, AStuckCrashLogIsAppendedToAndNotRotated) {
  const base::Time afternoon = LocalTime(2025, 3, 2, 13, 5, 9);
  Seed("OrvoStudio_0.log", "crashed app\n", afternoon);
  // A non-empty directory under the crash log's name: the move must fail.
  ASSERT_TRUE(base::CreateDirectory(
      path("OrvoStudio_CrashLog_2025-03-02_at_01.05.09pm.log").Append("in-the-way")));

  Start();
  Exit();

  const std::string contents = Contents("OrvoStudio_0.log");
  EXPECT_EQ(contents.rfind("crashed app\n", 0), 0u) << contents;
  const size_t initialized = contents.find("Logging Initialized: ");
  const size_t warning = contents.find("Move crash log failed: ");
  ASSERT_NE(initialized, std::string::npos);
  ASSERT_NE(warning, std::string::npos);
  EXPECT_LT(initialized, warning);
  EXPECT_FALSE(base::PathExists(path("OrvoStudio_1.log")));
}

TEST_F(LogRotationTest, NoFileIsTouchedWithoutFileLogging) {
  const struct {
    const char* what;
    bool disable_switch;
    int count;
  } kCases[] = {
      {"--disable-file-logging", true, 10},
      {"count 0", false, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    base::test::ScopedCommandLine case_command_line;
    LogRotation::ResetForTesting();
    ClearDirectory();
    if (c.disable_switch)
      command_line()->AppendSwitch(switches::kDisableFileLogging);
    Seed("OrvoStudio_0.log", "app 0");
    Seed("Browser_0.log", "browser 0");
    const Files before = ListFiles();

    Start(c.count);
    LOG(INFO) << "not in a file";
    Exit();
    EXPECT_EQ(ListFiles(), before);
  }
}

TEST_F(LogRotationTest, InitializingTwiceRotatesOnceAtExit) {
  Start();
  Start();
  Exit();
  EXPECT_FALSE(base::PathExists(path("OrvoStudio_0.log")));
  EXPECT_TRUE(base::PathExists(path("OrvoStudio_1.log")));
  EXPECT_FALSE(base::PathExists(path("OrvoStudio_2.log")));
}

TEST_F(LogRotationTest, VerboseLevelTwoIsTheDefault) {
  const struct {
    const char* given;
    const char* expected;
  } kCases[] = {
      {nullptr, "2"},
      {"0", "0"},
      {"3", "3"},
  };
  for (const auto& c : kCases) {
    base::test::ScopedCommandLine case_command_line;
    base::CommandLine* line = base::CommandLine::ForCurrentProcess();
    if (c.given)
      line->AppendSwitchASCII("v", c.given);
    LogRotation log_rotation;
    EXPECT_EQ(line->GetSwitchValueASCII("v"), c.expected);
  }
}

TEST_F(LogRotationTest, VerboseLevelTwoReachesTheFile) {
  Start();
  VLOG(2) << "level two";
  VLOG(3) << "level three";
  const std::string contents = Contents("OrvoStudio_0.log");
  EXPECT_NE(contents.find("level two"), std::string::npos);
  EXPECT_EQ(contents.find("level three"), std::string::npos);
}

TEST_F(LogRotationTest, BrowserCrashLogReplacesOneOfTheSameName) {
  const base::Time evening = LocalTime(2024, 12, 31, 23, 59, 58);
  Seed("Browser_CrashLog_2024-12-31_at_11.59.58pm.log", "earlier crash");
  Seed("Browser_0.log", "went down", evening);

  LogRotation::CreateBrowserCrashLog();

  EXPECT_EQ(ListFiles(), (Files{{"Browser_CrashLog_2024-12-31_at_11.59.58pm.log", "went down"}}));
  // Nothing to move is not an error.
  LogRotation::CreateBrowserCrashLog();
}

}  // namespace
}  // namespace streamcore
