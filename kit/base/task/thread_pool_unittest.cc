// Copyright Orvo Studio authors.
#include "base/task/thread_pool.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/synchronization/waitable_event.h"
#include "base/task/sequenced_task_runner.h"
#include "base/task/single_thread_task_runner.h"
#include "base/task/thread_pool/scoped_test_thread_pool.h"
#include "base/task/thread_pool/thread_pool_instance.h"
#include "base/threading/platform_thread.h"
#include "base/threading/scoped_blocking_call.h"

namespace base {
namespace {

using internal::ScopedTestThreadPool;

TEST(ThreadPoolTest, TasksOfOneSequenceRunOneAtATimeInPostingOrderOfEachPoster) {
  ScopedTestThreadPool pool("SeqOrder", /*max_num_foreground_threads=*/4);
  auto runner = ThreadPool::CreateSequencedTaskRunner({});
  constexpr int kPosters = 4;
  constexpr int kTasksPerPoster = 300;

  // Touched only by tasks of the sequence: if two of them ever overlapped,
  // ThreadSanitizer would report the vectors too.
  std::vector<std::vector<int>> seen(kPosters);
  int remaining = kPosters * kTasksPerPoster;
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
  WaitableEvent all_ran;

  std::vector<std::thread> posters;
  for (int p = 0; p < kPosters; ++p) {
    posters.emplace_back([&, p] {
      for (int i = 0; i < kTasksPerPoster; ++i) {
        ASSERT_TRUE(runner->PostTask(FROM_HERE, BindOnce([&, p, i] {
                                       if (running.fetch_add(1) != 0) overlapped = true;
                                       seen[p].push_back(i);
                                       running.fetch_sub(1);
                                       if (--remaining == 0) all_ran.Signal();
                                     })));
      }
    });
  }
  // Parallel work beside the sequence keeps every worker busy, so the
  // sequence hops between workers.
  for (int i = 0; i < 200; ++i) ThreadPool::PostTask(FROM_HERE, DoNothing());
  for (auto& poster : posters) poster.join();
  all_ran.Wait();

  EXPECT_FALSE(overlapped.load());
  for (int p = 0; p < kPosters; ++p) {
    ASSERT_EQ(seen[p].size(), static_cast<size_t>(kTasksPerPoster)) << "poster " << p;
    for (int i = 0; i < kTasksPerPoster; ++i) ASSERT_EQ(seen[p][i], i) << "poster " << p;
  }
}

TEST(ThreadPoolTest, CurrentDefaultInsideAPoolTaskIsItsRunner) {
  ScopedTestThreadPool pool;
  enum class Kind { kSequenced, kSingleThreadShared, kSingleThreadDedicated, kParallel };
  for (Kind kind : {Kind::kSequenced, Kind::kSingleThreadShared, Kind::kSingleThreadDedicated,
                    Kind::kParallel}) {
    SCOPED_TRACE(static_cast<int>(kind));
    scoped_refptr<TaskRunner> runner;
    switch (kind) {
      case Kind::kSequenced:
        runner = ThreadPool::CreateSequencedTaskRunner({});
        break;
      case Kind::kSingleThreadShared:
        runner = ThreadPool::CreateSingleThreadTaskRunner({}, SingleThreadTaskRunnerThreadMode::SHARED);
        break;
      case Kind::kSingleThreadDedicated:
        runner =
            ThreadPool::CreateSingleThreadTaskRunner({}, SingleThreadTaskRunnerThreadMode::DEDICATED);
        break;
      case Kind::kParallel:
        runner = ThreadPool::CreateTaskRunner({});
        break;
    }
    bool has_sequenced = false, has_single_thread = false;
    TaskRunner* sequenced = nullptr;
    TaskRunner* single_thread = nullptr;
    bool runs_in_current_sequence = false;
    WaitableEvent done;
    runner->PostTask(FROM_HERE, BindOnce([&] {
                       has_sequenced = SequencedTaskRunner::HasCurrentDefault();
                       has_single_thread = SingleThreadTaskRunner::HasCurrentDefault();
                       if (has_sequenced) {
                         sequenced = SequencedTaskRunner::GetCurrentDefault().get();
                         runs_in_current_sequence =
                             SequencedTaskRunner::GetCurrentDefault()->RunsTasksInCurrentSequence();
                       }
                       if (has_single_thread)
                         single_thread = SingleThreadTaskRunner::GetCurrentDefault().get();
                       done.Signal();
                     }));
    done.Wait();

    const bool expect_sequenced = kind != Kind::kParallel;
    const bool expect_single_thread =
        kind == Kind::kSingleThreadShared || kind == Kind::kSingleThreadDedicated;
    EXPECT_EQ(has_sequenced, expect_sequenced);
    EXPECT_EQ(has_single_thread, expect_single_thread);
    if (expect_sequenced) {
      EXPECT_EQ(sequenced, runner.get());
      EXPECT_TRUE(runs_in_current_sequence);
    }
    if (expect_single_thread) {
      EXPECT_EQ(single_thread, runner.get());
    }
  }
}

TEST(ThreadPoolTest, RunnersSayWhetherTheyRunTheCurrentSequence) {
  ScopedTestThreadPool pool;
  auto a = ThreadPool::CreateSequencedTaskRunner({});
  auto b = ThreadPool::CreateSequencedTaskRunner({});
  EXPECT_FALSE(a->RunsTasksInCurrentSequence());  // The test's thread.
  bool a_in_a = false, b_in_a = true;
  WaitableEvent done;
  a->PostTask(FROM_HERE, BindOnce([&] {
                a_in_a = a->RunsTasksInCurrentSequence();
                b_in_a = b->RunsTasksInCurrentSequence();
                done.Signal();
              }));
  done.Wait();
  EXPECT_TRUE(a_in_a);
  EXPECT_FALSE(b_in_a);
}

TEST(ThreadPoolTest, PostTaskAndReplyWithResultRepliesOnTheOriginSequence) {
  ScopedTestThreadPool pool;
  auto origin = ThreadPool::CreateSequencedTaskRunner({});
  bool task_ran_on_origin = true;
  bool reply_ran_on_origin = false;
  std::unique_ptr<int> result;
  WaitableEvent replied;
  origin->PostTask(FROM_HERE, BindOnce([&] {
                     ThreadPool::PostTaskAndReplyWithResult(
                         FROM_HERE, {TaskPriority::USER_VISIBLE},
                         BindOnce([&] {
                           task_ran_on_origin = origin->RunsTasksInCurrentSequence();
                           return std::make_unique<int>(42);
                         }),
                         BindOnce([&](std::unique_ptr<int> value) {
                           reply_ran_on_origin = origin->RunsTasksInCurrentSequence();
                           result = std::move(value);
                           replied.Signal();
                         }));
                   }));
  replied.Wait();
  EXPECT_FALSE(task_ran_on_origin);
  EXPECT_TRUE(reply_ran_on_origin);
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, 42);
}

TEST(ThreadPoolTest, SingleThreadRunnerKeepsItsTasksOnOneNamedThread) {
  ScopedTestThreadPool pool("STR", 4);
  struct Case {
    SingleThreadTaskRunnerThreadMode mode;
    const char* name_prefix;
  };
  for (const Case& c : {Case{SingleThreadTaskRunnerThreadMode::DEDICATED, "STRSingleThreadDedicated"},
                        Case{SingleThreadTaskRunnerThreadMode::SHARED, "STRSingleThreadShared"}}) {
    SCOPED_TRACE(c.name_prefix);
    auto runner = ThreadPool::CreateSingleThreadTaskRunner({MayBlock()}, c.mode);
    constexpr int kTasks = 50;
    std::vector<PlatformThreadId> thread_ids;  // Only the runner's tasks touch it.
    std::string name;
    WaitableEvent done;
    for (int i = 0; i < kTasks; ++i) {
      runner->PostTask(FROM_HERE, BindOnce([&, i] {
                         thread_ids.push_back(PlatformThread::CurrentId());
                         if (i == 0) name = PlatformThread::GetName();
                         if (i == kTasks - 1) done.Signal();
                       }));
    }
    done.Wait();
    ASSERT_EQ(thread_ids.size(), static_cast<size_t>(kTasks));
    for (PlatformThreadId id : thread_ids) EXPECT_EQ(id, thread_ids.front());
    EXPECT_EQ(name.rfind(c.name_prefix, 0), 0u) << name;
  }
}

TEST(ThreadPoolTest, SharedSingleThreadRunnersOfOneKindShareAThreadAndDedicatedOnesDoNot) {
  ScopedTestThreadPool pool;
  auto thread_of = [](const scoped_refptr<SingleThreadTaskRunner>& runner) {
    PlatformThreadId id = kInvalidThreadId;
    WaitableEvent done;
    runner->PostTask(FROM_HERE, BindOnce([&] {
                       id = PlatformThread::CurrentId();
                       done.Signal();
                     }));
    done.Wait();
    return id;
  };
  auto shared1 = ThreadPool::CreateSingleThreadTaskRunner({});
  auto shared2 = ThreadPool::CreateSingleThreadTaskRunner({});
  auto shared_blocking = ThreadPool::CreateSingleThreadTaskRunner({MayBlock()});
  auto dedicated1 =
      ThreadPool::CreateSingleThreadTaskRunner({}, SingleThreadTaskRunnerThreadMode::DEDICATED);
  auto dedicated2 =
      ThreadPool::CreateSingleThreadTaskRunner({}, SingleThreadTaskRunnerThreadMode::DEDICATED);
  EXPECT_EQ(thread_of(shared1), thread_of(shared2));
  EXPECT_NE(thread_of(shared1), thread_of(shared_blocking));
  EXPECT_NE(thread_of(dedicated1), thread_of(dedicated2));
  EXPECT_NE(thread_of(dedicated1), thread_of(shared1));
}

TEST(ThreadPoolTest, ADedicatedThreadRunsItsLastTasksAfterTheRunnerIsReleased) {
  ScopedTestThreadPool pool;
  auto runner =
      ThreadPool::CreateSingleThreadTaskRunner({}, SingleThreadTaskRunnerThreadMode::DEDICATED);
  std::atomic<int> ran{0};
  WaitableEvent gate;
  WaitableEvent done;
  runner->PostTask(FROM_HERE, BindOnce([&] { gate.Wait(); }));
  for (int i = 0; i < 10; ++i) runner->PostTask(FROM_HERE, BindOnce([&] { ++ran; }));
  runner->PostTask(FROM_HERE, BindOnce([&] { done.Signal(); }));
  runner = nullptr;  // The queued tasks keep it alive; its thread leaves afterwards.
  gate.Signal();
  done.Wait();
  EXPECT_EQ(ran.load(), 10);
  // A new runner after the old thread left still works.
  auto next =
      ThreadPool::CreateSingleThreadTaskRunner({}, SingleThreadTaskRunnerThreadMode::DEDICATED);
  WaitableEvent next_done;
  bool ran_on_its_sequence = false;
  next->PostTask(FROM_HERE, BindOnce([&] {
                   ran_on_its_sequence = next->RunsTasksInCurrentSequence();
                   next_done.Signal();
                 }));
  next_done.Wait();
  EXPECT_TRUE(ran_on_its_sequence);
}

TEST(ThreadPoolTest, ATaskBlockedInAScopedBlockingCallDoesNotStarveTheOthers) {
  // One foreground worker: the second task can only run if the pool adds a
  // worker while the first one waits, and the first waits for the second.
  ScopedTestThreadPool pool("Blk", /*max_num_foreground_threads=*/1);
  for (BlockingType type : {BlockingType::MAY_BLOCK, BlockingType::WILL_BLOCK}) {
    SCOPED_TRACE(static_cast<int>(type));
    WaitableEvent first_waits;
    WaitableEvent second_ran;
    WaitableEvent first_done;
    ThreadPool::PostTask(FROM_HERE, {MayBlock()}, BindOnce([&] {
                           ScopedBlockingCall blocking(FROM_HERE, type);
                           first_waits.Signal();
                           second_ran.Wait();
                           first_done.Signal();
                         }));
    first_waits.Wait();
    ThreadPool::PostTask(FROM_HERE, BindOnce([&] { second_ran.Signal(); }));
    first_done.Wait();
  }
}

TEST(ThreadPoolTest, ABlockingCallOnASingleThreadRunnerStaysOnItsThread) {
  ScopedTestThreadPool pool;
  auto runner = ThreadPool::CreateSingleThreadTaskRunner({MayBlock()});
  std::vector<PlatformThreadId> ids;
  WaitableEvent done;
  runner->PostTask(FROM_HERE, BindOnce([&] {
                     ScopedBlockingCall blocking(FROM_HERE, BlockingType::WILL_BLOCK);
                     ids.push_back(PlatformThread::CurrentId());
                   }));
  runner->PostTask(FROM_HERE, BindOnce([&] {
                     ids.push_back(PlatformThread::CurrentId());
                     done.Signal();
                   }));
  done.Wait();
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0], ids[1]);
}

