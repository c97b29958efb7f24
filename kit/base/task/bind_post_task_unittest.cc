// Copyright Orvo Studio authors.
#include "base/task/bind_post_task.h"

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/synchronization/waitable_event.h"
#include "base/task/thread_pool.h"
#include "base/task/thread_pool/scoped_test_thread_pool.h"
#include "base/task/thread_pool/thread_pool_instance.h"

namespace base {
namespace {

using internal::ScopedTestThreadPool;

// Bound into a callback: notes whether it is destroyed on `runner`'s sequence.
class SequenceWitness {
 public:
  SequenceWitness(scoped_refptr<SequencedTaskRunner> runner, std::atomic<int>* destroyed_on,
                  std::atomic<int>* destroyed_off)
      : runner_(std::move(runner)), destroyed_on_(destroyed_on), destroyed_off_(destroyed_off) {}
  SequenceWitness(SequenceWitness&& other) noexcept
      : runner_(std::move(other.runner_)),
        destroyed_on_(std::exchange(other.destroyed_on_, nullptr)),
        destroyed_off_(std::exchange(other.destroyed_off_, nullptr)) {}
  SequenceWitness& operator=(SequenceWitness&&) = delete;
  ~SequenceWitness() {
    if (!destroyed_on_) return;
    ++*(runner_->RunsTasksInCurrentSequence() ? destroyed_on_ : destroyed_off_);
  }

 private:
  scoped_refptr<SequencedTaskRunner> runner_;
  std::atomic<int>* destroyed_on_;
  std::atomic<int>* destroyed_off_;
};

class BindPostTaskTest : public testing::Test {
 protected:
  ScopedTestThreadPool pool_{"BindPost", 2};
  scoped_refptr<SequencedTaskRunner> runner_ = ThreadPool::CreateSequencedTaskRunner({});
};

TEST_F(BindPostTaskTest, RunningTheWrapperOnAnyThreadRunsTheOriginalOnTheRunner) {
  bool on_runner = false;
  int received = 0;
  WaitableEvent done;
  OnceCallback<void(std::unique_ptr<int>)> wrapped =
      BindPostTask(runner_, BindOnce([&](std::unique_ptr<int> value) {
                     on_runner = runner_->RunsTasksInCurrentSequence();
                     received = *value;
                     done.Signal();
                   }));
  std::thread other([&] { std::move(wrapped).Run(std::make_unique<int>(9)); });
  other.join();
  done.Wait();
  EXPECT_TRUE(on_runner);
  EXPECT_EQ(received, 9);
}

TEST_F(BindPostTaskTest, AnUnrunWrapperDestroysTheOriginalOnTheRunner) {
  // Dropped on the test's thread, on another thread, and after running (the
  // original is then destroyed by the posted call, on the runner too).
  enum class Fate { kDroppedHere, kDroppedOnAnotherThread, kRun };
  for (Fate fate : {Fate::kDroppedHere, Fate::kDroppedOnAnotherThread, Fate::kRun}) {
    SCOPED_TRACE(static_cast<int>(fate));
    std::atomic<int> destroyed_on{0};
    std::atomic<int> destroyed_off{0};
    OnceClosure wrapped = BindPostTask(
        runner_, BindOnce([](SequenceWitness) {},
                          SequenceWitness(runner_, &destroyed_on, &destroyed_off)));
    switch (fate) {
      case Fate::kDroppedHere:
        wrapped.Reset();
        break;
      case Fate::kDroppedOnAnotherThread:
        std::thread([w = std::move(wrapped)]() mutable { w.Reset(); }).join();
        break;
      case Fate::kRun:
        std::move(wrapped).Run();
        break;
    }
    pool_.get()->FlushForTesting();
    EXPECT_EQ(destroyed_on.load(), 1);
    EXPECT_EQ(destroyed_off.load(), 0);
  }
}

TEST_F(BindPostTaskTest, ARepeatingWrapperPostsEachRunAndDropsTheOriginalOnTheRunner) {
  std::atomic<int> destroyed_on{0};
  std::atomic<int> destroyed_off{0};
  std::vector<int> received;  // Touched by the runner's tasks only.
  {
    RepeatingCallback<void(int)> wrapped = BindPostTask(
        runner_, BindRepeating([](std::vector<int>* received, const SequenceWitness&,
                                  int value) { received->push_back(value); },
                               &received, SequenceWitness(runner_, &destroyed_on, &destroyed_off)));
    RepeatingCallback<void(int)> copy = wrapped;
    wrapped.Run(1);
    copy.Run(2);
    wrapped.Run(3);
  }
  pool_.get()->FlushForTesting();
  EXPECT_EQ(received, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(destroyed_on.load(), 1);
  EXPECT_EQ(destroyed_off.load(), 0);
}

TEST_F(BindPostTaskTest, ToCurrentDefaultPostsBackToTheCallersSequence) {
  auto worker = ThreadPool::CreateSequencedTaskRunner({});
  bool back_on_origin = false;
  WaitableEvent done;
  runner_->PostTask(FROM_HERE, BindOnce([&] {
                      OnceClosure reply = BindPostTaskToCurrentDefault(BindOnce([&] {
                        back_on_origin = runner_->RunsTasksInCurrentSequence();
                        done.Signal();
                      }));
                      worker->PostTask(FROM_HERE, std::move(reply));
                    }));
  done.Wait();
  EXPECT_TRUE(back_on_origin);
}

}  // namespace
}  // namespace base
