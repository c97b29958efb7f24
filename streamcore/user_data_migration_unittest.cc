// Copyright Orvo Studio authors.
#include "streamcore/user_data_migration.h"

#include <gtest/gtest.h>

#include "base/base_paths.h"
#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/path_service.h"
#include "base/test/scoped_command_line.h"
#include "streamcore/orvo_paths.h"
#include "streamcore/platform.h"
#include "streamcore/streamcore_switches.h"
#include "streamcore/test/death_test_temp_dir.h"

namespace streamcore {
namespace {

// The data and configuration paths as the switches choose them, with the
// kit's folders in a temporary home.
class DataAndConfigurationPathsTest : public testing::Test {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      RegisterPathProvider();
      return true;
    }();
    (void)registered;
    ASSERT_TRUE(home_.Create());
    ASSERT_TRUE(base::PathService::Override(base::DIR_APP_DATA, home_.GetPath().Append("share")));
    ASSERT_TRUE(
        base::PathService::Override(base::DIR_USER_DOCUMENTS, home_.GetPath().Append("Documents")));
  }

  void TearDown() override {
    base::PathService::RemoveOverrideForTests(base::DIR_APP_DATA);
    base::PathService::RemoveOverrideForTests(base::DIR_USER_DOCUMENTS);
  }

  base::FilePath Home(const char* name) const { return home_.GetPath().Append(name); }
  base::FilePath DefaultDataPath() const {
    return home_.GetPath().Append("share").Append("OrvoStudio");
  }
  base::FilePath DefaultDocumentsPath() const {
    return home_.GetPath().Append("Documents").Append("OrvoStudio");
  }
  base::CommandLine* command_line() { return scoped_command_line_.GetProcessCommandLine(); }

  base::test::ScopedCommandLine scoped_command_line_;
  DeathTestTempDir home_;
};

TEST_F(DataAndConfigurationPathsTest, SwitchesChooseTheDataPathAndTheConfigurationCandidate) {
  struct Case {
    const char* data_path;
    const char* persisted_data_path;
    base::FilePath expected_data;
    base::FilePath expected_candidate;
  } cases[] = {
      {nullptr, nullptr, DefaultDataPath(), DefaultDocumentsPath()},
      {"data", nullptr, Home("data"), Home("data")},
      {nullptr, "persisted", DefaultDataPath(), Home("persisted")},
      {"data", "persisted", Home("data"), Home("persisted")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.data_path ? c.data_path : "-") << " "
                                    << (c.persisted_data_path ? c.persisted_data_path : "-"));
    base::test::ScopedCommandLine scoped_switches;
    if (c.data_path)
      command_line()->AppendSwitchPath(switches::kDataPath, Home(c.data_path));
    if (c.persisted_data_path)
      command_line()->AppendSwitchPath(switches::kPersistedDataPath, Home(c.persisted_data_path));

    EXPECT_EQ(Platform::GetDataPath(), c.expected_data);
    EXPECT_TRUE(base::DirectoryExists(c.expected_data));
    EXPECT_EQ(GetDefaultDocumentPath(), c.expected_candidate);
    // The documents folder answers before it exists; only the migration may
    // create it.
    EXPECT_FALSE(base::PathExists(DefaultDocumentsPath()));
  }
}

TEST_F(DataAndConfigurationPathsTest, ADataPathThatIsAFileStopsTheProcess) {
  ASSERT_TRUE(base::WriteFile(Home("file"), "x"));
  command_line()->AppendSwitchPath(switches::kDataPath, Home("file"));
  EXPECT_DEATH(Platform::GetDataPath(), "Data path exists but is not a directory: .*file");
}

TEST_F(DataAndConfigurationPathsTest, ADataPathThatCannotBeMadeStopsTheProcess) {
  ASSERT_TRUE(base::WriteFile(Home("file"), "x"));
  command_line()->AppendSwitchPath(switches::kDataPath, Home("file").Append("data"));
  EXPECT_DEATH(Platform::GetDataPath(), "Failed to create data path: .*file/data");
}

