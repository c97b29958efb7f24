// Copyright Orvo Studio authors.
#include "base/files/file_util.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "base/files/file_enumerator.h"
#include "base/files/scoped_temp_dir.h"

namespace base {
namespace {

class FileUtilTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(temp_dir_.CreateUniqueTempDir()); }

  FilePath Path(const char* relative) const { return temp_dir_.GetPath().Append(relative); }

  void Write(const FilePath& path, std::string_view contents) {
    ASSERT_TRUE(WriteFile(path, contents)) << path;
  }

  std::string Read(const FilePath& path) {
    std::string contents;
    EXPECT_TRUE(ReadFileToString(path, &contents)) << path;
    return contents;
  }

  ScopedTempDir temp_dir_;
};

TEST_F(FileUtilTest, WriteReadAndAppendRoundTrip) {
  const FilePath file = Path("data.bin");
  const std::string binary("a\0b\xff", 4);
  Write(file, binary);
  EXPECT_EQ(Read(file), binary);

  ASSERT_TRUE(AppendToFile(file, "tail"));
  EXPECT_EQ(Read(file), binary + "tail");

  // Overwriting truncates.
  Write(file, "x");
  EXPECT_EQ(Read(file), "x");
  EXPECT_EQ(GetFileSize(file), 1);

  // Appending needs an existing file.
  EXPECT_FALSE(AppendToFile(Path("missing"), "x"));
  EXPECT_FALSE(PathExists(Path("missing")));
}

TEST_F(FileUtilTest, ReadFileToStringWithMaxSizeReportsTruncation) {
  const FilePath file = Path("ten");
  Write(file, "0123456789");
  const struct {
    size_t max_size;
    bool result;
    const char* contents;
  } cases[] = {
      {0, false, ""},     {1, false, "0"},          {9, false, "012345678"},
      {10, true, "0123456789"}, {11, true, "0123456789"}, {1 << 20, true, "0123456789"},
  };
  for (const auto& c : cases) {
    std::string contents = "junk";
    EXPECT_EQ(ReadFileToStringWithMaxSize(file, &contents, c.max_size), c.result) << c.max_size;
    EXPECT_EQ(contents, c.contents) << c.max_size;
  }
}

TEST_F(FileUtilTest, ReadFileToStringFailsForMissingDirectoriesAndParentReferences) {
  std::string contents = "junk";
  EXPECT_FALSE(ReadFileToString(Path("missing"), &contents));
  EXPECT_EQ(contents, "");
  EXPECT_FALSE(ReadFileToString(temp_dir_.GetPath(), &contents));

  ASSERT_TRUE(CreateDirectory(Path("sub")));
  Write(Path("file"), "x");
  EXPECT_FALSE(ReadFileToString(temp_dir_.GetPath().Append("sub/../file"), &contents));

  // A file whose size is unknown in advance is read to its end.
  EXPECT_TRUE(ReadFileToString(FilePath("/proc/self/status"), &contents));
  EXPECT_NE(contents.find("Pid:"), std::string::npos);
  // A null output only checks readability.
  EXPECT_TRUE(ReadFileToString(Path("file"), nullptr));
}

TEST_F(FileUtilTest, CreateDirectoryMakesParentsAndToleratesExisting) {
  const FilePath deep = Path("a/b/c");
  EXPECT_TRUE(CreateDirectory(deep));
  EXPECT_TRUE(DirectoryExists(deep));
  EXPECT_TRUE(CreateDirectory(deep));
  int mode = 0;
  ASSERT_TRUE(GetPosixFilePermissions(deep, &mode));
  EXPECT_EQ(mode & 077, 0) << "directories we make are private";

  // A file in the way is an error, not a success.
  Write(Path("file"), "x");
  File::Error error = File::FILE_OK;
  EXPECT_FALSE(CreateDirectoryAndGetError(Path("file/sub"), &error));
  EXPECT_EQ(error, File::FILE_ERROR_EXISTS);
  EXPECT_FALSE(CreateDirectory(Path("file")));
}

