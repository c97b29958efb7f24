// Copyright Orvo Studio authors.
#include "base/check.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/check_op.h"
#include "base/logging.h"
#include "base/test/scoped_logging_settings.h"

namespace {

enum class Mode { kIdle = 1, kLive = 2 };

TEST(CheckDeathTest, FailedCheckPrintsTheConditionAndTheStreamedText) {
  const int value = 1;
  EXPECT_DEATH(CHECK(value == 2) << "streamed " << 7,
               "FATAL:check_unittest\\.cc\\([0-9]+\\)\\] Check failed: value == 2\\. streamed 7");
}

TEST(CheckDeathTest, FailedCheckOpPrintsBothValues) {
  const int a = 1;
  const int b = 2;
  const std::string name = "cam";
  const Mode mode = Mode::kIdle;
  EXPECT_DEATH(CHECK_EQ(a, b) << "context", "Check failed: a == b \\(1 vs\\. 2\\)\\. context");
  EXPECT_DEATH(CHECK_NE(name, std::string("cam")),
               "Check failed: name != std::string\\(\"cam\"\\) \\(cam vs\\. cam\\)");
  EXPECT_DEATH(CHECK_GT(a, b), "Check failed: a > b \\(1 vs\\. 2\\)");
  EXPECT_DEATH(CHECK_EQ(mode, Mode::kLive), "Check failed: mode == Mode::kLive \\(1 vs\\. 2\\)");
}

TEST(CheckDeathTest, NotreachedDies) {
  EXPECT_DEATH(NOTREACHED() << "here", "NOTREACHED hit\\. here");
}

TEST(CheckDeathTest, FailedCheckReachesTheLogFile) {
  logging::ScopedLoggingSettings scoped_settings;
  // The death test's child runs this body again; it must find the parent's
  // directory, not make its own.
  static constexpr char kVariable[] = "ORVO_CHECK_DEATH_TEST_DIR";
  std::string dir;
  if (const char* inherited = getenv(kVariable)) {
    dir = inherited;
  } else {
    char dir_template[] = "/tmp/orvo-check-XXXXXX";
    ASSERT_NE(mkdtemp(dir_template), nullptr);
    dir = dir_template;
    setenv(kVariable, dir_template, 1);
  }
  const std::string path = dir + "/check.log";

  EXPECT_DEATH(
      {
        logging::LoggingSettings settings;
        settings.logging_dest = logging::LOG_TO_FILE;
        settings.log_file_path = path;
        logging::InitLogging(settings);
        CHECK(path.empty()) << "in the file";
      },
      "Check failed: path\\.empty\\(\\)\\. in the file");

  unsetenv(kVariable);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_THAT(text.str(), testing::HasSubstr("Check failed: path.empty(). in the file"));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST(CheckTest, PassingChecksDoNotEvaluateTheirMessage) {
  int evaluated = 0;
  auto count = [&evaluated] { return ++evaluated; };
  CHECK(true) << count();
  CHECK_EQ(1, 1) << count();
  DCHECK(true) << count();
  EXPECT_EQ(evaluated, 0);
}

}  // namespace
