// Copyright Orvo Studio authors.
#include "base/test/scoped_log_capture.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/test/scoped_logging_settings.h"

namespace base::test {
namespace {

// A handler of the test's own, installed before a capture, to see what the
// capture hands on.
std::vector<std::string>* g_outer_lines = nullptr;

bool OuterHandler(int, const char*, int, size_t message_start,
                  const std::string& str) {
  if (g_outer_lines)
    g_outer_lines->push_back(str.substr(message_start));
  return true;  // Keeps the test output clean.
}

class ScopedLogCaptureTest : public testing::Test {
 protected:
  void SetUp() override {
    g_outer_lines = &outer_lines_;
    logging::SetLogMessageHandler(&OuterHandler);
  }
  void TearDown() override { g_outer_lines = nullptr; }

  logging::ScopedLoggingSettings restore_logging_;
  std::vector<std::string> outer_lines_;
};

TEST_F(ScopedLogCaptureTest, KeepsTheChosenPartOfEachLine) {
  using Part = ScopedLogCapture::Part;
  const struct {
    Part part;
    bool has_prefix;
    std::string expected_end;
  } kCases[] = {
      {Part::kWholeLine, true, "] first line\n"},
      {Part::kMessage, false, "first line\n"},
      {Part::kMessageTrimmed, false, "first line"},
  };
  for (const auto& c : kCases) {
    ScopedLogCapture capture(c.part);
    LOG(WARNING) << "first line";
    const std::vector<ScopedLogCapture::Entry> entries = capture.entries();
    ASSERT_EQ(entries.size(), 1u) << static_cast<int>(c.part);
    EXPECT_EQ(entries[0].severity, logging::LOGGING_WARNING);
    const std::string& text = entries[0].text;
    EXPECT_EQ(text.starts_with("["), c.has_prefix) << text;
    EXPECT_TRUE(text.ends_with(c.expected_end)) << text;
    if (!c.has_prefix) {
      EXPECT_EQ(text, c.expected_end);
    }
  }
}

TEST_F(ScopedLogCaptureTest, LetsLinesThroughOrSwallowsThem) {
  {
    ScopedLogCapture passing;
    LOG(ERROR) << "handed on";
    EXPECT_TRUE(passing.Contains("handed on"));
  }
  {
    ScopedLogCapture swallowing(ScopedLogCapture::Part::kWholeLine,
                                 ScopedLogCapture::Disposition::kSwallow);
    LOG(ERROR) << "kept back";
    EXPECT_TRUE(swallowing.Contains("kept back"));
  }
  EXPECT_EQ(outer_lines_, std::vector<std::string>{"handed on\n"});
}

TEST_F(ScopedLogCaptureTest, NestedCapturesEachKeepALineUntilOneSwallowsIt) {
  ScopedLogCapture outer(ScopedLogCapture::Part::kMessageTrimmed,
                         ScopedLogCapture::Disposition::kSwallow);
  {
    ScopedLogCapture inner(ScopedLogCapture::Part::kMessageTrimmed);
    LOG(ERROR) << "both";
    EXPECT_EQ(inner.lines(), std::vector<std::string>{"both"});
  }
  LOG(ERROR) << "outer only";
  EXPECT_EQ(outer.lines(), (std::vector<std::string>{"both", "outer only"}));
  EXPECT_TRUE(outer_lines_.empty());
}

TEST_F(ScopedLogCaptureTest, RestoresTheHandlerAndTheMinimumLevel) {
  logging::SetMinLogLevel(logging::LOGGING_ERROR);
  {
    ScopedLogCapture capture;
    capture.SetMinLogLevel(-2);
    EXPECT_NE(logging::GetLogMessageHandler(), &OuterHandler);
    EXPECT_EQ(logging::GetMinLogLevel(), -2);
    VLOG(2) << "verbose";
    EXPECT_EQ(capture.CountContaining("verbose"), 1u);
  }
  EXPECT_EQ(logging::GetLogMessageHandler(), &OuterHandler);
  EXPECT_EQ(logging::GetMinLogLevel(), logging::LOGGING_ERROR);

  // Without a level of its own the capture leaves the level alone.
  {
    ScopedLogCapture capture;
    LOG(WARNING) << "below the level";
    EXPECT_TRUE(capture.lines().empty());
  }
  EXPECT_EQ(logging::GetMinLogLevel(), logging::LOGGING_ERROR);
}

TEST_F(ScopedLogCaptureTest, KeepsEveryLineFromManyThreads) {
  constexpr int kThreads = 8;
  constexpr int kLinesEach = 200;
  ScopedLogCapture capture(ScopedLogCapture::Part::kWholeLine,
                           ScopedLogCapture::Disposition::kSwallow);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < kLinesEach; ++i)
        LOG(INFO) << "from a thread";
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(capture.CountContaining("from a thread"),
            static_cast<size_t>(kThreads * kLinesEach));
  capture.Clear();
  EXPECT_TRUE(capture.entries().empty());
}

TEST_F(ScopedLogCaptureTest, TheCallbackSeesEachKeptLineInOrder) {
  std::vector<std::string> seen;
  ScopedLogCapture capture(ScopedLogCapture::Part::kMessageTrimmed);
  capture.SetCallback(base::BindRepeating(
      [](std::vector<std::string>* seen, int severity, const std::string& text) {
        seen->push_back(std::to_string(severity) + ":" + text);
      },
      &seen));
  LOG(INFO) << "one";
  LOG(ERROR) << "two";
  EXPECT_EQ(seen, (std::vector<std::string>{"0:one", "2:two"}));
}

TEST(ScopedLogCaptureDeathTest, EndingOutOfOrderStopsTheProcess) {
  EXPECT_DEATH(
      {
        auto outer = std::make_unique<ScopedLogCapture>();
        ScopedLogCapture inner;
        outer.reset();
      },
      "reverse order");
}

}  // namespace
}  // namespace base::test
