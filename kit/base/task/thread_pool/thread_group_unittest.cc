// Copyright Orvo Studio authors.
#include "base/task/thread_pool/thread_group.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/sequence_token.h"
#include "base/synchronization/waitable_event.h"
#include "base/task/thread_pool.h"
#include "base/task/thread_pool/scoped_test_thread_pool.h"

namespace base::internal {
namespace {

constexpr int kWorkers = 4;

// Posts `kWorkers` tasks through `post` that each wait until all of them
// started: they can only finish if the group runs them all at once, waking
// a sleeping worker for each while the others run. A group that keeps
// queued work from its sleeping workers hangs here (and the test times out).
void RunTasksThatWaitForEachOther(const std::function<void(OnceClosure)>& post) {
  std::atomic<int> started{0};
  WaitableEvent all_started, all_done;
  std::atomic<int> done{0};
  for (int i = 0; i < kWorkers; ++i) {
    post(BindOnce(
        [](std::atomic<int>* started, WaitableEvent* all_started, std::atomic<int>* done,
           WaitableEvent* all_done) {
          if (started->fetch_add(1) + 1 == kWorkers) all_started->Signal();
          all_started->Wait();
          if (done->fetch_add(1) + 1 == kWorkers) all_done->Signal();
        },
        &started, &all_started, &done, &all_done));
  }
  all_done.Wait();
}

TEST(ThreadGroupTest, ParallelTasksThatWaitForEachOtherAllRunTogether) {
  ScopedTestThreadPool pool("WaitTogether", kWorkers);
  // Several rounds: workers watching the queue or asleep from the round
  // before must be found again.
  for (int round = 0; round < 20; ++round) {
    RunTasksThatWaitForEachOther(
        [](OnceClosure task) { ASSERT_TRUE(ThreadPool::PostTask(FROM_HERE, std::move(task))); });
    auto runner = ThreadPool::CreateTaskRunner({TaskPriority::USER_BLOCKING});
    RunTasksThatWaitForEachOther(
        [&](OnceClosure task) { ASSERT_TRUE(runner->PostTask(FROM_HERE, std::move(task))); });
  }
}

TEST(ThreadGroupTest, EachParallelTaskRunsAsASequenceOfItsOwn) {
  ScopedTestThreadPool pool("OwnToken", kWorkers);
  constexpr int kTasks = 200;
  std::mutex lock;
  std::set<int64_t> tokens;  // Guarded by lock.
  std::atomic<int> remaining{kTasks};
  WaitableEvent all_ran;
  auto runner = ThreadPool::CreateTaskRunner({});
  for (int i = 0; i < kTasks; ++i) {
    auto record = [&] {
      const SequenceToken token = SequenceToken::GetForCurrentThread();
      EXPECT_TRUE(token.IsValid());
      {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_TRUE(tokens.insert(token.ToInternalValue()).second) << "a token ran twice";
      }
      if (--remaining == 0) all_ran.Signal();
    };
    if (i % 2 == 0) {
      ASSERT_TRUE(ThreadPool::PostTask(FROM_HERE, BindOnce(record)));
    } else {
      ASSERT_TRUE(runner->PostTask(FROM_HERE, BindOnce(record)));
    }
  }
  all_ran.Wait();
  EXPECT_EQ(tokens.size(), static_cast<size_t>(kTasks));
}

}  // namespace
}  // namespace base::internal
