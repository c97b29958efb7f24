// Copyright Orvo Studio authors.
#include "components/prefs/json_pref_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/run_loop.h"
#include "base/test/bind.h"
#include "base/test/task_environment.h"
#include "base/time/time.h"
#include "base/values.h"

namespace {

class RecordingObserver : public PrefStore::Observer {
 public:
  void OnPrefValueChanged(std::string_view key) override { changed.emplace_back(key); }
  void OnInitializationCompleted(bool succeeded) override { completed.push_back(succeeded); }

  std::vector<std::string> changed;
  std::vector<bool> completed;
};

class JsonPrefStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_dir_.CreateUniqueTempDir());
    path_ = temp_dir_.GetPath().Append("local_state.json");
  }

  scoped_refptr<JsonPrefStore> MakeStore() { return base::MakeRefCounted<JsonPrefStore>(path_); }

  // Commits and waits until the file work is done.
  static void Commit(JsonPrefStore* store) {
    base::RunLoop run_loop;
    store->CommitPendingWrite(run_loop.QuitClosure());
    run_loop.Run();
  }

  std::string FileContents() const { return Contents(path_); }
  static std::string Contents(const base::FilePath& path) {
    std::string contents;
    if (!base::ReadFileToString(path, &contents))
      return "<missing>";
    return contents;
  }

  base::ScopedTempDir temp_dir_;
  // Destroyed before the directory, so the writes it flushes land there.
  base::test::TaskEnvironment task_environment_{base::test::TaskEnvironment::TimeSource::MOCK_TIME};
  base::FilePath path_;
};

TEST_F(JsonPrefStoreTest, ReadsNestedMembersByDottedName) {
  ASSERT_TRUE(base::WriteFile(path_, R"({"audio": {"rate": 48000, "device": "mic"}, "on": true})"));
  auto store = MakeStore();
  RecordingObserver observer;
  store->AddObserver(&observer);

  EXPECT_EQ(store->ReadPrefs(), PersistentPrefStore::PREF_READ_ERROR_NONE);

  const base::Value* value = nullptr;
  ASSERT_TRUE(store->GetValue("audio.rate", &value));
  EXPECT_EQ(*value, 48000);
  ASSERT_TRUE(store->GetValue("audio.device", &value));
  EXPECT_EQ(*value, "mic");
  ASSERT_TRUE(store->GetValue("on", &value));
  EXPECT_EQ(*value, true);
  EXPECT_FALSE(store->GetValue("audio.missing", &value));
  EXPECT_EQ(observer.completed, std::vector<bool>{true});
  EXPECT_FALSE(store->ReadOnly());
  store->RemoveObserver(&observer);
}

TEST_F(JsonPrefStoreTest, MissingFileIsAFirstRunAndNothingIsWrittenUntilAChange) {
  auto store = MakeStore();
  EXPECT_EQ(store->ReadPrefs(), PersistentPrefStore::PREF_READ_ERROR_NO_FILE);
  EXPECT_TRUE(store->IsInitializationComplete());
  Commit(store.get());
  EXPECT_FALSE(base::PathExists(path_));

  store->SetValue("uiStore.main", base::Value(3), WriteablePrefStore::DEFAULT_PREF_WRITE_FLAGS);
  Commit(store.get());
  EXPECT_EQ(FileContents(), R"({"uiStore":{"main":3}})");
}

TEST_F(JsonPrefStoreTest, UnusableFileIsSetAsideUntouchedAndDefaultsApply) {
  struct Case {
    const char* contents;
    PersistentPrefStore::PrefReadError error;
  } cases[] = {
      {"{\"vst3Plugins\": [1, 2", PersistentPrefStore::PREF_READ_ERROR_JSON_PARSE},
      {"", PersistentPrefStore::PREF_READ_ERROR_JSON_PARSE},
      {"\xff\xfe garbage", PersistentPrefStore::PREF_READ_ERROR_JSON_PARSE},
      {"[1, 2, 3]", PersistentPrefStore::PREF_READ_ERROR_JSON_TYPE},
      {"\"text\"", PersistentPrefStore::PREF_READ_ERROR_JSON_TYPE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents);
    ASSERT_TRUE(base::DeleteFile(base::FilePath(path_.value() + ".bad")));
    ASSERT_TRUE(base::WriteFile(path_, c.contents));
    auto store = MakeStore();

    EXPECT_EQ(store->ReadPrefs(), c.error);

    const base::FilePath bad(path_.value() + ".bad");
    EXPECT_EQ(store->set_aside_path(), bad);
    EXPECT_EQ(Contents(bad), c.contents);
    EXPECT_FALSE(base::PathExists(path_));
    EXPECT_TRUE(store->GetValues().empty());
    EXPECT_FALSE(store->ReadOnly());

    // The next write makes a fresh file and leaves the set-aside one alone.
    store->SetValue("backups", base::Value(base::Value::Dict()),
                    WriteablePrefStore::DEFAULT_PREF_WRITE_FLAGS);
    Commit(store.get());
    EXPECT_EQ(FileContents(), R"({"backups":{}})");
    EXPECT_EQ(Contents(bad), c.contents);
    ASSERT_TRUE(base::DeleteFile(path_));
  }
}