TEST_F(FileUtilTest, DeleteFileRemovesOnlyFilesLinksAndEmptyDirectories) {
  Write(Path("file"), "x");
  ASSERT_TRUE(CreateDirectory(Path("full/sub")));
  EXPECT_TRUE(DeleteFile(Path("file")));
  EXPECT_FALSE(PathExists(Path("file")));
  EXPECT_TRUE(DeleteFile(Path("never-existed")));
  EXPECT_FALSE(DeleteFile(Path("full")));
  EXPECT_TRUE(DirectoryExists(Path("full/sub")));
  EXPECT_TRUE(DeleteFile(Path("full/sub")));
}

TEST_F(FileUtilTest, DeletePathRecursivelyRemovesTreesButNotLinkTargets) {
  // A tree with a link pointing outside it: the outside must survive.
  ScopedTempDir outside;
  ASSERT_TRUE(outside.CreateUniqueTempDir());
  Write(outside.GetPath().Append("keep"), "precious");

  ASSERT_TRUE(CreateDirectory(Path("tree/a/b")));
  Write(Path("tree/a/b/f1"), "1");
  Write(Path("tree/a/f2"), "2");
  Write(Path("tree/.hidden"), "3");
  ASSERT_TRUE(CreateSymbolicLink(outside.GetPath(), Path("tree/a/link")));
  ASSERT_TRUE(CreateSymbolicLink(Path("nowhere"), Path("tree/dangling")));

  EXPECT_TRUE(DeletePathRecursively(Path("tree")));
  EXPECT_FALSE(PathExists(Path("tree")));
  EXPECT_EQ(Read(outside.GetPath().Append("keep")), "precious");

  EXPECT_TRUE(DeletePathRecursively(Path("tree")));  // Already gone.
  Write(Path("single"), "x");
  EXPECT_TRUE(DeletePathRecursively(Path("single")));
  EXPECT_FALSE(PathExists(Path("single")));
}

TEST_F(FileUtilTest, MoveRenamesFilesAndDirectories) {
  Write(Path("from"), "data");
  Write(Path("to"), "old");
  EXPECT_TRUE(Move(Path("from"), Path("to")));
  EXPECT_FALSE(PathExists(Path("from")));
  EXPECT_EQ(Read(Path("to")), "data");

  ASSERT_TRUE(CreateDirectory(Path("dir/sub")));
  Write(Path("dir/sub/f"), "f");
  EXPECT_TRUE(Move(Path("dir"), Path("moved")));
  EXPECT_EQ(Read(Path("moved/sub/f")), "f");

  EXPECT_FALSE(Move(Path("missing"), Path("x")));
  EXPECT_FALSE(Move(Path("moved"), temp_dir_.GetPath().Append("a/../b")));
}

TEST_F(FileUtilTest, MoveAcrossFileSystemsCopiesThenDeletes) {
  // /dev/shm is a tmpfs on Linux, so a rename from the test directory
  // crosses file systems whenever the two differ.
  struct stat shm_stat;
  struct stat tmp_stat;
  if (stat("/dev/shm", &shm_stat) != 0 || stat(temp_dir_.GetPath().value().c_str(), &tmp_stat) != 0 ||
      shm_stat.st_dev == tmp_stat.st_dev || access("/dev/shm", W_OK) != 0) {
    GTEST_SKIP() << "no second writable file system";
  }
  ScopedTempDir other;
  ASSERT_TRUE(other.CreateUniqueTempDirUnderPath(FilePath("/dev/shm")));
  ASSERT_TRUE(CreateDirectory(Path("tree/sub")));
  Write(Path("tree/sub/f"), "deep");
  Write(Path("file"), "flat");

  EXPECT_TRUE(Move(Path("file"), other.GetPath().Append("file")));
  EXPECT_TRUE(Move(Path("tree"), other.GetPath().Append("tree")));
  EXPECT_EQ(Read(other.GetPath().Append("file")), "flat");
  EXPECT_EQ(Read(other.GetPath().Append("tree/sub/f")), "deep");
  EXPECT_FALSE(PathExists(Path("file")));
  EXPECT_FALSE(PathExists(Path("tree")));
}

