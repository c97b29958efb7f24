// Copyright Orvo Studio authors.
#include "base/files/scoped_temp_dir.h"

#include <utility>

#include <gtest/gtest.h>

#include "base/files/file_util.h"

namespace base {
namespace {

TEST(ScopedTempDirTest, DeletesItsTreeWhenDestroyed) {
  FilePath path;
  {
    ScopedTempDir dir;
    ASSERT_TRUE(dir.CreateUniqueTempDir());
    path = dir.GetPath();
    EXPECT_TRUE(dir.IsValid());
    int mode = 0;
    ASSERT_TRUE(GetPosixFilePermissions(path, &mode));
    EXPECT_EQ(mode, 0700);
    ASSERT_TRUE(CreateDirectory(path.Append("a/b")));
    ASSERT_TRUE(WriteFile(path.Append("a/b/file"), "x"));
  }
  EXPECT_FALSE(PathExists(path));
}

TEST(ScopedTempDirTest, TakeKeepsTheDirectoryAndDeleteRemovesItNow) {
  ScopedTempDir dir;
  ASSERT_TRUE(dir.CreateUniqueTempDir());
  const FilePath path = dir.Take();
  EXPECT_FALSE(dir.IsValid());
  EXPECT_TRUE(DirectoryExists(path));

  ScopedTempDir adopter;
  ASSERT_TRUE(adopter.Set(path));
  EXPECT_EQ(adopter.GetPath(), path);
  EXPECT_TRUE(adopter.Delete());
  EXPECT_FALSE(PathExists(path));
  EXPECT_FALSE(adopter.Delete()) << "nothing left to delete";
}

TEST(ScopedTempDirTest, UnderPathAndSetCreateWhereAsked) {
  ScopedTempDir parent;
  ASSERT_TRUE(parent.CreateUniqueTempDir());

  ScopedTempDir child;
  ASSERT_TRUE(child.CreateUniqueTempDirUnderPath(parent.GetPath()));
  EXPECT_EQ(child.GetPath().DirName(), parent.GetPath());

  ScopedTempDir missing_parent;
  EXPECT_FALSE(missing_parent.CreateUniqueTempDirUnderPath(parent.GetPath().Append("none")));
  EXPECT_FALSE(missing_parent.IsValid());

  ScopedTempDir set;
  const FilePath new_dir = parent.GetPath().Append("made/by/set");
  ASSERT_TRUE(set.Set(new_dir));
  EXPECT_TRUE(DirectoryExists(new_dir));
}

TEST(ScopedTempDirTest, MovingTransfersOwnership) {
  ScopedTempDir first;
  ASSERT_TRUE(first.CreateUniqueTempDir());
  const FilePath path = first.GetPath();
  ScopedTempDir second(std::move(first));
  EXPECT_EQ(second.GetPath(), path);
  {
    ScopedTempDir third;
    third = std::move(second);
  }
  EXPECT_FALSE(PathExists(path));
}

TEST(ScopedTempDirDeathTest, GetPathWithoutADirectoryIsABug) {
  ScopedTempDir dir;
  EXPECT_DEATH(dir.GetPath(), "without a directory");
}

}  // namespace
}  // namespace base
