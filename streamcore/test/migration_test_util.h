// Copyright Orvo Studio authors.
#ifndef STREAMCORE_TEST_MIGRATION_TEST_UTIL_H_
#define STREAMCORE_TEST_MIGRATION_TEST_UTIL_H_

// File helpers for the tests of the user-data migration and its store:
// reading, writing and picturing the directories a run works on. Each fails
// the calling test when the disk does not do what it asks.
//
// Threading: the test's thread.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/files/file_enumerator.h"
#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/json/json_reader.h"
#include "base/values.h"

namespace streamcore::test {

inline std::string Read(const base::FilePath& path) {
  std::string text;
  EXPECT_TRUE(base::ReadFileToString(path, &text)) << path;
  return text;
}

// An empty dictionary, and a failure, when `path` holds no JSON object.
inline base::Value::Dict ReadJson(const base::FilePath& path) {
  std::optional<base::Value::Dict> dict = base::JSONReader::ReadDict(Read(path));
  EXPECT_TRUE(dict) << path;
  return dict ? std::move(*dict) : base::Value::Dict();
}

// Writes `text` to `path`, making the directories above it.
inline void Write(const base::FilePath& path, std::string_view text) {
  ASSERT_TRUE(base::CreateDirectory(path.DirName()));
  ASSERT_TRUE(base::WriteFile(path, text));
}

namespace internal {

inline std::vector<std::string> ListEntries(const base::FilePath& dir, bool with_contents) {
  std::vector<std::string> entries;
  base::FileEnumerator walk(dir, /*recursive=*/true,
                            base::FileEnumerator::FILES | base::FileEnumerator::DIRECTORIES |
                                base::FileEnumerator::SHOW_SYM_LINKS);
  for (base::FilePath p = walk.Next(); !p.empty(); p = walk.Next()) {
    base::FilePath relative;
    dir.AppendRelativePath(p, &relative);
    std::string entry = relative.value();
    if (with_contents && S_ISREG(walk.GetInfo().stat().st_mode))
      entry += "=" + Read(p);
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace internal

// Every entry below `dir`, relative and sorted, links shown as themselves.
inline std::vector<std::string> Listing(const base::FilePath& dir) {
  return internal::ListEntries(dir, /*with_contents=*/false);
}

// The same with "=<contents>" after each regular file: a picture of a
// directory to compare before and after.
inline std::vector<std::string> Snapshot(const base::FilePath& dir) {
  return internal::ListEntries(dir, /*with_contents=*/true);
}

}  // namespace streamcore::test

#endif  // STREAMCORE_TEST_MIGRATION_TEST_UTIL_H_