TEST_F(FileUtilTest, CopyFileCopiesContentsAndPermissions) {
  Write(Path("src"), "contents");
  ASSERT_TRUE(SetPosixFilePermissions(Path("src"), 0750));
  Write(Path("dst"), "old and longer");
  EXPECT_TRUE(CopyFile(Path("src"), Path("dst")));
  EXPECT_EQ(Read(Path("dst")), "contents");
  int mode = 0;
  ASSERT_TRUE(GetPosixFilePermissions(Path("dst"), &mode));
  EXPECT_EQ(mode, 0750);

  ASSERT_TRUE(CreateDirectory(Path("dir")));
  EXPECT_FALSE(CopyFile(Path("src"), Path("dir")));
  EXPECT_FALSE(CopyFile(Path("dir"), Path("dst2")));
  EXPECT_FALSE(CopyFile(Path("missing"), Path("dst3")));
  EXPECT_FALSE(CopyFile(temp_dir_.GetPath().Append("dir/../src"), Path("dst4")));
  EXPECT_TRUE(ContentsEqual(Path("src"), Path("dst")));
}

TEST_F(FileUtilTest, CopyDirectoryCopiesTreesAndRefusesToCopyIntoItself) {
  ASSERT_TRUE(CreateDirectory(Path("src/sub")));
  Write(Path("src/top"), "t");
  Write(Path("src/sub/deep"), "d");
  ASSERT_TRUE(CreateSymbolicLink(FilePath("/etc"), Path("src/link")));

  // A new destination becomes the copy.
  EXPECT_TRUE(CopyDirectory(Path("src"), Path("copy"), /*recursive=*/true));
  EXPECT_EQ(Read(Path("copy/top")), "t");
  EXPECT_EQ(Read(Path("copy/sub/deep")), "d");
  EXPECT_FALSE(PathExists(Path("copy/link"))) << "links are not copied";

  // An existing destination receives the source under its own name.
  ASSERT_TRUE(CreateDirectory(Path("existing")));
  EXPECT_TRUE(CopyDirectory(Path("src"), Path("existing"), /*recursive=*/true));
  EXPECT_EQ(Read(Path("existing/src/sub/deep")), "d");

  // Not recursive: only the top level's files.
  EXPECT_TRUE(CopyDirectory(Path("src"), Path("flat"), /*recursive=*/false));
  EXPECT_EQ(Read(Path("flat/top")), "t");
  EXPECT_FALSE(PathExists(Path("flat/sub")));

  EXPECT_FALSE(CopyDirectory(Path("src"), Path("src/sub/inside"), /*recursive=*/true));
  EXPECT_FALSE(PathExists(Path("src/sub/inside")));
}

TEST_F(FileUtilTest, TemporaryFilesAndDirectoriesAreNewAndPrivate) {
  FilePath file1;
  FilePath file2;
  ASSERT_TRUE(CreateTemporaryFileInDir(temp_dir_.GetPath(), &file1));
  ASSERT_TRUE(CreateTemporaryFileInDir(temp_dir_.GetPath(), &file2));
  EXPECT_NE(file1, file2);
  EXPECT_EQ(file1.DirName(), temp_dir_.GetPath());
  int mode = 0;
  ASSERT_TRUE(GetPosixFilePermissions(file1, &mode));
  EXPECT_EQ(mode, 0600);
  EXPECT_EQ(GetFileSize(file1), 0);

  FilePath dir;
  ASSERT_TRUE(CreateTemporaryDirInDir(temp_dir_.GetPath(), "prefix_", &dir));
  EXPECT_TRUE(DirectoryExists(dir));
  EXPECT_EQ(dir.BaseName().value().rfind("prefix_", 0), 0u);
  ASSERT_TRUE(GetPosixFilePermissions(dir, &mode));
  EXPECT_EQ(mode, 0700);
  EXPECT_FALSE(CreateTemporaryDirInDir(temp_dir_.GetPath(), "../escape", &dir));

  EXPECT_FALSE(CreateTemporaryFileInDir(Path("missing"), &file1));
}