TEST_F(JsonPrefStoreTest, LaterBadFilesGetNumberedNamesAndEarlierOnesAreKept) {
  const std::vector<std::string> bad_contents = {"{1", "{2", "{3"};
  for (const std::string& contents : bad_contents) {
    ASSERT_TRUE(base::WriteFile(path_, contents));
    auto store = MakeStore();
    const PersistentPrefStore::PrefReadError error = store->ReadPrefs();
    EXPECT_EQ(error, &contents == &bad_contents[0]
                         ? PersistentPrefStore::PREF_READ_ERROR_JSON_PARSE
                         : PersistentPrefStore::PREF_READ_ERROR_JSON_REPEAT);
  }

  EXPECT_EQ(Contents(base::FilePath(path_.value() + ".bad")), "{1");
  EXPECT_EQ(Contents(base::FilePath(path_.value() + ".bad.2")), "{2");
  EXPECT_EQ(Contents(base::FilePath(path_.value() + ".bad.3")), "{3");
}

TEST_F(JsonPrefStoreTest, FileThatCannotBeReadIsKeptAndTheStoreSavesNothing) {
  // A directory where the file should be: it cannot be read, and a write
  // over it would replace whatever the user keeps there.
  ASSERT_TRUE(base::CreateDirectory(path_));
  ASSERT_TRUE(base::WriteFile(path_.Append("keep"), "mine"));
  auto store = MakeStore();

  EXPECT_EQ(store->ReadPrefs(), PersistentPrefStore::PREF_READ_ERROR_FILE_OTHER);
  EXPECT_TRUE(store->ReadOnly());

  store->SetValue("a", base::Value(1), WriteablePrefStore::DEFAULT_PREF_WRITE_FLAGS);
  const base::Value* value = nullptr;
  ASSERT_TRUE(store->GetValue("a", &value));  // Kept in memory for the run.
  EXPECT_EQ(*value, 1);
  Commit(store.get());
  EXPECT_TRUE(base::DirectoryExists(path_));
  EXPECT_EQ(Contents(path_.Append("keep")), "mine");
}

