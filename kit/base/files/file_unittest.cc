// Copyright Orvo Studio authors.
#include "base/files/file.h"

#include <fcntl.h>

#include <string>

#include <gtest/gtest.h>

#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"

namespace base {
namespace {

class FileTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(temp_dir_.CreateUniqueTempDir()); }
  FilePath Path(const char* name) const { return temp_dir_.GetPath().Append(name); }
  ScopedTempDir temp_dir_;
};

TEST_F(FileTest, OpenFlagsDecideWhetherFilesAreCreatedOrTruncated) {
  ASSERT_TRUE(WriteFile(Path("existing"), "content"));
  const struct {
    const char* name;
    uint32_t flags;
    bool valid;
    bool created;
    File::Error error;
    int64_t length_after;
  } cases[] = {
      {"missing", File::FLAG_OPEN | File::FLAG_READ, false, false, File::FILE_ERROR_NOT_FOUND, -1},
      {"existing", File::FLAG_OPEN | File::FLAG_READ, true, false, File::FILE_OK, 7},
      {"existing", File::FLAG_CREATE | File::FLAG_WRITE, false, false, File::FILE_ERROR_EXISTS, -1},
      {"new1", File::FLAG_CREATE | File::FLAG_WRITE, true, true, File::FILE_OK, 0},
      {"existing", File::FLAG_OPEN_ALWAYS | File::FLAG_WRITE, true, false, File::FILE_OK, 7},
      {"new2", File::FLAG_OPEN_ALWAYS | File::FLAG_WRITE, true, true, File::FILE_OK, 0},
      {"existing", File::FLAG_OPEN_TRUNCATED | File::FLAG_WRITE, true, false, File::FILE_OK, 0},
      {"new3", File::FLAG_CREATE_ALWAYS | File::FLAG_WRITE, true, true, File::FILE_OK, 0},
  };
  for (const auto& c : cases) {
    File file(Path(c.name), c.flags);
    EXPECT_EQ(file.IsValid(), c.valid) << c.name << " " << c.flags;
    EXPECT_EQ(file.error_details(), c.error) << c.name << " " << c.flags;
    EXPECT_EQ(file.created(), c.created) << c.name << " " << c.flags;
    if (file.IsValid()) {
      EXPECT_EQ(file.GetLength(), c.length_after) << c.name;
    }
  }
  File dir(temp_dir_.GetPath(), File::FLAG_OPEN | File::FLAG_WRITE);
  EXPECT_EQ(dir.error_details(), File::FILE_ERROR_ACCESS_DENIED);
}

TEST_F(FileTest, ReadsAndWritesAtOffsetsAndAtThePosition) {
  File file(Path("f"), File::FLAG_CREATE | File::FLAG_READ | File::FLAG_WRITE);
  ASSERT_TRUE(file.IsValid());
  EXPECT_EQ(file.WriteAtCurrentPos("hello", 5), 5);
  EXPECT_EQ(file.Write(10, "world", 5), 5);  // Leaves a hole of zeros.
  EXPECT_EQ(file.GetLength(), 15);

  char buffer[16] = {};
  EXPECT_EQ(file.Read(0, buffer, 15), 15);
  EXPECT_EQ(std::string(buffer, 15), std::string("hello\0\0\0\0\0world", 15));
  EXPECT_EQ(file.Read(13, buffer, 10), 2) << "a read stops at the end";
  EXPECT_EQ(file.Read(100, buffer, 10), 0);
  EXPECT_EQ(file.Read(-1, buffer, 10), -1);

  // Offset I/O does not move the position, which is still after "hello".
  EXPECT_EQ(file.ReadAtCurrentPos(buffer, 5), 5);
  EXPECT_EQ(std::string(buffer, 5), std::string(5, '\0'));
  EXPECT_EQ(file.Seek(File::FROM_BEGIN, 1), 1);
  EXPECT_EQ(file.ReadAtCurrentPosNoBestEffort(buffer, 4), 4);
  EXPECT_EQ(std::string(buffer, 4), "ello");

  EXPECT_TRUE(file.SetLength(3));
  EXPECT_EQ(file.GetLength(), 3);
  EXPECT_FALSE(file.SetLength(-1));
  EXPECT_TRUE(file.Flush());

  const uint8_t bytes[] = {1, 2, 3};
  EXPECT_EQ(file.Write(0, std::span<const uint8_t>(bytes)), 3u);
  uint8_t read_bytes[3] = {};
  EXPECT_EQ(file.Read(0, std::span<uint8_t>(read_bytes)), 3u);
  EXPECT_EQ(read_bytes[2], 3);
}