TEST_F(FileUtilTest, SymbolicLinksAndCanonicalPaths) {
  Write(Path("target"), "x");
  ASSERT_TRUE(CreateSymbolicLink(Path("target"), Path("link")));
  EXPECT_TRUE(IsLink(Path("link")));
  EXPECT_FALSE(IsLink(Path("target")));
  FilePath read_target;
  ASSERT_TRUE(ReadSymbolicLink(Path("link"), &read_target));
  EXPECT_EQ(read_target, Path("target"));
  EXPECT_FALSE(ReadSymbolicLink(Path("target"), &read_target));
  EXPECT_TRUE(read_target.empty());

  const FilePath real_dir = MakeAbsoluteFilePath(temp_dir_.GetPath());
  FilePath normalized;
  ASSERT_TRUE(NormalizeFilePath(Path("link"), &normalized));
  EXPECT_EQ(normalized, real_dir.Append("target"));
  EXPECT_FALSE(NormalizeFilePath(temp_dir_.GetPath(), &normalized)) << "directories are refused";
  EXPECT_FALSE(NormalizeFilePath(Path("missing"), &normalized));

  ASSERT_TRUE(CreateDirectory(Path("d")));
  EXPECT_EQ(MakeAbsoluteFilePath(temp_dir_.GetPath().Append("d/../target")),
            real_dir.Append("target"));
  EXPECT_TRUE(MakeAbsoluteFilePath(Path("missing")).empty());
}

TEST_F(FileUtilTest, InfoPermissionsTimesAndEmptiness) {
  EXPECT_TRUE(IsDirectoryEmpty(temp_dir_.GetPath()));
  Write(Path("f"), "12345");
  EXPECT_FALSE(IsDirectoryEmpty(temp_dir_.GetPath()));
  EXPECT_FALSE(IsDirectoryEmpty(Path("missing")));

  File::Info info;
  ASSERT_TRUE(GetFileInfo(Path("f"), &info));
  EXPECT_EQ(info.size, 5);
  EXPECT_FALSE(info.is_directory);
  ASSERT_TRUE(GetFileInfo(temp_dir_.GetPath(), &info));
  EXPECT_TRUE(info.is_directory);
  EXPECT_FALSE(GetFileInfo(Path("missing"), &info));
  EXPECT_FALSE(GetFileSize(Path("missing")).has_value());

  const Time modified = Time::UnixEpoch() + Seconds(1'600'000'000);
  const Time accessed = Time::UnixEpoch() + Seconds(1'500'000'000);
  ASSERT_TRUE(TouchFile(Path("f"), accessed, modified));
  ASSERT_TRUE(GetFileInfo(Path("f"), &info));
  EXPECT_EQ(info.last_modified, modified);
  EXPECT_EQ(info.last_accessed, accessed);
  EXPECT_FALSE(TouchFile(Path("missing"), accessed, modified));

  for (int mode : {0400, 0640, 0755, 0000}) {
    ASSERT_TRUE(SetPosixFilePermissions(Path("f"), mode));
    int read_mode = -1;
    ASSERT_TRUE(GetPosixFilePermissions(Path("f"), &read_mode));
    EXPECT_EQ(read_mode, mode);
  }
  EXPECT_FALSE(SetPosixFilePermissions(Path("missing"), 0600));
}

TEST_F(FileUtilTest, WellKnownDirectoriesAndPipes) {
  FilePath temp;
  ASSERT_TRUE(GetTempDir(&temp));
  EXPECT_TRUE(temp.IsAbsolute());
  EXPECT_FALSE(GetHomeDir().empty());

  FilePath cwd;
  ASSERT_TRUE(GetCurrentDirectory(&cwd));
  EXPECT_TRUE(cwd.IsAbsolute());

  ScopedFD read_end;
  ScopedFD write_end;
  ASSERT_TRUE(CreatePipe(&read_end, &write_end));
  ASSERT_TRUE(WriteFileDescriptor(write_end.get(), "ping"));
  char buffer[4];
  ASSERT_TRUE(ReadFromFD(read_end.get(), buffer, sizeof(buffer)));
  EXPECT_EQ(std::string(buffer, 4), "ping");
  write_end.reset();
  EXPECT_FALSE(ReadFromFD(read_end.get(), buffer, 1)) << "end of file is not data";
}

}  // namespace
}  // namespace base
