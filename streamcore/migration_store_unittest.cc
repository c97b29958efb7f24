// Copyright Orvo Studio authors.
#include "streamcore/migration_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/json/json_writer.h"
#include "base/values.h"
#include "streamcore/path_identity.h"
#include "streamcore/test/migration_test_util.h"

namespace streamcore {
namespace {

using test::Listing;
using test::Read;
using test::ReadJson;
using test::Write;

// Replaces the copy of the next verified file with other bytes, as a bad
// disk or a concurrent writer would.
void CorruptCopies(MigrationStep step, const base::FilePath& path) {
  if (step == MigrationStep::kCopyWritten) {
    ASSERT_TRUE(base::WriteFile(path, "corrupted"));
  }
}

std::vector<MigrationStep>* g_steps = nullptr;
std::vector<std::vector<std::string>>* g_listings = nullptr;
base::FilePath* g_watched_dir = nullptr;

// Records each step with what the watched directory held at that moment.
void RecordSteps(MigrationStep step, const base::FilePath&) {
  g_steps->push_back(step);
  g_listings->push_back(Listing(*g_watched_dir));
}

class MigrationStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.CreateUniqueTempDir());
    data_ = Path("data");
    config_ = Path("config");
    ASSERT_TRUE(base::CreateDirectory(data_));
    ASSERT_TRUE(base::CreateDirectory(config_));
  }
  void TearDown() override { SetMigrationStepHookForTesting(nullptr); }

  base::FilePath Path(const std::string& name) const { return temp_.GetPath().Append(name); }
  void WriteSentinel(int schema_version, const base::FilePath& data, const base::FilePath& docs) {
    base::Value::Dict sentinel;
    sentinel.Set("schema_version", schema_version);
    sentinel.Set("data_path", data.value());
    sentinel.Set("documents_path", docs.value());
    std::string json;
    ASSERT_TRUE(base::JSONWriter::Write(sentinel, &json));
    Write(config_.Append(".migrated"), json);
  }

  base::ScopedTempDir temp_;
  base::FilePath data_;
  base::FilePath config_;
};

