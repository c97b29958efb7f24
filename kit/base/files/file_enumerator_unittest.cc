// Copyright Orvo Studio authors.
#include "base/files/file_enumerator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"

namespace base {
namespace {

class FileEnumeratorTest : public testing::Test {
 protected:
  // root/
  //   a.txt  b.json  link_to_sub -> sub  dangling -> missing
  //   sub/  c.txt  deeper/  d.json
  //   other.dir/  e.txt
  void SetUp() override {
    ASSERT_TRUE(temp_dir_.CreateUniqueTempDir());
    root_ = temp_dir_.GetPath();
    ASSERT_TRUE(CreateDirectory(root_.Append("sub/deeper")));
    ASSERT_TRUE(CreateDirectory(root_.Append("other.dir")));
    for (const char* file : {"a.txt", "b.json", "sub/c.txt", "sub/deeper/d.json", "other.dir/e.txt"}) {
      ASSERT_TRUE(WriteFile(root_.Append(file), std::string_view(file)));
    }
    ASSERT_TRUE(CreateSymbolicLink(root_.Append("sub"), root_.Append("link_to_sub")));
    ASSERT_TRUE(CreateSymbolicLink(root_.Append("missing"), root_.Append("dangling")));
  }

  // Paths relative to root_, in the order reported.
  std::vector<std::string> List(FileEnumerator& enumerator) {
    std::vector<std::string> result;
    enumerator.ForEach([&](const FilePath& path) {
      FilePath relative;
      EXPECT_TRUE(root_.AppendRelativePath(path, &relative)) << path;
      result.push_back(relative.value());
    });
    return result;
  }

  ScopedTempDir temp_dir_;
  FilePath root_;
};

TEST_F(FileEnumeratorTest, ListsByKindDepthAndPattern) {
  using V = std::vector<std::string>;
  const struct {
    const char* name;
    bool recursive;
    int type;
    const char* pattern;
    FileEnumerator::FolderSearchPolicy policy;
    V expected;
  } cases[] = {
      {"top files", false, FileEnumerator::FILES, "",
       FileEnumerator::FolderSearchPolicy::MATCH_ONLY, V{"a.txt", "b.json", "dangling"}},
      {"top directories", false, FileEnumerator::DIRECTORIES, "",
       FileEnumerator::FolderSearchPolicy::MATCH_ONLY, V{"link_to_sub", "other.dir", "sub"}},
      {"recursive files, links not followed", true, FileEnumerator::FILES, "",
       FileEnumerator::FolderSearchPolicy::MATCH_ONLY,
       V{"a.txt", "b.json", "dangling", "other.dir/e.txt", "sub/c.txt", "sub/deeper/d.json"}},
      {"links as links", true, FileEnumerator::FILES | FileEnumerator::SHOW_SYM_LINKS, "",
       FileEnumerator::FolderSearchPolicy::MATCH_ONLY,
       V{"a.txt", "b.json", "dangling", "link_to_sub", "other.dir/e.txt", "sub/c.txt",
         "sub/deeper/d.json"}},
      {"pattern, search all folders", true, FileEnumerator::FILES, "*.json",
       FileEnumerator::FolderSearchPolicy::ALL, V{"b.json", "sub/deeper/d.json"}},
      {"pattern, only matching folders", true, FileEnumerator::FILES | FileEnumerator::DIRECTORIES,
       "*.*", FileEnumerator::FolderSearchPolicy::MATCH_ONLY,
       V{"a.txt", "b.json", "other.dir", "other.dir/e.txt"}},
  };
  for (const auto& c : cases) {
    FileEnumerator enumerator(root_, c.recursive, c.type, c.pattern, c.policy);
    EXPECT_EQ(List(enumerator), c.expected) << c.name;
    EXPECT_EQ(enumerator.GetError(), File::FILE_OK) << c.name;
  }
}

TEST_F(FileEnumeratorTest, InfoDescribesTheCurrentEntry) {
  FileEnumerator enumerator(root_, false, FileEnumerator::FILES | FileEnumerator::DIRECTORIES,
                            "b.json");
  const FilePath path = enumerator.Next();
  ASSERT_EQ(path, root_.Append("b.json"));
  const FileEnumerator::FileInfo info = enumerator.GetInfo();
  EXPECT_EQ(info.GetName().value(), "b.json");
  EXPECT_EQ(info.GetSize(), 6);
  EXPECT_FALSE(info.IsDirectory());
  EXPECT_TRUE(enumerator.Next().empty());
}

TEST_F(FileEnumeratorTest, AMissingRootIsAnErrorNotAnEntry) {
  FileEnumerator ignoring(root_.Append("missing"), true, FileEnumerator::FILES);
  EXPECT_TRUE(ignoring.Next().empty());
  EXPECT_EQ(ignoring.GetError(), File::FILE_ERROR_NOT_FOUND);

  FileEnumerator stopping(root_.Append("a.txt"), true, FileEnumerator::FILES,
                          FilePath::StringType(), FileEnumerator::FolderSearchPolicy::ALL,
                          FileEnumerator::ErrorPolicy::STOP_ENUMERATION);
  EXPECT_TRUE(stopping.Next().empty());
  EXPECT_EQ(stopping.GetError(), File::FILE_ERROR_NOT_A_DIRECTORY);
}

TEST_F(FileEnumeratorTest, DotDotOnlyWhenAskedAndNeverDescended) {
  FileEnumerator enumerator(root_.Append("sub"), true,
                            FileEnumerator::DIRECTORIES | FileEnumerator::INCLUDE_DOT_DOT);
  std::vector<std::string> names;
  for (FilePath p = enumerator.Next(); !p.empty(); p = enumerator.Next()) {
    names.push_back(p.BaseName().value());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"..", "deeper", ".."}));
}

}  // namespace
}  // namespace base