TEST_F(JsonPrefStoreTest, CommitReportsWhetherTheFileHoldsThePreferences) {
  struct Case {
    const char* name;
    bool directory_in_the_way;  // Makes the store read-only.
    bool change;
    bool expected;
  };
  const Case cases[] = {
      {"written", false, true, true},
      {"nothing to write", false, false, true},
      {"read-only", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(base::DeletePathRecursively(path_));
    if (c.directory_in_the_way) {
      ASSERT_TRUE(base::CreateDirectory(path_));
    }
    auto store = MakeStore();
    store->ReadPrefs();
    if (c.change)
      store->SetValue("a", base::Value(2), WriteablePrefStore::DEFAULT_PREF_WRITE_FLAGS);

    std::optional<bool> result;
    base::RunLoop run_loop;
    store->CommitPendingWriteReportingResult(base::BindLambdaForTesting([&](bool success) {
      result = success;
      run_loop.Quit();
    }));
    run_loop.Run();

    EXPECT_EQ(result, c.expected);
    if (c.change && c.expected) {
      EXPECT_EQ(FileContents(), R"({"a":2})");
    }
  }
}

TEST_F(JsonPrefStoreTest, ChangesAreBatchedIntoOneWriteAtTheEndOfTheCommitInterval) {
  auto store = MakeStore();
  store->ReadPrefs();

  store->SetValue("b", base::Value("x"), WriteablePrefStore::DEFAULT_PREF_WRITE_FLAGS);
  task_environment_.FastForwardBy(base::Seconds(5));
  store->SetValue("a", base::Value(1.5), WriteablePrefStore::DEFAULT_PREF_WRITE_FLAGS);
  task_environment_.FastForwardBy(base::Seconds(4));
  task_environment_.RunUntilIdle();
  EXPECT_FALSE(base::PathExists(path_));

  task_environment_.FastForwardBy(base::Seconds(1));
  task_environment_.RunUntilIdle();
  // Keys sorted, compact, doubles keep their type.
  EXPECT_EQ(FileContents(), R"({"a":1.5,"b":"x"})");
}

TEST_F(JsonPrefStoreTest, CommitRepliesOnTheOwningSequenceAfterTheWrite) {
  auto store = MakeStore();
  store->ReadPrefs();
  store->SetValue("k", base::Value(7), WriteablePrefStore::DEFAULT_PREF_WRITE_FLAGS);

  std::string seen_on_file_sequence;
  std::string seen_in_reply;
  base::RunLoop run_loop;
  store->CommitPendingWrite(
      base::BindOnce(
          [](std::string* seen, const base::FilePath& path, base::OnceClosure quit) {
            *seen = Contents(path);
            std::move(quit).Run();
          },
          &seen_in_reply, path_, run_loop.QuitClosure()),
      base::BindOnce([](std::string* seen, const base::FilePath& path) { *seen = Contents(path); },
                     &seen_on_file_sequence, path_));
  run_loop.Run();

  EXPECT_EQ(seen_on_file_sequence, R"({"k":7})");
  EXPECT_EQ(seen_in_reply, R"({"k":7})");
}

TEST_F(JsonPrefStoreTest, LossyChangesWaitForACommitOrAnOrdinaryWrite) {
  auto store = MakeStore();
  store->ReadPrefs();

  store->SetValue("lossy", base::Value(1), WriteablePrefStore::LOSSY_PREF_WRITE_FLAG);
  task_environment_.FastForwardBy(base::Minutes(5));
  task_environment_.RunUntilIdle();
  EXPECT_FALSE(base::PathExists(path_));

  // An ordinary change carries the lossy one along.
  store->SetValue("plain", base::Value(2), WriteablePrefStore::DEFAULT_PREF_WRITE_FLAGS);
  task_environment_.FastForwardBy(base::ImportantFileWriter::kDefaultCommitInterval);
  task_environment_.RunUntilIdle();
  EXPECT_EQ(FileContents(), R"({"lossy":1,"plain":2})");

  store->SetValue("lossy", base::Value(3), WriteablePrefStore::LOSSY_PREF_WRITE_FLAG);
  store->SchedulePendingLossyWrites();
  task_environment_.FastForwardBy(base::ImportantFileWriter::kDefaultCommitInterval);
  task_environment_.RunUntilIdle();
  EXPECT_EQ(FileContents(), R"({"lossy":3,"plain":2})");

  store->SetValue("lossy", base::Value(4), WriteablePrefStore::LOSSY_PREF_WRITE_FLAG);
  Commit(store.get());
  EXPECT_EQ(FileContents(), R"({"lossy":4,"plain":2})");
}

TEST_F(JsonPrefStoreTest, WrittenFilesArePrivateToTheUser) {
  ASSERT_TRUE(base::WriteFile(path_, R"({"a": 1})"));
  ASSERT_TRUE(base::SetPosixFilePermissions(path_, 0644));
  auto store = MakeStore();
  store->ReadPrefs();

  store->SetValue("a", base::Value(2), WriteablePrefStore::DEFAULT_PREF_WRITE_FLAGS);
  Commit(store.get());

  int mode = 0;
  ASSERT_TRUE(base::GetPosixFilePermissions(path_, &mode));
  EXPECT_EQ(mode & 0777, 0600);
  EXPECT_EQ(FileContents(), R"({"a":2})");
}

TEST_F(JsonPrefStoreTest, DestroyingTheStoreWritesWhatIsPending) {
  {
    auto store = MakeStore();
    store->ReadPrefs();
    store->SetValue("a", base::Value(1), WriteablePrefStore::DEFAULT_PREF_WRITE_FLAGS);
    store->SetValue("b", base::Value(2), WriteablePrefStore::LOSSY_PREF_WRITE_FLAG);
  }
  task_environment_.RunUntilIdle();
  EXPECT_EQ(FileContents(), R"({"a":1,"b":2})");
}

TEST_F(JsonPrefStoreTest, ObserversHearRealChangesOnly) {
  auto store = MakeStore();
  store->ReadPrefs();
  RecordingObserver observer;
  store->AddObserver(&observer);

  store->SetValue("a.b", base::Value(1), WriteablePrefStore::DEFAULT_PREF_WRITE_FLAGS);
  store->SetValue("a.b", base::Value(1), WriteablePrefStore::DEFAULT_PREF_WRITE_FLAGS);
  store->SetValueSilently("c", base::Value(2), WriteablePrefStore::DEFAULT_PREF_WRITE_FLAGS);
  store->RemoveValue("missing", WriteablePrefStore::DEFAULT_PREF_WRITE_FLAGS);
  store->RemoveValue("a.b", WriteablePrefStore::DEFAULT_PREF_WRITE_FLAGS);

  EXPECT_EQ(observer.changed, (std::vector<std::string>{"a.b", "a.b"}));
  // The now empty parent went with its last member.
  Commit(store.get());
  EXPECT_EQ(FileContents(), R"({"c":2})");
  store->RemoveObserver(&observer);
}

TEST_F(JsonPrefStoreTest, SettingBelowAMemberOfAnotherTypeReplacesIt) {
  ASSERT_TRUE(base::WriteFile(path_, R"({"uiStore": 5})"));
  auto store = MakeStore();
  ASSERT_EQ(store->ReadPrefs(), PersistentPrefStore::PREF_READ_ERROR_NONE);

  store->SetValue("uiStore.main", base::Value("x"), WriteablePrefStore::DEFAULT_PREF_WRITE_FLAGS);

  const base::Value* value = nullptr;
  ASSERT_TRUE(store->GetValue("uiStore.main", &value));
  EXPECT_EQ(*value, "x");
}

}  // namespace