TEST_F(MigrationStoreTest, ArchiveNamesInsertBakBeforeTheExtension) {
  struct Case {
    const char* name;
    const char* archive;
  } cases[] = {
      {"prefs.json", "prefs.bak.json"},
      {"backups", "backups.bak"},
      {".migrated", ".bak.migrated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetAvailableArchivePath(config_.Append(c.name)), config_.Append(c.archive));
  }
}

TEST_F(MigrationStoreTest, ATakenArchiveNameGetsTheUtcStampAndBothTakenGiveNone) {
  base::Time::Exploded parts = {};
  parts.year = 2025;
  parts.month = 1;
  parts.day_of_month = 2;
  parts.hour = 3;
  parts.minute = 4;
  parts.second = 5;
  parts.millisecond = 6;
  base::Time now;
  ASSERT_TRUE(base::Time::FromUTCExploded(parts, &now));
  Write(config_.Append("prefs.bak.json"), "old archive");
  Write(config_.Append("backups.bak/x"), "old archive");

  EXPECT_EQ(GetAvailableArchivePath(config_.Append("prefs.json"), now),
            config_.Append("prefs.20250102-030405.006.bak.json"));
  EXPECT_EQ(GetAvailableArchivePath(config_.Append("backups"), now),
            config_.Append("backups.20250102-030405.006.bak"));

  Write(config_.Append("prefs.20250102-030405.006.bak.json"), "older archive");
  EXPECT_EQ(GetAvailableArchivePath(config_.Append("prefs.json"), now), base::FilePath());
}

TEST_F(MigrationStoreTest, MovingAsideKeepsEveryKindOfEntry) {
  Write(config_.Append("prefs.json"), "user prefs");
  Write(config_.Append("backups/a"), "backup");
  ASSERT_TRUE(base::CreateSymbolicLink(Path("nowhere"), config_.Append("dangling")));

  EXPECT_TRUE(MovePathToBackupIfExists(config_.Append("missing")));
  EXPECT_TRUE(MovePathToBackupIfExists(config_.Append("prefs.json")));
  EXPECT_TRUE(MovePathToBackupIfExists(config_.Append("backups")));
  EXPECT_TRUE(MovePathToBackupIfExists(config_.Append("dangling")));

  EXPECT_EQ(Listing(config_), (std::vector<std::string>{"backups.bak", "backups.bak/a",
                                                        "dangling.bak", "prefs.bak.json"}));
  EXPECT_EQ(Read(config_.Append("prefs.bak.json")), "user prefs");
  EXPECT_TRUE(base::IsLink(config_.Append("dangling.bak")));
}

TEST_F(MigrationStoreTest, HashFileGivesTheSha256InLowerCaseHex) {
  Write(Path("abc"), "abc");
  EXPECT_EQ(HashFile(Path("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(HashFile(Path("missing")), std::nullopt);
}

TEST_F(MigrationStoreTest, AVerifiedCopyArrivesWholeAndLeavesNoTemporaryFile) {
  Write(data_.Append("prefs.json"), "{\"a\": 1}");
  Write(config_.Append("prefs.json/inner"), "a directory in the way");

  EXPECT_TRUE(CopyFileForMigration(data_.Append("prefs.json"), config_.Append("prefs.json"),
                                   /*verify=*/true));

  EXPECT_EQ(Read(config_.Append("prefs.json")), "{\"a\": 1}");
  EXPECT_EQ(Listing(config_), std::vector<std::string>{"prefs.json"});
  EXPECT_EQ(Read(data_.Append("prefs.json")), "{\"a\": 1}");
}

TEST_F(MigrationStoreTest, ACopyThatDiffersFromItsSourceIsNotPutInPlace) {
  Write(data_.Append("session.json"), "the session");
  Write(config_.Append("session.json"), "what was there");
  SetMigrationStepHookForTesting(&CorruptCopies);

  EXPECT_FALSE(CopyFileForMigration(data_.Append("session.json"), config_.Append("session.json"),
                                    /*verify=*/true));

  EXPECT_EQ(Read(config_.Append("session.json")), "what was there");
  EXPECT_EQ(Listing(config_), std::vector<std::string>{"session.json"});
}

TEST_F(MigrationStoreTest, CopyingADirectoryAsAFileFails) {
  Write(data_.Append("prefs.json/x"), "x");
  EXPECT_FALSE(CopyFileForMigration(data_.Append("prefs.json"), config_.Append("prefs.json"),
                                    /*verify=*/false));
  EXPECT_FALSE(base::PathExists(config_.Append("prefs.json")));
}

TEST_F(MigrationStoreTest, MigratingAFileMovesTheOldTargetAsideAndRecordsTheCopy) {
  Write(data_.Append("session.json"), "flat session");
  Write(config_.Append("default/session.json"), "older session");
  CopiedPaths copied;

  EXPECT_TRUE(
      MigrateFileTarget({data_.Append("default/session.json"), data_.Append("session.json")},
                        config_.Append("default/session.json"), copied));

  EXPECT_EQ(Read(config_.Append("default/session.json")), "flat session");
  EXPECT_EQ(Read(config_.Append("default/session.bak.json")), "older session");
  EXPECT_EQ(copied, CopiedPaths{config_.Append("default/session.json")});
}

TEST_F(MigrationStoreTest, WithoutASourceAStaleTargetIsMovedAsideNotDeleted) {
  Write(config_.Append("prefs.json"), "stale");
  CopiedPaths copied;
  EXPECT_TRUE(
      MigrateFileTarget({data_.Append("prefs.json")}, config_.Append("prefs.json"), copied));
  EXPECT_FALSE(base::PathExists(config_.Append("prefs.json")));
  EXPECT_EQ(Read(config_.Append("prefs.bak.json")), "stale");
  EXPECT_TRUE(copied.empty());
}

TEST_F(MigrationStoreTest, BackupsAreCopiedWholeWithoutLinksAndTheOldOnesKept) {
  Write(data_.Append("backups/a.json"), "a");
  Write(data_.Append("backups/sub/b.json"), "b");
  Write(Path("outside.json"), "not the user's backup");
  ASSERT_TRUE(base::CreateSymbolicLink(Path("outside.json"), data_.Append("backups/link.json")));
  Write(config_.Append("backups/old.json"), "old");
  CopiedPaths copied;

  EXPECT_TRUE(MigrateBackupsTarget(data_.Append("backups"), config_.Append("backups"), copied));

  EXPECT_EQ(Listing(config_),
            (std::vector<std::string>{"backups", "backups.bak", "backups.bak/old.json",
                                      "backups/a.json", "backups/sub", "backups/sub/b.json"}));
  EXPECT_EQ(Read(config_.Append("backups/sub/b.json")), "b");
  EXPECT_EQ(copied, CopiedPaths{config_.Append("backups")});
}

TEST_F(MigrationStoreTest, ABackupsSourceThatIsAFileFailsAndTouchesNothing) {
  Write(data_.Append("backups"), "a file");
  Write(config_.Append("backups/old.json"), "old");
  CopiedPaths copied;
  EXPECT_FALSE(MigrateBackupsTarget(data_.Append("backups"), config_.Append("backups"), copied));
  EXPECT_EQ(Listing(config_), (std::vector<std::string>{"backups", "backups/old.json"}));
}

TEST_F(MigrationStoreTest, StaleTemporariesOfADeadStartAreRemovedAndNothingElse) {
  Write(config_.Append(".orvo-migration-a1b2c3"), "half a copy");
  Write(config_.Append("default/.orvo-migration-d4e5f6"), "half a session");
  Write(config_.Append("backups/sub/.orvo-migration-g7h8i9"), "half a backup");
  Write(config_.Append(".orvo-migration-j0k1l2/1.json"), "a staged backup");
  Write(config_.Append("prefs.json"), "prefs");
  Write(config_.Append("backups/sub/1.json"), "backup");
  Write(config_.Append("archives/.orvo-migration-m3n4o5"), "not a place the migration writes");
  Write(config_.Append(".hidden"), "the user's");
  Write(Path("outside/.orvo-migration-p6q7r8"), "someone else's");
  ASSERT_TRUE(base::CreateSymbolicLink(Path("outside"), config_.Append("backups/link")));

  RemoveStaleMigrationTemporaries(config_);

  EXPECT_EQ(Listing(config_),
            (std::vector<std::string>{".hidden", "archives", "archives/.orvo-migration-m3n4o5",
                                      "backups", "backups/link", "backups/sub",
                                      "backups/sub/1.json", "default", "prefs.json"}));
  EXPECT_TRUE(base::PathExists(Path("outside/.orvo-migration-p6q7r8")));
}

TEST_F(MigrationStoreTest, DeletingCopiedPathsRemovesFilesAndDirectories) {
  Write(config_.Append("prefs.json"), "copy");
  Write(config_.Append("backups/a"), "copy");
  DeleteCopiedPaths(
      {config_.Append("prefs.json"), config_.Append("backups"), config_.Append("never-made")});
  EXPECT_TRUE(Listing(config_).empty());
}

TEST_F(MigrationStoreTest, SessionLayoutIsNormalisedOnlyWhereThatIsSafe) {
  struct Case {
    const char* name;
    std::vector<const char*> files;  // Written with their own name as text.
    const char* default_entry;       // "file", "link" or nullptr.
    bool usable;
    std::vector<std::string> after;
  } cases[] = {
      {"nested only", {"default/session.json"}, nullptr, true, {"default", "default/session.json"}},
      {"flat only", {"session.json"}, nullptr, true, {"default", "default/session.json"}},
      {"both",
       {"session.json", "default/session.json"},
       nullptr,
       true,
       {"default", "default/session.json", "session.json"}},
      {"neither", {}, nullptr, true, {}},
      {"default is a file", {"session.json"}, "file", false, {"default", "session.json"}},
      {"default links out", {"session.json"}, "link", false, {"default", "session.json"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const base::FilePath dir = Path(std::string("layout-") + c.name);
    const base::FilePath outside = Path(std::string("outside-") + c.name);
    ASSERT_TRUE(base::CreateDirectory(dir));
    ASSERT_TRUE(base::CreateDirectory(outside));
    for (const char* file : c.files)
      Write(dir.Append(file), file);
    if (c.default_entry && std::string(c.default_entry) == "file")
      Write(dir.Append("default"), "x");
    if (c.default_entry && std::string(c.default_entry) == "link") {
      ASSERT_TRUE(base::CreateSymbolicLink(outside, dir.Append("default")));
    }

    EXPECT_EQ(EnsureUsableSessionLayout(dir), c.usable);
    EXPECT_EQ(Listing(dir), c.after);
    EXPECT_TRUE(Listing(outside).empty());
  }
}

TEST_F(MigrationStoreTest, TheSentinelIsValidOnlyForThePathsOfThisRun) {
  struct Case {
    const char* name;
    std::string contents;  // Raw text; empty: written by WriteSentinel below.
    int schema_version;
    base::FilePath data;
    base::FilePath docs;
    MigrationSentinelState state;
  } cases[] = {
      {"valid", "", 1, data_, config_, MigrationSentinelState::kValid},
      {"valid through a trailing separator", "", 1, base::FilePath(data_.value() + "/"),
       base::FilePath(config_.value() + "/"), MigrationSentinelState::kValid},
      {"schema 2", "", 2, data_, config_, MigrationSentinelState::kInvalid},
      {"other data path", "", 1, Path("elsewhere"), config_, MigrationSentinelState::kInvalid},
      {"documents path gone", "", 1, data_, Path("gone"), MigrationSentinelState::kInvalid},
      {"not json", "not json", 1, {}, {}, MigrationSentinelState::kInvalid},
      {"not an object", "[1]", 1, {}, {}, MigrationSentinelState::kInvalid},
      {"no paths", "{\"schema_version\": 1}", 1, {}, {}, MigrationSentinelState::kInvalid},
  };
  ASSERT_TRUE(base::CreateDirectory(Path("elsewhere")));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.contents.empty())
      WriteSentinel(c.schema_version, c.data, c.docs);
    else
      Write(config_.Append(".migrated"), c.contents);
    EXPECT_EQ(GetMigrationSentinelState(data_, config_), c.state);
  }

  ASSERT_TRUE(base::DeleteFile(config_.Append(".migrated")));
  EXPECT_EQ(GetMigrationSentinelState(data_, config_), MigrationSentinelState::kNone);
  ASSERT_TRUE(base::CreateDirectory(config_.Append(".migrated")));
  EXPECT_EQ(GetMigrationSentinelState(data_, config_), MigrationSentinelState::kUnreadable);
}

TEST_F(MigrationStoreTest, TheHistoryRefreshesARepeatedEntryAndAppendsANewOne) {
  WriteMigrationBreadcrumb(data_, config_, data_, "adopted", std::nullopt);
  const std::string first = Read(data_.Append("migration.json"));
  WriteMigrationBreadcrumb(data_, config_, data_, "adopted", std::nullopt);
  WriteMigrationBreadcrumb(data_, config_, Path("other-source"), "adopted", true);

  base::Value::Dict history = ReadJson(data_.Append("migration.json"));
  EXPECT_EQ(history.FindInt("version"), 2);
  const base::Value::List* entries = history.FindList("history");
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 2u);
  const base::Value::Dict& refreshed = (*entries)[0].GetDict();
  EXPECT_EQ(*refreshed.FindString("migrated_to"), GetCanonicalPath(config_).value());
  EXPECT_EQ(*refreshed.FindString("source"), data_.value());
  EXPECT_EQ(*refreshed.FindString("kind"), "adopted");
  EXPECT_FALSE(refreshed.Find("documents_under_onedrive"));
  const base::Value::Dict& appended = (*entries)[1].GetDict();
  EXPECT_EQ(*appended.FindString("source"), Path("other-source").value());
  EXPECT_EQ(appended.FindBool("documents_under_onedrive"), true);
  // "2026-12-17T23:04:05.678Z"
  const std::string* completed_at = appended.FindString("completed_at");
  ASSERT_TRUE(completed_at);
  EXPECT_EQ(completed_at->size(), 24u);
  EXPECT_EQ(completed_at->back(), 'Z');
  EXPECT_EQ((*completed_at)[10], 'T');
}

TEST_F(MigrationStoreTest, AMalformedHistoryIsReplaced) {
  Write(data_.Append("migration.json"), "{\"history\": 5");
  WriteMigrationBreadcrumb(data_, config_, data_, "migrated", std::nullopt);
  const base::Value::Dict history = ReadJson(data_.Append("migration.json"));
  const base::Value::List* entries = history.FindList("history");
  ASSERT_TRUE(entries);
  EXPECT_EQ(entries->size(), 1u);
}

TEST_F(MigrationStoreTest, CommitMergesOnlyWhatIsMissingAndWritesTheSentinel) {
  Write(data_.Append("prefs.json"), "source prefs");
  Write(data_.Append("session.json"), "source flat session");
  Write(data_.Append("backups/a.json"), "source a");
  Write(data_.Append("backups/sub/b.json"), "source b");
  Write(config_.Append("prefs.json"), "destination prefs");
  Write(config_.Append("backups/a.json"), "destination a");
  DestinationCommitPlan plan;
  plan.kind = "adopted";
  plan.merge_required_files = true;
  plan.breadcrumb_source = data_;
  CopiedPaths copied;

  const DestinationCommitResult result =
      CommitDestinationStore(plan, data_, data_, config_, copied);

  EXPECT_TRUE(result.committed);
  EXPECT_FALSE(result.backups_failed);
  EXPECT_FALSE(result.failure);
  EXPECT_EQ(Read(config_.Append("prefs.json")), "destination prefs");
  EXPECT_EQ(Read(config_.Append("default/session.json")), "source flat session");
  EXPECT_EQ(Read(config_.Append("backups/a.json")), "destination a");
  EXPECT_EQ(Read(config_.Append("backups/sub/b.json")), "source b");
  EXPECT_EQ(copied, (CopiedPaths{config_.Append("backups/sub/b.json"),
                                 config_.Append("default/session.json")}));

  base::Value::Dict sentinel = ReadJson(config_.Append(".migrated"));
  EXPECT_EQ(sentinel.FindInt("schema_version"), 1);
  EXPECT_EQ(*sentinel.FindString("data_path"), GetCanonicalPath(data_).value());
  EXPECT_EQ(*sentinel.FindString("documents_path"), GetCanonicalPath(config_).value());
  EXPECT_TRUE(sentinel.FindString("completed_at"));
  EXPECT_FALSE(sentinel.Find("backups_pending"));
  EXPECT_EQ(GetMigrationSentinelState(data_, config_), MigrationSentinelState::kValid);
}

TEST_F(MigrationStoreTest, AFailedRequiredMergeCommitsNothing) {
  Write(data_.Append("prefs.json"), "source prefs");
  Write(data_.Append("session.json"), "flat");
  SetMigrationStepHookForTesting(&CorruptCopies);
  DestinationCommitPlan plan;
  plan.kind = "self-healed";
  plan.breadcrumb_timing = 1;
  plan.merge_required_files = true;
  plan.breadcrumb_source = data_;
  CopiedPaths copied;

  const DestinationCommitResult result =
      CommitDestinationStore(plan, data_, data_, config_, copied);

  EXPECT_FALSE(result.committed);
  EXPECT_EQ(result.failure, UserDataMigrationFailure::kRequiredFilesMergeFailed);
  EXPECT_TRUE(copied.empty());
  EXPECT_EQ(Listing(config_), std::vector<std::string>{"default"});
  EXPECT_FALSE(base::PathExists(data_.Append("migration.json")));
}

TEST_F(MigrationStoreTest, MergingBackupsNeverWritesThroughALink) {
  Write(data_.Append("backups/sub/b.json"), "source b");
  ASSERT_TRUE(base::CreateDirectory(Path("outside")));
  ASSERT_TRUE(base::CreateDirectory(config_.Append("backups")));
  ASSERT_TRUE(base::CreateSymbolicLink(Path("outside"), config_.Append("backups/sub")));
  DestinationCommitPlan plan;
  plan.kind = "adopted";
  plan.merge_required_files = true;
  CopiedPaths copied;

  const DestinationCommitResult result =
      CommitDestinationStore(plan, data_, data_, config_, copied);

  EXPECT_TRUE(result.committed);
  EXPECT_TRUE(result.backups_failed);
  EXPECT_TRUE(Listing(Path("outside")).empty());
  EXPECT_EQ(ReadJson(config_.Append(".migrated")).FindBool("backups_pending"), true);
}

TEST_F(MigrationStoreTest, TheHistoryIsWrittenBeforeOrAfterTheSentinelAsPlanned) {
  for (int timing : {0, 1}) {
    SCOPED_TRACE(timing);
    ASSERT_TRUE(base::DeleteFile(config_.Append(".migrated")));
    ASSERT_TRUE(base::DeleteFile(data_.Append("migration.json")));
    std::vector<MigrationStep> steps;
    std::vector<std::vector<std::string>> listings;
    base::FilePath watched = temp_.GetPath();
    g_steps = &steps;
    g_listings = &listings;
    g_watched_dir = &watched;
    SetMigrationStepHookForTesting(&RecordSteps);
    DestinationCommitPlan plan;
    plan.kind = "self-healed";
    plan.breadcrumb_timing = timing;
    plan.breadcrumb_source = config_;
    CopiedPaths copied;

    EXPECT_TRUE(CommitDestinationStore(plan, data_, data_, config_, copied).committed);

    SetMigrationStepHookForTesting(nullptr);
    if (timing == 0) {
      ASSERT_EQ(steps, (std::vector<MigrationStep>{MigrationStep::kHistoryWritten,
                                                   MigrationStep::kSentinelWritten}));
      EXPECT_EQ(listings[0], (std::vector<std::string>{"config", "data", "data/migration.json"}));
    } else {
      ASSERT_EQ(steps, std::vector<MigrationStep>{MigrationStep::kSentinelWritten});
      EXPECT_EQ(listings[0], (std::vector<std::string>{"config", "config/.migrated", "data"}));
    }
    EXPECT_TRUE(base::PathExists(data_.Append("migration.json")));
    EXPECT_TRUE(base::PathExists(config_.Append(".migrated")));
  }
}

}  // namespace
}  // namespace streamcore
