// Copyright Orvo Studio authors.
#include "streamcore/orvo_paths.h"

#include <gtest/gtest.h>

#include "base/base_paths.h"
#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/path_service.h"

namespace streamcore {
namespace {

// Points the kit's folders at a temporary home for the test.
class OrvoPathsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.CreateUniqueTempDir());
    app_data_ = home_.GetPath().Append("share");
    documents_ = home_.GetPath().Append("Documents");
    ASSERT_TRUE(base::PathService::Override(base::DIR_APP_DATA, app_data_));
    ASSERT_TRUE(base::PathService::Override(base::DIR_USER_DOCUMENTS, documents_));
  }

  void TearDown() override {
    base::PathService::RemoveOverrideForTests(base::DIR_APP_DATA);
    base::PathService::RemoveOverrideForTests(base::DIR_USER_DOCUMENTS);
    base::PathService::RemoveOverrideForTests(base::DIR_MODULE);
  }

  base::ScopedTempDir home_;
  base::FilePath app_data_;
  base::FilePath documents_;
};

TEST_F(OrvoPathsTest, AnswersEachKeyWithItsDirectory) {
  struct Case {
    int key;
    base::FilePath expected;
    bool created;
  } cases[] = {
      {ORVO_DIR_USER_DATA, app_data_.Append("OrvoStudio"), true},
      {ORVO_DIR_USER_DOCUMENTS, documents_.Append("OrvoStudio"), false},
      {ORVO_DIR_BROWSER_DATA, app_data_.Append("OrvoStudio").Append("Browser"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    base::FilePath path;
    ASSERT_TRUE(streamcore::PathProvider(c.key, &path));
    EXPECT_EQ(path, c.expected);
    EXPECT_EQ(base::DirectoryExists(path), c.created);
  }
}

TEST_F(OrvoPathsTest, BrowserDataStaysBesideTheDefaultDataDirectoryAfterUserDataWasAnswered) {
  base::FilePath user_data;
  base::FilePath browser_data;
  ASSERT_TRUE(streamcore::PathProvider(ORVO_DIR_USER_DATA, &user_data));
  ASSERT_TRUE(streamcore::PathProvider(ORVO_DIR_BROWSER_DATA, &browser_data));
  EXPECT_EQ(browser_data, user_data.Append("Browser"));
}

TEST_F(OrvoPathsTest, ADataDirectoryThatCannotBeMadeIsNotAnswered) {
  // A regular file where a parent directory should be.
  const base::FilePath blocker = home_.GetPath().Append("blocker");
  ASSERT_TRUE(base::WriteFile(blocker, "not a directory"));
  ASSERT_TRUE(base::PathService::OverrideAndCreateIfNeeded(
      base::DIR_APP_DATA, blocker.Append("share"), /*is_absolute=*/true, /*create=*/false));
  base::FilePath path;
  EXPECT_FALSE(streamcore::PathProvider(ORVO_DIR_USER_DATA, &path));
  EXPECT_FALSE(streamcore::PathProvider(ORVO_DIR_BROWSER_DATA, &path));
  EXPECT_TRUE(path.empty());
}

TEST_F(OrvoPathsTest, ResourcesAreAnsweredOnlyWhenTheyExist) {
  const base::FilePath prefix = home_.GetPath().Append("prefix");
  const base::FilePath module_dir = prefix.Append("lib").Append("orvo-studio");
  ASSERT_TRUE(base::CreateDirectory(module_dir));
  ASSERT_TRUE(base::PathService::Override(base::DIR_MODULE, module_dir));

  base::FilePath path;
  EXPECT_FALSE(streamcore::PathProvider(ORVO_DIR_RESOURCES, &path));

  const base::FilePath resources = prefix.Append("share").Append("orvo-studio");
  ASSERT_TRUE(base::CreateDirectory(resources));
  ASSERT_TRUE(streamcore::PathProvider(ORVO_DIR_RESOURCES, &path));
  EXPECT_EQ(path, resources);
}

TEST_F(OrvoPathsTest, KeysOutsideTheRangeAreNotAnswered) {
  for (int key :
       {PATH_START - 1, static_cast<int>(PATH_END), static_cast<int>(base::DIR_APP_DATA)}) {
    base::FilePath path;
    EXPECT_FALSE(streamcore::PathProvider(key, &path)) << key;
    EXPECT_TRUE(path.empty());
  }
}

}  // namespace
}  // namespace streamcore