TEST_F(FileTest, AppendingWritesAlwaysGoToTheEnd) {
  ASSERT_TRUE(WriteFile(Path("log"), "one\n"));
  File file(Path("log"), File::FLAG_OPEN | File::FLAG_APPEND);
  ASSERT_TRUE(file.IsValid());
  EXPECT_EQ(file.Write(0, "two\n", 4), 4);
  EXPECT_EQ(file.WriteAtCurrentPos("three\n", 6), 6);
  file.Close();
  std::string contents;
  ASSERT_TRUE(ReadFileToString(Path("log"), &contents));
  EXPECT_EQ(contents, "one\ntwo\nthree\n");
}

TEST_F(FileTest, LocksConflictBetweenOpenFiles) {
  File first(Path("lock"), File::FLAG_CREATE | File::FLAG_WRITE);
  File second(Path("lock"), File::FLAG_OPEN | File::FLAG_WRITE);
  ASSERT_TRUE(first.IsValid() && second.IsValid());
  EXPECT_EQ(first.Lock(File::LockMode::kExclusive), File::FILE_OK);
  EXPECT_EQ(second.Lock(File::LockMode::kExclusive), File::FILE_ERROR_IN_USE);
  EXPECT_EQ(second.Lock(File::LockMode::kShared), File::FILE_ERROR_IN_USE);
  EXPECT_EQ(first.Unlock(), File::FILE_OK);
  EXPECT_EQ(second.Lock(File::LockMode::kShared), File::FILE_OK);
  EXPECT_EQ(first.Lock(File::LockMode::kShared), File::FILE_OK);
}

TEST_F(FileTest, OwnershipMovesAndDescriptorsDoNotLeakIntoChildren) {
  File file(Path("f"), File::FLAG_CREATE | File::FLAG_WRITE);
  ASSERT_TRUE(file.IsValid());
  EXPECT_TRUE(fcntl(file.GetPlatformFile(), F_GETFD) & FD_CLOEXEC);

  File moved(std::move(file));
  EXPECT_TRUE(moved.IsValid());
  File duplicate = moved.Duplicate();
  EXPECT_TRUE(duplicate.IsValid());
  EXPECT_NE(duplicate.GetPlatformFile(), moved.GetPlatformFile());

  const PlatformFile fd = moved.TakePlatformFile();
  EXPECT_FALSE(moved.IsValid());
  File adopted{ScopedPlatformFile(fd)};
  EXPECT_TRUE(adopted.IsValid());
  EXPECT_EQ(adopted.error_details(), File::FILE_OK);

  File::Info info;
  ASSERT_TRUE(adopted.GetInfo(&info));
  EXPECT_EQ(info.size, 0);
}

TEST(FileErrorTest, ErrorsHaveStableNames) {
  EXPECT_EQ(File::ErrorToString(File::FILE_OK), "FILE_OK");
  EXPECT_EQ(File::ErrorToString(File::FILE_ERROR_NOT_FOUND), "FILE_ERROR_NOT_FOUND");
  EXPECT_EQ(File::ErrorToString(File::FILE_ERROR_NO_SPACE), "FILE_ERROR_NO_SPACE");
  EXPECT_EQ(File::OSErrorToFileError(ENOENT), File::FILE_ERROR_NOT_FOUND);
  EXPECT_EQ(File::OSErrorToFileError(EACCES), File::FILE_ERROR_ACCESS_DENIED);
  EXPECT_EQ(File::OSErrorToFileError(ENOSPC), File::FILE_ERROR_NO_SPACE);
  EXPECT_EQ(File::OSErrorToFileError(EXDEV), File::FILE_ERROR_FAILED);
}

}  // namespace
}  // namespace base
