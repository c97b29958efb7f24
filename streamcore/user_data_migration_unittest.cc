// Copyright Orvo Studio authors.
#include "streamcore/user_data_migration.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "base/base_paths.h"
#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/json/json_reader.h"
#include "base/path_service.h"
#include "base/test/scoped_command_line.h"
#include "base/values.h"
#include "streamcore/migration_store.h"
#include "streamcore/orvo_paths.h"
#include "streamcore/path_identity.h"
#include "streamcore/platform.h"
#include "streamcore/streamcore_switches.h"
#include "streamcore/test/death_test_temp_dir.h"
#include "streamcore/test/migration_test_util.h"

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

using Failure = UserDataMigrationFailure;
using Resolution = UserDataMigrationResolution;

using test::Read;
using test::ReadJson;
using test::Snapshot;
using test::Write;

// The migration between a data directory and a separate configuration
// directory, from the starting states a user's disk can be in.
class UserDataMigrationTest : public DataAndConfigurationPathsTest {
 protected:
  // Points the run at `<name>/data` and `<name>/docs`.
  void UsePaths(const std::string& name) {
    data_ = home_.GetPath().Append(name).Append("data");
    docs_ = home_.GetPath().Append(name).Append("docs");
    command_line()->AppendSwitchPath(switches::kDataPath, data_);
    command_line()->AppendSwitchPath(switches::kPersistedDataPath, docs_);
  }
  // The user's files in the data directory, as an older version left them.
  void WriteLegacyStore() {
    Write(data_.Append("prefs.json"), "prefs");
    Write(data_.Append("session.json"), "session");
    Write(data_.Append("backups/1.json"), "backup 1");
    Write(data_.Append("backups/old/2.json"), "backup 2");
  }
  std::vector<std::string> HistoryKinds() {
    std::vector<std::string> kinds;
    std::string text;
    if (!base::ReadFileToString(data_.Append("migration.json"), &text))
      return kinds;
    std::optional<base::Value::Dict> history = base::JSONReader::ReadDict(text);
    if (!history || !history->FindList("history"))
      return kinds;
    for (const base::Value& entry : *history->FindList("history"))
      kinds.push_back(*entry.GetDict().FindString("kind"));
    return kinds;
  }

  base::FilePath data_;
  base::FilePath docs_;
};

