// Copyright Orvo Studio authors.
#include "streamcore/crash_monitor.h"

#include <signal.h>
#include <sys/resource.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/json/values_util.h"
#include "base/json/json_reader.h"
#include "base/test/scoped_command_line.h"
#include "base/unguessable_token.h"
#include "streamcore/streamcore_switches.h"

namespace streamcore {
namespace {

// The token as "restore.json" holds it.
std::string TokenText(const base::UnguessableToken& token) {
  return base::UnguessableTokenToValue(token).GetString();
}

class CrashMonitorTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_dir_.CreateUniqueTempDir());
    scoped_command_line_.GetProcessCommandLine()->AppendSwitchPath(switches::kDataPath,
                                                                   temp_dir_.GetPath());
  }

  base::FilePath file() const { return temp_dir_.GetPath().Append("restore.json"); }

  void WriteRestoreFile(const std::string& text) { ASSERT_TRUE(base::WriteFile(file(), text)); }

  std::optional<base::Value::Dict> ReadRestoreFile() const {
    std::string text;
    if (!base::ReadFileToString(file(), &text))
      return std::nullopt;
    return base::JSONReader::ReadDict(text);
  }

  base::test::ScopedCommandLine scoped_command_line_;
  base::ScopedTempDir temp_dir_;
  const base::UnguessableToken crashed_ = base::UnguessableToken::Create();
  const base::UnguessableToken other_ = base::UnguessableToken::Create();
};

TEST_F(CrashMonitorTest, CleanStartWritesCountZeroAndDeletesTheFileAtTheEnd) {
  {
    CrashMonitor monitor;
    EXPECT_FALSE(monitor.InCrashRecovery());
    EXPECT_FALSE(base::PathExists(file()));

    EXPECT_FALSE(monitor.CompareAndCommitCheckpoint(crashed_));
    std::string text;
    ASSERT_TRUE(base::ReadFileToString(file(), &text));
    // Compact: no blanks or line breaks.
    EXPECT_EQ(text, "{\"count\":0,\"current\":\"" + TokenText(crashed_) + "\"}");

    EXPECT_FALSE(monitor.CompareAndCommitCheckpoint(other_));
    EXPECT_EQ(*ReadRestoreFile()->FindString("current"), TokenText(other_));
  }
  EXPECT_FALSE(base::PathExists(file()));
}

TEST_F(CrashMonitorTest, ReadsWhatTheCrashedRunLeft) {
  const std::string t = TokenText(crashed_);
  const struct {
    const char* what;
    std::string contents;
    bool needs_fresh_session;
    bool crashed_checkpoint_matches;
    std::optional<int> count_written;
  } kCases[] = {
      {"first pass crashed", "{\"count\":0,\"current\":\"" + t + "\"}", false, true, 1},
      {"recovery crashed", "{\"count\":1,\"current\":\"" + t + "\"}", true, true, 1},
      {"count missing", "{\"current\":\"" + t + "\"}", true, true, std::nullopt},
      {"count not an integer", "{\"count\":\"0\",\"current\":\"" + t + "\"}", true, true,
       std::nullopt},
      {"no current", "{\"count\":0}", true, false, 0},
      {"current not a token", "{\"count\":0,\"current\":\"scene-1\"}", true, false, 0},
      {"not JSON", "{\"count\":0,", true, false, std::nullopt},
      {"a list", "[0]", true, false, std::nullopt},
      {"empty file", "", true, false, std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    WriteRestoreFile(c.contents);
    CrashMonitor monitor;
    EXPECT_TRUE(monitor.InCrashRecovery());
    EXPECT_EQ(monitor.IsFreshSessionRequired(), c.needs_fresh_session);
    EXPECT_FALSE(monitor.CompareAndCommitCheckpoint(other_));
    EXPECT_EQ(monitor.CompareAndCommitCheckpoint(crashed_), c.crashed_checkpoint_matches);

    std::optional<base::Value::Dict> written = ReadRestoreFile();
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->FindInt("count"), c.count_written);
    EXPECT_EQ(*written->FindString("current"), t);
  }
}

TEST_F(CrashMonitorTest, KeepsKeysItDoesNotKnow) {
  WriteRestoreFile("{\"count\":0,\"current\":\"" + TokenText(crashed_) +
                   "\",\"session\":{\"name\":\"Show\"}}");
  CrashMonitor monitor;
  monitor.CompareAndCommitCheckpoint(other_);
  EXPECT_EQ(*ReadRestoreFile()->FindStringByDottedPath("session.name"), "Show");
}

TEST_F(CrashMonitorTest, DisabledRecoveryNeverSkipsButStillKeepsTheFile) {
  scoped_command_line_.GetProcessCommandLine()->AppendSwitch("disable-crash-recovery");
  WriteRestoreFile("{\"count\":0,\"current\":\"" + TokenText(crashed_) + "\"}");
  {
    CrashMonitor monitor;
    EXPECT_FALSE(monitor.InCrashRecovery());
    EXPECT_FALSE(monitor.CompareAndCommitCheckpoint(crashed_));
    EXPECT_EQ(*ReadRestoreFile()->FindString("current"), TokenText(crashed_));
  }
  EXPECT_FALSE(base::PathExists(file()));
}

TEST_F(CrashMonitorTest, UnreadableFileMeansAFreshSessionAndWritesFailQuietly) {
  // A directory in the file's place can be neither read nor replaced.
  ASSERT_TRUE(base::CreateDirectory(file().Append("stuck")));
  CrashMonitor monitor;
  EXPECT_TRUE(monitor.InCrashRecovery());
  EXPECT_TRUE(monitor.IsFreshSessionRequired());
  EXPECT_FALSE(monitor.CompareAndCommitCheckpoint(crashed_));
  EXPECT_TRUE(base::DirectoryExists(file().Append("stuck")));
}

// Caps the size of files the process may write, the way a full disk or a
// crash in the middle of write() leaves a file: the write stops part-way.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ScopedFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit saved_;
  sighandler_t old_handler_;
};

TEST_F(CrashMonitorTest, AnInterruptedWriteKeepsThePreviousCheckpoint) {
  const std::string before = "{\"count\":0,\"current\":\"" + TokenText(crashed_) + "\"}";
  WriteRestoreFile(before);
  CrashMonitor monitor;
  {
    ScopedFileSizeLimit limit(/*bytes=*/12);
    monitor.CompareAndCommitCheckpoint(other_);
  }
  std::string after;
  ASSERT_TRUE(base::ReadFileToString(file(), &after));
  EXPECT_EQ(after, before);

  // As if the process had died here (the first monitor never ends): the next
  // start still finds the checkpoint it can skip, rather than a torn file
  // that forces a fresh session.
  CrashMonitor next_start;
  EXPECT_TRUE(next_start.InCrashRecovery());
  EXPECT_FALSE(next_start.IsFreshSessionRequired());
  EXPECT_TRUE(next_start.CompareAndCommitCheckpoint(crashed_));
}

}  // namespace
}  // namespace streamcore
