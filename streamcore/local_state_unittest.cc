// Copyright Orvo Studio authors.
#include "streamcore/local_state.h"

#include <signal.h>
#include <stdlib.h>

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/command_line.h"
#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/run_loop.h"
#include "base/test/scoped_command_line.h"
#include "base/test/task_environment.h"
#include "base/values.h"
#include "components/prefs/pref_service.h"
#include "streamcore/streamcore_switches.h"
#include "streamcore/test/death_test_temp_dir.h"

namespace streamcore {
namespace {

class LocalStateTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_dir_.Create());
    scoped_command_line_.GetProcessCommandLine()->AppendSwitchPath(switches::kDataPath,
                                                                   temp_dir_.GetPath());
  }

  base::FilePath file() const { return temp_dir_.GetPath().Append("local_state.json"); }

  std::string FileContents() const {
    std::string contents;
    return base::ReadFileToString(file(), &contents) ? contents : "<missing>";
  }

  static void Commit(PrefService* local_state) {
    base::RunLoop run_loop;
    local_state->CommitPendingWrite(run_loop.QuitClosure());
    run_loop.Run();
  }

  base::test::ScopedCommandLine scoped_command_line_;
  DeathTestTempDir temp_dir_;
  // Destroyed before the directory, so the writes it flushes land there.
  base::test::TaskEnvironment task_environment_{base::test::TaskEnvironment::TimeSource::MOCK_TIME};
};

TEST_F(LocalStateTest, FirstStartReadsTheDefaultsAndWritesNothing) {
  std::unique_ptr<PrefService> local_state = CreateLocalStateService();

  EXPECT_EQ(local_state->GetInitializationStatus(),
            PrefService::INITIALIZATION_STATUS_CREATED_NEW_PREF_STORE);
  EXPECT_EQ(local_state->GetList(prefs::kVst3Plugins), base::Value::List());
  EXPECT_EQ(local_state->GetDict(prefs::kBackups), base::Value::Dict());
  EXPECT_EQ(local_state->GetDict(prefs::kUiStore), base::Value::Dict());
  EXPECT_EQ(local_state->GetString(prefs::kOSCryptKeyStorage), "");

  task_environment_.FastForwardBy(base::Minutes(1));
  task_environment_.RunUntilIdle();
  EXPECT_FALSE(base::PathExists(file()));
}

TEST_F(LocalStateTest, ACommittedValueIsInTheFileUnderItsKeyAndReadInTheNextRun) {
  {
    std::unique_ptr<PrefService> local_state = CreateLocalStateService();
    local_state->SetDict(prefs::kUiStore, base::Value::Dict().Set("main", "1,2,800,600"));
    Commit(local_state.get());
    EXPECT_EQ(FileContents(), R"({"uiStore":{"main":"1,2,800,600"}})");
    int mode = 0;
    ASSERT_TRUE(base::GetPosixFilePermissions(file(), &mode));
    EXPECT_EQ(mode & 0777, 0600);
  }

  std::unique_ptr<PrefService> local_state = CreateLocalStateService();
  EXPECT_EQ(local_state->GetInitializationStatus(), PrefService::INITIALIZATION_STATUS_SUCCESS);
  EXPECT_EQ(local_state->GetDict(prefs::kUiStore), base::Value::Dict().Set("main", "1,2,800,600"));
}

TEST_F(LocalStateTest, ACorruptFileIsKeptAsideAndTheDefaultsApply) {
  ASSERT_TRUE(base::WriteFile(file(), R"({"backups": {"a": )"));
  std::unique_ptr<PrefService> local_state = CreateLocalStateService();

  EXPECT_EQ(local_state->GetInitializationStatus(), PrefService::INITIALIZATION_STATUS_ERROR);
  EXPECT_EQ(local_state->GetDict(prefs::kBackups), base::Value::Dict());
  std::string kept;
  ASSERT_TRUE(base::ReadFileToString(base::FilePath(file().value() + ".bad"), &kept));
  EXPECT_EQ(kept, R"({"backups": {"a": )");
}

// GetLocalState()'s service lives for the process, so these run in a child
// process each.
TEST_F(LocalStateTest, GetLocalStateMakesOneServicePerProcess) {
  EXPECT_EXIT(
      {
        std::vector<PrefService*> seen(8, nullptr);
        std::vector<std::thread> threads;
        for (size_t i = 1; i < seen.size(); ++i)
          threads.emplace_back([&seen, i] { seen[i] = GetLocalState(); });
        seen[0] = GetLocalState();
        for (std::thread& thread : threads)
          thread.join();
        for (PrefService* service : seen) {
          if (service != seen[0] || !service)
            _exit(1);
        }
        _exit(GetLocalState() == seen[0] ? 0 : 2);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(LocalStateTest, AValueSetButNotCommittedIsLostWhenTheProcessIsKilled) {
  EXPECT_EXIT(
      {
        PrefService* local_state = GetLocalState();
        local_state->SetDict(prefs::kBackups, base::Value::Dict().Set("saved", 1));
        Commit(local_state);
        local_state->SetDict(prefs::kUiStore, base::Value::Dict().Set("lost", 2));
        raise(SIGKILL);
      },
      testing::KilledBySignal(SIGKILL), "");

  EXPECT_EQ(FileContents(), R"({"backups":{"saved":1}})");
}

}  // namespace
}  // namespace streamcore
