// Copyright Orvo Studio authors.
#include "streamcore/restore_context.h"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/json/values_util.h"
#include "base/functional/bind.h"
#include "base/test/scoped_command_line.h"
#include "base/unguessable_token.h"
#include "streamcore/streamcore_switches.h"

namespace streamcore {
namespace {

// The token as "restore.json" holds it.
std::string TokenText(const base::UnguessableToken& token) {
  return base::UnguessableTokenToValue(token).GetString();
}

class RestoreContextTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_dir_.CreateUniqueTempDir());
    scoped_command_line_.GetProcessCommandLine()->AppendSwitchPath(switches::kDataPath,
                                                                   temp_dir_.GetPath());
  }

  base::FilePath file() const { return temp_dir_.GetPath().Append("restore.json"); }

  // Records each completion and whether "restore.json" was still there when
  // the callback ran.
  struct Completion {
    int runs = 0;
    bool file_present = false;
    std::vector<Error> errors;
  };
  RestoreContext::CompletionCallback Record(Completion* completion) {
    return base::BindOnce(
        [](base::FilePath file, Completion* completion, std::vector<Error> errors) {
          ++completion->runs;
          completion->file_present = base::PathExists(file);
          completion->errors = std::move(errors);
        },
        file(), completion);
  }

  base::test::ScopedCommandLine scoped_command_line_;
  base::ScopedTempDir temp_dir_;
};

TEST_F(RestoreContextTest, CompletesOnceWhenTheLastReferenceGoes) {
  Completion completion;
  scoped_refptr<RestoreContext> context = RestoreContext::Create(Record(&completion));
  EXPECT_FALSE(context->InCrashRecovery());
  EXPECT_FALSE(context->CompareAndCommitCheckpoint(base::UnguessableToken::Create()));
  Error error;
  error.name = "Scene missing";
  context->LogError(error);

  scoped_refptr<RestoreContext> held_by_scene = context;
  context = nullptr;
  EXPECT_EQ(completion.runs, 0);
  EXPECT_TRUE(base::PathExists(file()));

  held_by_scene = nullptr;
  EXPECT_EQ(completion.runs, 1);
  EXPECT_TRUE(completion.file_present);  // The file goes only after the errors are handed on.
  ASSERT_EQ(completion.errors.size(), 1u);
  EXPECT_EQ(completion.errors[0].name, "Scene missing");
  EXPECT_FALSE(base::PathExists(file()));
}

TEST_F(RestoreContextTest, ForwardsTheCrashRecordOfThePreviousRun) {
  const base::UnguessableToken crashed = base::UnguessableToken::Create();
  ASSERT_TRUE(base::WriteFile(file(), "{\"count\":1,\"current\":\"" + TokenText(crashed) + "\"}"));
  Completion completion;
  scoped_refptr<RestoreContext> context = RestoreContext::Create(Record(&completion));
  EXPECT_TRUE(context->InCrashRecovery());
  EXPECT_TRUE(context->NeedsFreshSession());
  EXPECT_FALSE(context->CompareAndCommitCheckpoint(base::UnguessableToken::Create()));
  EXPECT_TRUE(context->CompareAndCommitCheckpoint(crashed));
  context = nullptr;
  EXPECT_EQ(completion.runs, 1);
  EXPECT_TRUE(completion.errors.empty());
}

TEST_F(RestoreContextTest, CollectsErrorsFromEveryThreadInTheOrderAdmitted) {
  constexpr int kThreads = 4;
  constexpr int kErrorsPerThread = 50;
  Completion completion;
  scoped_refptr<RestoreContext> context = RestoreContext::Create(Record(&completion));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Each thread holds its own reference; whichever lets go last completes.
    threads.emplace_back([t, ref = context]() mutable {
      for (int i = 0; i < kErrorsPerThread; ++i) {
        Error error;
        error.name = std::to_string(t) + ":" + std::to_string(i);
        ref->LogError(std::move(error));
      }
      ref = nullptr;
    });
  }
  context = nullptr;
  for (std::thread& thread : threads)
    thread.join();

  EXPECT_EQ(completion.runs, 1);
  ASSERT_EQ(completion.errors.size(), static_cast<size_t>(kThreads * kErrorsPerThread));
  // Each thread's errors keep their own order within the whole.
  std::vector<int> next(kThreads, 0);
  for (const Error& error : completion.errors) {
    const int t = error.name[0] - '0';
    EXPECT_EQ(error.name, std::to_string(t) + ":" + std::to_string(next[t]));
    ++next[t];
  }
}

}  // namespace
}  // namespace streamcore