TEST_F(UserDataMigrationTest, StartingStatesDecideWhereTheUserFilesLive) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    Resolution resolution;
    std::vector<Failure> failures;
    bool docs_selected;
    std::function<void()> check;
  } cases[] = {
      {"fresh install",
       [] {},
       Resolution::kMigrationSucceeded,
       {},
       true,
       [&] {
         EXPECT_EQ(GetMigrationSentinelState(data_, docs_), MigrationSentinelState::kValid);
         EXPECT_EQ(HistoryKinds(), std::vector<std::string>{"migrated"});
       }},
      {"files in the data directory",
       [&] { WriteLegacyStore(); },
       Resolution::kMigrationSucceeded,
       {},
       true,
       [&] {
         EXPECT_EQ(Snapshot(docs_),
                   (std::vector<std::string>{".migrated=" + Read(docs_.Append(".migrated")),
                                             "backups", "backups/1.json=backup 1", "backups/old",
                                             "backups/old/2.json=backup 2", "default",
                                             "default/session.json=session", "prefs.json=prefs"}));
         EXPECT_FALSE(ReadJson(docs_.Append(".migrated")).Find("backups_pending"));
         EXPECT_EQ(HistoryKinds(), std::vector<std::string>{"migrated"});
       }},
      {"complete store in docs without sentinel",
       [&] {
         WriteLegacyStore();
         Write(docs_.Append("prefs.json"), "docs prefs");
         Write(docs_.Append("default/session.json"), "docs session");
         Write(docs_.Append("backups/1.json"), "docs backup 1");
       },
       Resolution::kMigrationSucceeded,
       {},
       true,
       [&] {
         EXPECT_EQ(Snapshot(docs_),
                   (std::vector<std::string>{
                       ".migrated=" + Read(docs_.Append(".migrated")), "backups",
                       "backups/1.json=docs backup 1", "backups/old", "backups/old/2.json=backup 2",
                       "default", "default/session.json=docs session", "prefs.json=docs prefs"}));
         EXPECT_EQ(HistoryKinds(), std::vector<std::string>{"adopted"});
       }},
      {"flat session in docs, nothing in data",
       [&] {
         Write(docs_.Append("prefs.json"), "docs prefs");
         Write(docs_.Append("session.json"), "docs session");
       },
       Resolution::kMigrationSucceeded,
       {},
       true,
       [&] { EXPECT_EQ(Read(docs_.Append("default/session.json")), "docs session"); }},
      {"stale preferences in docs",
       [&] {
         WriteLegacyStore();
         Write(docs_.Append("prefs.json"), "stale");
       },
       Resolution::kMigrationSucceeded,
       {},
       true,
       [&] {
         EXPECT_EQ(Read(docs_.Append("prefs.json")), "prefs");
         EXPECT_EQ(Read(docs_.Append("prefs.bak.json")), "stale");
       }},
      {"sentinel is a directory, live store",
       [&] {
         ASSERT_TRUE(base::CreateDirectory(docs_.Append(".migrated")));
         Write(docs_.Append("prefs.json"), "docs prefs");
         Write(docs_.Append("default/session.json"), "docs session");
       },
       Resolution::kMigrated,
       {Failure::kDestinationMigrationSentinelUnreadable, Failure::kMigrationSentinelBlocked},
       true,
       [&] { EXPECT_TRUE(base::DirectoryExists(docs_.Append(".migrated"))); }},
      {"sentinel is a directory, store only in data",
       [&] {
         WriteLegacyStore();
         ASSERT_TRUE(base::CreateDirectory(docs_.Append(".migrated")));
       },
       Resolution::kMigrationFailed,
       {Failure::kDestinationMigrationSentinelUnreadable, Failure::kMigrationSentinelBlocked},
       false,
       [&] { EXPECT_FALSE(base::PathExists(docs_.Append("prefs.json"))); }},
      {"invalid sentinel, no store in docs",
       [&] {
         WriteLegacyStore();
         Write(docs_.Append(".migrated"), "garbage");
       },
       Resolution::kMigrationSucceeded,
       {Failure::kDestinationMigrationSentinelInvalid},
       true,
       [&] {
         EXPECT_EQ(Read(docs_.Append(".bak.migrated")), "garbage");
         EXPECT_EQ(GetMigrationSentinelState(data_, docs_), MigrationSentinelState::kValid);
         EXPECT_EQ(Read(docs_.Append("prefs.json")), "prefs");
       }},
      {"invalid sentinel over a complete store",
       [&] {
         WriteLegacyStore();
         Write(docs_.Append(".migrated"), "{\"schema_version\": 2}");
         Write(docs_.Append("prefs.json"), "docs prefs");
         Write(docs_.Append("default/session.json"), "docs session");
       },
       Resolution::kMigrationSucceeded,
       {Failure::kDestinationMigrationSentinelInvalid},
       true,
       [&] {
         EXPECT_EQ(Read(docs_.Append("prefs.json")), "docs prefs");
         EXPECT_EQ(GetMigrationSentinelState(data_, docs_), MigrationSentinelState::kValid);
         EXPECT_EQ(HistoryKinds(), std::vector<std::string>{"self-healed"});
         // Nothing merged into a complete store.
         EXPECT_FALSE(base::PathExists(docs_.Append("backups")));
       }},
      {"invalid sentinel, unusable session layout, nothing in data",
       [&] {
         Write(docs_.Append(".migrated"), "garbage");
         Write(docs_.Append("session.json"), "docs session");
         Write(docs_.Append("default"), "a file");
       },
       Resolution::kMigrationFailed,
       {Failure::kDestinationMigrationSentinelInvalid, Failure::kSessionLayoutNormalizationFailed},
       false,
       [&] { EXPECT_EQ(Read(docs_.Append("session.json")), "docs session"); }},
      {"preferences cannot be copied",
       [&] {
         Write(data_.Append("prefs.json/not-a-file"), "x");
         Write(data_.Append("session.json"), "session");
       },
       Resolution::kMigrationFailed,
       {Failure::kPreferencesMigrationFailed},
       false,
       [&] { EXPECT_EQ(Snapshot(docs_), std::vector<std::string>{}); }},
      {"session cannot be copied",
       [&] {
         Write(data_.Append("prefs.json"), "prefs");
         Write(data_.Append("default/session.json/not-a-file"), "x");
       },
       Resolution::kMigrationFailed,
       {Failure::kSessionMigrationFailed},
       false,
       [&] {
         // The copied preferences are taken back; no sentinel, no history.
         EXPECT_EQ(Snapshot(docs_), std::vector<std::string>{});
         EXPECT_FALSE(base::PathExists(data_.Append("migration.json")));
       }},
      {"backups cannot be copied",
       [&] {
         Write(data_.Append("prefs.json"), "prefs");
         Write(data_.Append("session.json"), "session");
         Write(data_.Append("backups"), "a file");
       },
       Resolution::kMigrationSucceeded,
       {Failure::kBackupsMigrationFailed},
       true,
       [&] {
         EXPECT_EQ(ReadJson(docs_.Append(".migrated")).FindBool("backups_pending"), true);
         EXPECT_EQ(Read(docs_.Append("default/session.json")), "session");
       }},
      {"session folder in docs links elsewhere",
       [&] {
         WriteLegacyStore();
         Write(home_.GetPath().Append("outside/session.json"), "someone else's");
         ASSERT_TRUE(base::CreateDirectory(docs_));
         ASSERT_TRUE(
             base::CreateSymbolicLink(home_.GetPath().Append("outside"), docs_.Append("default")));
       },
       Resolution::kMigrationFailed,
       {Failure::kSessionMigrationFailed},
       false,
       [&] {
         EXPECT_EQ(Snapshot(home_.GetPath().Append("outside")),
                   std::vector<std::string>{"session.json=someone else's"});
         EXPECT_FALSE(base::PathExists(docs_.Append("prefs.json")));
       }},
      {"docs path is a file",
       [&] {
         WriteLegacyStore();
         Write(docs_, "a file");
       },
       Resolution::kMigrationFailed,
       {Failure::kDocumentsDirectoryCreationFailed},
       false,
       [&] { EXPECT_EQ(Read(docs_), "a file"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    base::test::ScopedCommandLine scoped_switches;
    UsePaths(c.name);
    ASSERT_TRUE(base::CreateDirectory(data_));
    c.arrange();
    const std::vector<std::string> data_before = Snapshot(data_);

    const UserDataMigrationResult result = MigrateUserDataToDocumentsImpl();

    EXPECT_EQ(result.resolution, c.resolution);
    EXPECT_EQ(result.failures, c.failures);
    EXPECT_EQ(Platform::GetDocumentPath(), c.docs_selected ? docs_ : data_);
    c.check();
    // The user's files in the data directory are only ever read.
    std::vector<std::string> data_after = Snapshot(data_);
    std::erase_if(data_after, [](const std::string& e) { return e.starts_with("migration.json"); });
    EXPECT_EQ(data_after, data_before);
  }
}

TEST_F(UserDataMigrationTest, ALaterStartWithTheSamePathsTouchesNothing) {
  for (bool history_lost : {false, true}) {
    SCOPED_TRACE(history_lost);
    base::test::ScopedCommandLine scoped_switches;
    UsePaths(history_lost ? "history-lost" : "repeat");
    WriteLegacyStore();
    ASSERT_EQ(MigrateUserDataToDocumentsImpl().resolution, Resolution::kMigrationSucceeded);
    // A start that stopped between the sentinel and the history it writes
    // last leaves a sentinel without history.
    if (history_lost) {
      ASSERT_TRUE(base::DeleteFile(data_.Append("migration.json")));
    }
    const std::vector<std::string> docs_before = Snapshot(docs_);
    const std::vector<std::string> data_before = Snapshot(data_);

    const UserDataMigrationResult result = MigrateUserDataToDocumentsImpl();

    EXPECT_EQ(result.resolution, Resolution::kMigrated);
    EXPECT_TRUE(result.failures.empty());
    EXPECT_EQ(Platform::GetDocumentPath(), docs_);
    EXPECT_EQ(Snapshot(docs_), docs_before);
    EXPECT_EQ(Snapshot(data_), data_before);
  }
}

TEST_F(UserDataMigrationTest, AnotherDataPathMakesTheSentinelInvalidAndHealsIt) {
  UsePaths("first");
  WriteLegacyStore();
  ASSERT_EQ(MigrateUserDataToDocumentsImpl().resolution, Resolution::kMigrationSucceeded);
  const base::FilePath docs = docs_;

  command_line()->AppendSwitchPath(switches::kDataPath, home_.GetPath().Append("second-data"));
  const UserDataMigrationResult result = MigrateUserDataToDocumentsImpl();

  EXPECT_EQ(result.resolution, Resolution::kMigrationSucceeded);
  EXPECT_EQ(result.failures, std::vector<Failure>{Failure::kDestinationMigrationSentinelInvalid});
  EXPECT_EQ(Platform::GetDocumentPath(), docs);
  EXPECT_EQ(Read(docs.Append("prefs.json")), "prefs");
  EXPECT_EQ(GetMigrationSentinelState(home_.GetPath().Append("second-data"), docs),
            MigrationSentinelState::kValid);
}

constexpr int kCrashed = 42;
MigrationStep g_crash_step;

void CrashAt(MigrationStep step, const base::FilePath&) {
  if (step == g_crash_step)
    _exit(kCrashed);
}

struct CrashCase {
  MigrationStep step;
  // The configuration directory already holds the user's files without a
  // sentinel (copied by hand, or by a start that died before committing).
  bool store_in_docs;
  Resolution next_start;
};

void PrintTo(const CrashCase& c, std::ostream* os) {
  *os << "step " << static_cast<int>(c.step) << (c.store_in_docs ? " adopting" : " migrating");
}

// A start that dies between two of the migration's writes; the next start
// must end with the user's files whole in the configuration directory.
class UserDataMigrationCrashTest : public UserDataMigrationTest,
                                   public testing::WithParamInterface<CrashCase> {};

TEST_P(UserDataMigrationCrashTest, TheNextStartCompletesTheMigration) {
  UsePaths("crash");
  WriteLegacyStore();
  if (GetParam().store_in_docs) {
    Write(docs_.Append("prefs.json"), "prefs");
    Write(docs_.Append("default/session.json"), "session");
  }
  const std::vector<std::string> data_before = Snapshot(data_);

  EXPECT_EXIT(
      {
        g_crash_step = GetParam().step;
        SetMigrationStepHookForTesting(&CrashAt);
        MigrateUserDataToDocumentsImpl();
      },
      testing::ExitedWithCode(kCrashed), "");
  const UserDataMigrationResult result = MigrateUserDataToDocumentsImpl();

  EXPECT_EQ(result.resolution, GetParam().next_start);
  EXPECT_TRUE(result.failures.empty());
  EXPECT_EQ(Platform::GetDocumentPath(), docs_);
  EXPECT_EQ(Read(docs_.Append("prefs.json")), "prefs");
  EXPECT_EQ(Read(docs_.Append("default/session.json")), "session");
  EXPECT_EQ(Snapshot(docs_.Append("backups")),
            (std::vector<std::string>{"1.json=backup 1", "old", "old/2.json=backup 2"}));
  EXPECT_EQ(GetMigrationSentinelState(data_, docs_), MigrationSentinelState::kValid);
  // No temporary or staging directory of the dead start is left behind.
  for (const std::string& entry : Snapshot(docs_))
    EXPECT_EQ(entry.find(".orvo-migration-"), std::string::npos) << entry;
  std::vector<std::string> data_after = Snapshot(data_);
  std::erase_if(data_after, [](const std::string& e) { return e.starts_with("migration.json"); });
  EXPECT_EQ(data_after, data_before);
}

INSTANTIATE_TEST_SUITE_P(
    EachStep,
    UserDataMigrationCrashTest,
    testing::Values(
        CrashCase{MigrationStep::kCopyWritten, false, Resolution::kMigrationSucceeded},
        CrashCase{MigrationStep::kTargetArchived, false, Resolution::kMigrationSucceeded},
        CrashCase{MigrationStep::kPreferencesCopied, false, Resolution::kMigrationSucceeded},
        CrashCase{MigrationStep::kSessionCopied, false, Resolution::kMigrationSucceeded},
        CrashCase{MigrationStep::kBackupsStaged, false, Resolution::kMigrationSucceeded},
        CrashCase{MigrationStep::kBackupsCopied, false, Resolution::kMigrationSucceeded},
        CrashCase{MigrationStep::kHistoryWritten, false, Resolution::kMigrationSucceeded},
        CrashCase{MigrationStep::kSentinelWritten, false, Resolution::kMigrated},
        CrashCase{MigrationStep::kCopyWritten, true, Resolution::kMigrationSucceeded},
        CrashCase{MigrationStep::kRequiredFilesMerged, true, Resolution::kMigrationSucceeded},
        CrashCase{MigrationStep::kHistoryWritten, true, Resolution::kMigrationSucceeded},
        CrashCase{MigrationStep::kSentinelWritten, true, Resolution::kMigrated}));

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