TEST_F(DataAndConfigurationPathsTest, TheConfigurationPathIsTheDataPathUntilTheMigrationChose) {
  command_line()->AppendSwitchPath(switches::kDataPath, Home("fresh"));
  command_line()->AppendSwitchPath(switches::kPersistedDataPath, Home("persisted-fresh"));
  EXPECT_EQ(GetUserConfigPath(), Home("fresh"));
}

TEST_F(DataAndConfigurationPathsTest, MigrationSelectsTheDataPathWhenBothAreOnePlace) {
  command_line()->AppendSwitchPath(switches::kDataPath, Home("data"));
  UserDataMigrationResult result = MigrateUserDataToDocumentsImpl();
  EXPECT_EQ(result.resolution, UserDataMigrationResolution::kMigrated);
  EXPECT_TRUE(result.failures.empty());
  EXPECT_EQ(Platform::GetDocumentPath(), Home("data"));
}

TEST_F(DataAndConfigurationPathsTest, MigrationKeepsTheUserFilesInTheDataPathForNow) {
  command_line()->AppendSwitchPath(switches::kDataPath, Home("data"));
  command_line()->AppendSwitchPath(switches::kPersistedDataPath, Home("persisted"));
  ASSERT_TRUE(base::CreateDirectory(Home("data")));
  ASSERT_TRUE(base::WriteFile(Home("data").Append("prefs.json"), "{}"));

  UserDataMigrationResult result = MigrateUserDataToDocumentsImpl();

  EXPECT_EQ(result.resolution, UserDataMigrationResolution::kMigrationFailed);
  EXPECT_EQ(Platform::GetDocumentPath(), Home("data"));
  EXPECT_TRUE(base::PathExists(Home("data").Append("prefs.json")));
  EXPECT_FALSE(base::PathExists(Home("persisted").Append("prefs.json")));
}

TEST_F(DataAndConfigurationPathsTest, TheSelectionAppliesOnlyToThePathsTheMigrationSaw) {
  command_line()->AppendSwitchPath(switches::kDataPath, Home("data"));
  MigrateUserDataToDocumentsImpl();
  ASSERT_EQ(Platform::GetDocumentPath(), Home("data"));

  command_line()->AppendSwitchPath(switches::kPersistedDataPath, Home("elsewhere"));
  command_line()->AppendSwitchPath(switches::kDataPath, Home("other-data"));
  EXPECT_EQ(Platform::GetDocumentPath(), Home("other-data"));
}

TEST_F(DataAndConfigurationPathsTest, MigrationRunsOncePerProcess) {
  command_line()->AppendSwitchPath(switches::kDataPath, Home("data"));
  EXPECT_DEATH(
      {
        Platform::MigrateUserDataToDocuments();
        Platform::MigrateUserDataToDocuments();
      },
      "g_migrate_once");
}

TEST(UserDataMigrationTextTest, ResolutionsAndFailuresHaveTheirTexts) {
  EXPECT_EQ(ToString(UserDataMigrationResolution::kMigrated), "migrated");
  EXPECT_EQ(ToString(UserDataMigrationResolution::kMigrationSucceeded), "migrationSucceeded");
  EXPECT_EQ(ToString(UserDataMigrationResolution::kMigrationFailed), "migrationFailed");
  EXPECT_EQ(ToString(static_cast<UserDataMigrationResolution>(4)), "unknown");
  EXPECT_EQ(ToString(UserDataMigrationFailure::kDataPathUnavailable), "dataPathUnavailable");
  EXPECT_EQ(ToString(UserDataMigrationFailure::kMigrationSentinelWriteFailed),
            "migrationSentinelWriteFailed");
  EXPECT_EQ(ToString(static_cast<UserDataMigrationFailure>(18)), "unknown");
}

}  // namespace
}  // namespace streamcore