TEST(ThreadPoolTest, ADelayedTaskRunsOnItsSequenceOnTheRealClock) {
  // Order and due times are checked on a test clock (thread_pool_instance
  // tests); this one shows that the service thread releases tasks by itself.
  ScopedTestThreadPool pool;
  auto runner = ThreadPool::CreateSequencedTaskRunner({});
  bool on_sequence = false;
  WaitableEvent done;
  runner->PostDelayedTask(FROM_HERE, BindOnce([&] {
                            on_sequence = runner->RunsTasksInCurrentSequence();
                            done.Signal();
                          }),
                          Milliseconds(1));
  done.Wait();
  EXPECT_TRUE(on_sequence);
}

TEST(ThreadPoolTest, PostingWithoutAPoolStopsTheProcessNamingTheCause) {
  ASSERT_EQ(ThreadPoolInstance::Get(), nullptr);
  EXPECT_DEATH(ThreadPool::PostTask(FROM_HERE, DoNothing()), "before a thread pool exists");
  EXPECT_DEATH(ThreadPool::CreateSequencedTaskRunner({}), "before a thread pool exists");
}

TEST(ThreadPoolTest, RunnersFailToPostOnceThePoolIsJoinedOrGone) {
  scoped_refptr<SequencedTaskRunner> runner;
  {
    ScopedTestThreadPool pool;
    runner = ThreadPool::CreateSequencedTaskRunner({});
    pool.JoinForTesting();
    EXPECT_FALSE(runner->PostTask(FROM_HERE, DoNothing()));
    EXPECT_FALSE(ThreadPool::PostTask(FROM_HERE, DoNothing()));
  }
  EXPECT_FALSE(runner->PostTask(FROM_HERE, DoNothing()));
}

TEST(ThreadPoolTest, TasksPostedBeforeStartRunAfterIt) {
  ScopedTestThreadPool pool("Early", 2, ScopedTestThreadPool::StartMode::kDoNotStart);
  std::atomic<int> ran{0};
  auto runner = ThreadPool::CreateSequencedTaskRunner({});
  auto single_thread = ThreadPool::CreateSingleThreadTaskRunner({});
  runner->PostTask(FROM_HERE, BindOnce([&] { ++ran; }));
  single_thread->PostTask(FROM_HERE, BindOnce([&] { ++ran; }));
  ThreadPool::PostTask(FROM_HERE, BindOnce([&] { ++ran; }));
  EXPECT_EQ(ran.load(), 0);
  pool.get()->Start(ThreadPoolInstance::InitParams(2));
  pool.get()->FlushForTesting();
  EXPECT_EQ(ran.load(), 3);
}

}  // namespace
}  // namespace base
