// Copyright Orvo Studio authors.
#include "base/files/file_path.h"

#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

namespace base {
namespace {

struct UnaryCase {
  const char* input;
  const char* expected;
};

struct BinaryCase {
  const char* first;
  const char* second;
  const char* expected;
};

TEST(FilePathTest, DirNameHandlesRootsTrailingSeparatorsAndBareNames) {
  const UnaryCase cases[] = {
      {"", "."},           {"aa", "."},          {"/aa/bb", "/aa"},   {"/aa/bb/", "/aa"},
      {"/aa/bb//", "/aa"}, {"/aa/bb/ccc", "/aa/bb"}, {"/aa", "/"},  {"/aa/", "/"},
      {"/", "/"},          {"//", "//"},         {"///", "/"},        {"aa/", "."},
      {"aa/bb", "aa"},     {"aa/bb/", "aa"},     {"aa//bb//", "aa"},  {"aa//bb", "aa"},
      {"//aa/bb", "//aa"}, {"//aa/", "//"},      {"//aa", "//"},      {"///aa", "/"},
      {"..", "."},         {"../aa", ".."},      {"0:", "."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FilePath(c.input).DirName().value(), c.expected) << "input: \"" << c.input << "\"";
  }
}

TEST(FilePathTest, BaseNameIsTheLastComponent) {
  const UnaryCase cases[] = {
      {"", ""},        {"aa", "aa"},      {"/aa/bb", "bb"},  {"/aa/bb/", "bb"},
      {"/aa/bb//", "bb"}, {"/aa/", "aa"}, {"/", "/"},        {"//", "//"},
      {"///", "/"},    {"aa/", "aa"},     {"//aa", "aa"},    {"..", ".."},
      {"a/..", ".."},  {"a/.", "."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FilePath(c.input).BaseName().value(), c.expected) << "input: \"" << c.input << "\"";
  }
}

TEST(FilePathTest, AppendJoinsWithOneSeparator) {
  const BinaryCase cases[] = {
      {"", "cc", "cc"},        {".", "ff", "ff"},       {".", "", "."},
      {"/", "cc", "/cc"},      {"/aa", "", "/aa"},      {"/aa/", "", "/aa"},
      {"//aa", "", "//aa"},    {"//aa/", "", "//aa"},   {"//", "aa", "//aa"},
      {"a/", "b", "a/b"},      {"a//", "b", "a/b"},     {"aa", "bb/", "aa/bb/"},
      {"/aa/bb", "cc/dd", "/aa/bb/cc/dd"},              {"aa", "..", "aa/.."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FilePath(c.first).Append(c.second).value(), c.expected)
        << "\"" << c.first << "\" + \"" << c.second << "\"";
    EXPECT_EQ(FilePath(c.first).Append(FilePath(c.second)).value(), c.expected);
    EXPECT_EQ(FilePath(c.first).AppendASCII(c.second).value(), c.expected);
  }
}

TEST(FilePathTest, ANulByteEndsThePath) {
  const std::string with_nul("/tmp/a\0/etc/passwd", 18);
  EXPECT_EQ(FilePath(with_nul).value(), "/tmp/a");
  EXPECT_EQ(FilePath("/tmp").Append(std::string("x\0y", 3)).value(), "/tmp/x");
}

TEST(FilePathTest, ExtensionsKeepCommonDoubleExtensionsTogether) {
  struct Case {
    const char* path;
    const char* extension;
    const char* final_extension;
    const char* removed;
  } cases[] = {
      {"foo.txt", ".txt", ".txt", "foo"},
      {"foo.tar.gz", ".tar.gz", ".gz", "foo"},
      {"foo.tar.bz2", ".tar.bz2", ".bz2", "foo"},
      {"foo.1234.gz", ".1234.gz", ".gz", "foo"},
      {"foo.12345.gz", ".gz", ".gz", "foo.12345"},
      {"foo..gz", ".gz", ".gz", "foo."},
      {"script.user.js", ".user.js", ".js", "script"},
      {"/a.b/c", "", "", "/a.b/c"},
      {"/a.b/c.d", ".d", ".d", "/a.b/c"},
      {"dir/file.json/", ".json", ".json", "dir/file"},
      {"noext", "", "", "noext"},
      {"", "", "", ""},
      {".", "", "", "."},
      {"..", "", "", ".."},
      {"foo.", ".", ".", "foo"},
  };
  for (const auto& c : cases) {
    const FilePath path(c.path);
    EXPECT_EQ(path.Extension(), c.extension) << c.path;
    EXPECT_EQ(path.FinalExtension(), c.final_extension) << c.path;
    EXPECT_EQ(path.RemoveExtension().value(), c.removed) << c.path;
  }
  EXPECT_EQ(FilePath("foo.tar.gz").RemoveFinalExtension().value(), "foo.tar");
  EXPECT_TRUE(FilePath("a/B.JSON").MatchesExtension(".json"));
  EXPECT_FALSE(FilePath("a/b.json").MatchesExtension("json"));
  EXPECT_TRUE(FilePath("x.tar.GZ").MatchesFinalExtension(".gz"));
}

TEST(FilePathTest, ReplaceAddAndInsertBeforeExtension) {
  const BinaryCase replace_cases[] = {
      {"foo.txt", ".json", "foo.json"}, {"foo.txt", "json", "foo.json"},
      {"foo", "txt", "foo.txt"},        {"foo.tar.gz", "zip", "foo.zip"},
      {"foo.txt", "", "foo"},           {"foo.txt", ".", "foo"},
      {"", "txt", ""},                  {"a/..", "txt", ""},
      {".", "txt", ""},
  };
  for (const auto& c : replace_cases) {
    EXPECT_EQ(FilePath(c.first).ReplaceExtension(c.second).value(), c.expected)
        << "\"" << c.first << "\" with \"" << c.second << "\"";
  }
  const BinaryCase add_cases[] = {
      {"foo.txt", "bak", "foo.txt.bak"}, {"foo", ".bak", "foo.bak"}, {"foo.", "bak", "foo.bak"},
      {"foo", "", "foo"},                {"", "bak", ""},             {"dir/", "bak", "dir.bak"},
  };
  for (const auto& c : add_cases) {
    EXPECT_EQ(FilePath(c.first).AddExtension(c.second).value(), c.expected)
        << "\"" << c.first << "\" + \"" << c.second << "\"";
  }
  const BinaryCase insert_cases[] = {
      {"a/b.txt", "_x", "a/b_x.txt"}, {"a/b.tar.gz", " (1)", "a/b (1).tar.gz"},
      {"b", "_x", "b_x"},             {"b.txt", "", "b.txt"},
      {"", "_x", ""},                 {"..", "_x", ""},
  };
  for (const auto& c : insert_cases) {
    EXPECT_EQ(FilePath(c.first).InsertBeforeExtension(c.second).value(), c.expected)
        << "\"" << c.first << "\" + \"" << c.second << "\"";
  }
}

TEST(FilePathTest, GetComponentsSplitsOffTheRoot) {
  struct Case {
    const char* path;
    std::vector<std::string> components;
  } cases[] = {
      {"", {}},
      {".", {}},
      {"/", {"/"}},
      {"//", {"//"}},
      {"/foo/bar", {"/", "foo", "bar"}},
      {"foo//bar/", {"foo", "bar"}},
      {"//foo", {"//", "foo"}},
      {"a/./b/../c", {"a", ".", "b", "..", "c"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FilePath(c.path).GetComponents(), c.components) << c.path;
  }
}

TEST(FilePathTest, IsParentAndAppendRelativePathCompareWholeComponents) {
  struct Case {
    const char* parent;
    const char* child;
    bool is_parent;
    const char* relative;
  } cases[] = {
      {"/", "/foo/bar", true, "foo/bar"},
      {"/foo", "/foo/bar/baz", true, "bar/baz"},
      {"/foo/", "/foo/bar", true, "bar"},
      {"//foo", "//foo/bar", true, "bar"},
      {"foo", "foo/bar", true, "bar"},
      {"/foo/bar", "/foo/bar", false, ""},
      {"/foo/bar", "/foo/barbaz", false, ""},
      {"/foo/bar", "/foo", false, ""},
      {"/foo", "foo/bar", false, ""},
      {"", "foo", false, ""},
  };
  for (const auto& c : cases) {
    const FilePath parent(c.parent);
    const FilePath child(c.child);
    EXPECT_EQ(parent.IsParent(child), c.is_parent) << c.parent << " / " << c.child;
    FilePath relative(FILE_PATH_LITERAL("base"));
    EXPECT_EQ(parent.AppendRelativePath(child, &relative), c.is_parent);
    EXPECT_EQ(relative.value(),
              c.is_parent ? FilePath("base").Append(c.relative).value() : std::string("base"));
  }
}

TEST(FilePathTest, ReferencesParentOnlyForWholeDotDotComponents) {
  const struct {
    const char* path;
    bool references_parent;
  } cases[] = {
      {"..", true},       {"../a", true},  {"a/../b", true}, {"a/..", true},
      {"a/..b", false},   {"..a/b", false}, {"a/...", false}, {"/a/b", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FilePath(c.path).ReferencesParent(), c.references_parent) << c.path;
  }
}

TEST(FilePathTest, AbsoluteSeparatorsAndConversions) {
  EXPECT_TRUE(FilePath("/a").IsAbsolute());
  EXPECT_FALSE(FilePath("a/b").IsAbsolute());
  EXPECT_FALSE(FilePath("").IsAbsolute());
  EXPECT_TRUE(FilePath("").IsRelative());

  EXPECT_TRUE(FilePath("a/").EndsWithSeparator());
  EXPECT_EQ(FilePath("a").AsEndingWithSeparator().value(), "a/");
  EXPECT_EQ(FilePath("").AsEndingWithSeparator().value(), "");
  EXPECT_EQ(FilePath("a//").StripTrailingSeparators().value(), "a");
  EXPECT_EQ(FilePath("//").StripTrailingSeparators().value(), "//");

  EXPECT_EQ(FilePath::FromUTF8Unsafe("/tmp/\xc3\xa9t\xc3\xa9").AsUTF8Unsafe(),
            "/tmp/\xc3\xa9t\xc3\xa9");
  EXPECT_EQ(FilePath("/tmp/\xc3\xa9").MaybeAsASCII(), "");
  EXPECT_EQ(FilePath("/tmp/a").MaybeAsASCII(), "/tmp/a");
}

TEST(FilePathTest, ComparesPrintsAndHashesByValue) {
  EXPECT_EQ(FilePath("/a"), FilePath("/a"));
  EXPECT_NE(FilePath("/a"), FilePath("/a/"));
  EXPECT_LT(FilePath("/a"), FilePath("/b"));
  std::ostringstream out;
  out << FilePath("/x/y");
  EXPECT_EQ(out.str(), "/x/y");
  std::unordered_set<FilePath> set = {FilePath("/a"), FilePath("/a"), FilePath("/b")};
  EXPECT_EQ(set.size(), 2u);
  EXPECT_TRUE(FilePath().empty());
}

}  // namespace
}  // namespace base
