// Copyright Orvo Studio authors.
#include "base/sequence_checker.h"

#include <thread>

#include <gtest/gtest.h>

#include "base/sequence_token.h"
#include "base/thread_checker.h"

namespace base {
namespace {

TEST(SequenceTokenTest, ThreadTokenIsStableAndScopedTokensNest) {
  const SequenceToken thread_token = SequenceToken::GetForCurrentThread();
  EXPECT_TRUE(thread_token.IsValid());
  EXPECT_EQ(SequenceToken::GetForCurrentThread(), thread_token);
  EXPECT_FALSE(TaskToken::GetForCurrentThread().IsValid());
  EXPECT_FALSE(SequenceToken().IsValid());

  const SequenceToken a = SequenceToken::Create();
  const SequenceToken b = SequenceToken::Create();
  EXPECT_FALSE(a == b);
  {
    internal::ScopedSetSequenceTokenForCurrentThread outer(a);
    EXPECT_EQ(SequenceToken::GetForCurrentThread(), a);
    const TaskToken outer_task = TaskToken::GetForCurrentThread();
    EXPECT_TRUE(outer_task.IsValid());
    {
      internal::ScopedSetSequenceTokenForCurrentThread inner(b);
      EXPECT_EQ(SequenceToken::GetForCurrentThread(), b);
      EXPECT_FALSE(TaskToken::GetForCurrentThread() == outer_task);
    }
    EXPECT_EQ(SequenceToken::GetForCurrentThread(), a);
    EXPECT_EQ(TaskToken::GetForCurrentThread(), outer_task);
  }
  EXPECT_EQ(SequenceToken::GetForCurrentThread(), thread_token);

  SequenceToken other_thread_token;
  std::thread([&] { other_thread_token = SequenceToken::GetForCurrentThread(); }).join();
  EXPECT_FALSE(other_thread_token == thread_token);
}

TEST(SequenceCheckerTest, BindsToTheConstructingSequenceOrAfterDetachToTheNext) {
  SequenceCheckerImpl checker;  // The real checker, also in builds without DCHECKs.
  EXPECT_TRUE(checker.CalledOnValidSequence());
  bool on_other_thread = true;
  std::thread([&] { on_other_thread = checker.CalledOnValidSequence(); }).join();
  EXPECT_FALSE(on_other_thread);

  // A scheduler running a task of another sequence on this same thread.
  const SequenceToken pool_sequence = SequenceToken::Create();
  {
    internal::ScopedSetSequenceTokenForCurrentThread scope(pool_sequence);
    EXPECT_FALSE(checker.CalledOnValidSequence());
  }

  checker.DetachFromSequence();
  std::thread([&] {
    internal::ScopedSetSequenceTokenForCurrentThread scope(pool_sequence);
    on_other_thread = checker.CalledOnValidSequence();  // Binds to pool_sequence.
  }).join();
  EXPECT_TRUE(on_other_thread);
  EXPECT_FALSE(checker.CalledOnValidSequence());
  // The same sequence on yet another thread is still valid.
  std::thread([&] {
    internal::ScopedSetSequenceTokenForCurrentThread scope(pool_sequence);
    on_other_thread = checker.CalledOnValidSequence();
  }).join();
  EXPECT_TRUE(on_other_thread);
}

TEST(ThreadCheckerTest, BindsToOneThread) {
  ThreadCheckerImpl checker;
  EXPECT_TRUE(checker.CalledOnValidThread());
  bool on_other_thread = true;
  std::thread([&] { on_other_thread = checker.CalledOnValidThread(); }).join();
  EXPECT_FALSE(on_other_thread);
  checker.DetachFromThread();
  std::thread([&] { on_other_thread = checker.CalledOnValidThread(); }).join();
  EXPECT_TRUE(on_other_thread);
  EXPECT_FALSE(checker.CalledOnValidThread());
}

#if DCHECK_IS_ON()
class Guarded {
 public:
  void Touch() { DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_, "Touch on wrong sequence"); }
  void TouchOnThread() { DCHECK_CALLED_ON_VALID_THREAD(thread_checker_); }

 private:
  SEQUENCE_CHECKER(sequence_checker_);
  THREAD_CHECKER(thread_checker_);
};

TEST(SequenceCheckerDeathTest, WrongSequenceCallStopsTheProcess) {
  Guarded guarded;
  guarded.Touch();  // Right sequence: fine.
  EXPECT_DEATH(
      {
        internal::ScopedSetSequenceTokenForCurrentThread other(SequenceToken::Create());
        guarded.Touch();
      },
      "CalledOnValidSequence.*Touch on wrong sequence");
  EXPECT_DEATH(std::thread([&] { guarded.TouchOnThread(); }).join(), "CalledOnValidThread");
}
#endif

}  // namespace
}  // namespace base
