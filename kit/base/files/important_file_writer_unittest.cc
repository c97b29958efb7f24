// Copyright Orvo Studio authors.
#include "base/files/important_file_writer.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/files/file_enumerator.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"

namespace base {
namespace {

// Every entry of `dir`, so a test can tell that no temporary was left.
std::vector<std::string> Entries(const FilePath& dir) {
  std::vector<std::string> names;
  FileEnumerator enumerator(dir, false,
                            FileEnumerator::FILES | FileEnumerator::DIRECTORIES |
                                FileEnumerator::SHOW_SYM_LINKS);
  for (FilePath p = enumerator.Next(); !p.empty(); p = enumerator.Next()) {
    names.push_back(p.BaseName().value());
  }
  return names;
}

class ImportantFileWriterTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_dir_.CreateUniqueTempDir());
    file_ = temp_dir_.GetPath().Append("state.json");
  }

  std::string Read(const FilePath& path) {
    std::string contents;
    EXPECT_TRUE(ReadFileToString(path, &contents));
    return contents;
  }

  ScopedTempDir temp_dir_;
  FilePath file_;
};

TEST_F(ImportantFileWriterTest, CreatesAndReplacesFilesWithNoTemporaryLeft) {
  EXPECT_TRUE(ImportantFileWriter::WriteFileAtomically(file_, "first"));
  EXPECT_EQ(Read(file_), "first");
  int mode = 0;
  ASSERT_TRUE(GetPosixFilePermissions(file_, &mode));
  EXPECT_EQ(mode, 0600);

  EXPECT_TRUE(ImportantFileWriter::WriteFileAtomically(file_, "second, longer", "Prefs"));
  EXPECT_EQ(Read(file_), "second, longer");
  EXPECT_TRUE(ImportantFileWriter::WriteFileAtomically(file_, ""));
  EXPECT_EQ(Read(file_), "");
  EXPECT_EQ(Entries(temp_dir_.GetPath()), std::vector<std::string>{"state.json"});
}

TEST_F(ImportantFileWriterTest, AFailedReplaceLeavesTheOldContentsAndNoTemporary) {
  // The temporary cannot be made: the directory does not exist.
  EXPECT_FALSE(ImportantFileWriter::WriteFileAtomically(
      temp_dir_.GetPath().Append("missing/state.json"), "data"));

  // The rename fails: the target is a non-empty directory, which stays.
  const FilePath dir_target = temp_dir_.GetPath().Append("dir");
  ASSERT_TRUE(CreateDirectory(dir_target));
  ASSERT_TRUE(WriteFile(dir_target.Append("inner"), "keep"));
  EXPECT_FALSE(ImportantFileWriter::WriteFileAtomically(dir_target, "data"));
  EXPECT_EQ(Read(dir_target.Append("inner")), "keep");

  EXPECT_EQ(Entries(temp_dir_.GetPath()), std::vector<std::string>{"dir"});
}

// The disk fills up in the middle of the write, simulated with a file-size
// limit in a child process (exit codes: 0 all well, 1 the write claimed
// success, 2 the old file changed, 3 a temporary was left).
TEST_F(ImportantFileWriterTest, AWriteThatRunsOutOfSpaceKeepsTheOldFile) {
  auto write_beyond_limit = [this]() {
    if (!ImportantFileWriter::WriteFileAtomically(file_, "old")) _exit(4);
    signal(SIGXFSZ, SIG_IGN);  // The limit then gives EFBIG instead of a signal.
    const rlimit limit = {1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    if (ImportantFileWriter::WriteFileAtomically(file_, std::string(64 * 1024, 'x'))) _exit(1);
    std::string contents;
    if (!ReadFileToString(file_, &contents) || contents != "old") _exit(2);
    if (Entries(temp_dir_.GetPath()) != std::vector<std::string>{"state.json"}) _exit(3);
    _exit(0);
  };
  EXPECT_EXIT(write_beyond_limit(), testing::ExitedWithCode(0), "");
}

TEST_F(ImportantFileWriterTest, ReplacesALinkRatherThanWritingThroughIt) {
  const FilePath elsewhere = temp_dir_.GetPath().Append("elsewhere");
  ASSERT_TRUE(WriteFile(elsewhere, "untouched"));
  ASSERT_TRUE(CreateSymbolicLink(elsewhere, file_));
  EXPECT_TRUE(ImportantFileWriter::WriteFileAtomically(file_, "new"));
  EXPECT_FALSE(IsLink(file_));
  EXPECT_EQ(Read(file_), "new");
  EXPECT_EQ(Read(elsewhere), "untouched");
}

}  // namespace
}  // namespace base
