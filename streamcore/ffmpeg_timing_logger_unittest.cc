// Copyright Orvo Studio authors.
#include "streamcore/ffmpeg_timing_logger.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/files/scoped_temp_dir.h"
#include "base/json/json_reader.h"
#include "base/values.h"

namespace streamcore {
namespace {

// The log is once per process: each case runs in a child that exits
// normally, so the log's exit handler writes the summary.
std::vector<base::Value::Dict> RunInChildAndRead(const base::FilePath& path,
                                                 void (*body)(const base::FilePath&)) {
  const pid_t child = fork();
  if (child == 0) {
    body(path);
    exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::vector<base::Value::Dict> lines;
  std::ifstream in(path.value());
  for (std::string line; std::getline(in, line);) {
    auto dict = base::JSONReader::ReadDict(line);
    EXPECT_TRUE(dict) << line;
    if (dict)
      lines.push_back(std::move(*dict));
  }
  return lines;
}

TEST(FFmpegTimingLoggerTest, WritesMetadataRegistrationsBeforeEventsAndASummary) {
  base::ScopedTempDir dir;
  ASSERT_TRUE(dir.CreateUniqueTempDir());
  const auto lines = RunInChildAndRead(dir.GetPath().Append("timing.jsonl"), [](const base::FilePath& path) {
    if (!InitializeFFmpegTimingLogger(path))
      exit(1);
    const uint32_t first = RegisterFFmpegTimingMuxer(1935, false, "output.a");
    const uint32_t second = RegisterFFmpegTimingMuxer(443, true, "output.b");
    if (first != 1 || second != 2)
      exit(2);
    FFmpegTimingEvent event;
    event.kind = static_cast<uint8_t>(FFmpegTimingEventKind::kWriteFrame);
    event.muxer_id = second;
    event.bytes = 1234;
    RecordFFmpegTimingEvent(event);
    event.kind = 8;
    event.muxer_id = 0;
    RecordFFmpegTimingEvent(event);
    {
      ScopedFFmpegTimingMuxer scoped(first);
      if (CurrentFFmpegTimingMuxer() != first)
        exit(3);
    }
    if (CurrentFFmpegTimingMuxer() != 0)
      exit(4);
  });
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(*lines.front().FindString("event"), "metadata");
  EXPECT_EQ(lines.front().FindInt("schema_version"), 1);
  EXPECT_EQ(*lines.back().FindString("event"), "summary");
  EXPECT_EQ(lines.back().FindInt("dropped_records"), 0);
  EXPECT_EQ(lines.back().FindBool("write_failed"), false);
  bool created = false;
  int events = 0;
  for (const auto& line : lines) {
    const std::string kind = *line.FindString("event");
    if (kind == "muxer_created" && line.FindInt("muxer_id") == 2) {
      created = true;
      EXPECT_EQ(*line.FindString("output_id"), "output.b");
      EXPECT_EQ(line.FindInt("port"), 443);
      EXPECT_EQ(line.FindBool("tls"), true);
    } else if (kind == "write_frame") {
      EXPECT_TRUE(created) << "a muxer's events follow its registration";
      EXPECT_EQ(line.FindInt("bytes"), 1234);
      EXPECT_EQ(line.FindDouble("ticks_us"), line.FindDouble("end_ticks_us"));
      ++events;
    } else if (kind == "unknown") {
      ++events;
    }
  }
  EXPECT_EQ(events, 2);
}

TEST(FFmpegTimingLoggerTest, AFileThatCannotBeOpenedLeavesTheLogOff) {
  base::ScopedTempDir dir;
  ASSERT_TRUE(dir.CreateUniqueTempDir());
  const base::FilePath missing = dir.GetPath().Append("missing/timing.jsonl");
  RunInChildAndRead(missing, [](const base::FilePath& path) {
    if (InitializeFFmpegTimingLogger(path) || IsFFmpegTimingLoggerEnabled() ||
        RegisterFFmpegTimingMuxer(1935, false, "x") != 0) {
      exit(1);
    }
  });
}

}  // namespace
}  // namespace streamcore
