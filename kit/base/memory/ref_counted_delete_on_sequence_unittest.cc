// Copyright Orvo Studio authors.
#include "base/memory/ref_counted_delete_on_sequence.h"

#include <atomic>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/synchronization/waitable_event.h"
#include "base/task/thread_pool.h"
#include "base/task/thread_pool/scoped_test_thread_pool.h"
#include "base/task/thread_pool/thread_pool_instance.h"

namespace base {
namespace {

using internal::ScopedTestThreadPool;

class Owned : public RefCountedDeleteOnSequence<Owned> {
 public:
  Owned(scoped_refptr<SequencedTaskRunner> owner, std::atomic<int>* destroyed_on,
        std::atomic<int>* destroyed_off)
      : RefCountedDeleteOnSequence<Owned>(std::move(owner)),
        destroyed_on_(destroyed_on),
        destroyed_off_(destroyed_off) {}

 private:
  friend class RefCountedDeleteOnSequence<Owned>;
  ~Owned() {
    ++*(owning_sequenced_task_runner()->RunsTasksInCurrentSequence() ? destroyed_on_
                                                                      : destroyed_off_);
  }

  std::atomic<int>* const destroyed_on_;
  std::atomic<int>* const destroyed_off_;
};

TEST(RefCountedDeleteOnSequenceTest, TheLastReleaseAnywhereDestroysOnTheOwningSequence) {
  ScopedTestThreadPool pool("DelOnSeq", 2);
  auto owner = ThreadPool::CreateSequencedTaskRunner({});
  auto other = ThreadPool::CreateSequencedTaskRunner({});
  enum class LastRelease { kTestThread, kOtherSequence, kPlainThread, kOwningSequence };
  for (LastRelease where : {LastRelease::kTestThread, LastRelease::kOtherSequence,
                            LastRelease::kPlainThread, LastRelease::kOwningSequence}) {
    SCOPED_TRACE(static_cast<int>(where));
    std::atomic<int> destroyed_on{0};
    std::atomic<int> destroyed_off{0};
    auto object = MakeRefCounted<Owned>(owner, &destroyed_on, &destroyed_off);
    switch (where) {
      case LastRelease::kTestThread:
        object = nullptr;
        break;
      case LastRelease::kOtherSequence:
        other->PostTask(FROM_HERE, BindOnce([](scoped_refptr<Owned>) {}, std::move(object)));
        break;
      case LastRelease::kPlainThread:
        std::thread([o = std::move(object)]() mutable { o = nullptr; }).join();
        break;
      case LastRelease::kOwningSequence: {
        // Released where it belongs: destroyed at once, inside the task.
        bool destroyed_in_task = false;
        owner->PostTask(FROM_HERE, BindOnce(
                                       [](scoped_refptr<Owned> o, std::atomic<int>* on,
                                          bool* destroyed_in_task) {
                                         o = nullptr;
                                         *destroyed_in_task = on->load() == 1;
                                       },
                                       std::move(object), &destroyed_on, &destroyed_in_task));
        pool.get()->FlushForTesting();
        EXPECT_TRUE(destroyed_in_task);
        break;
      }
    }
    pool.get()->FlushForTesting();
    EXPECT_EQ(destroyed_on.load(), 1);
    EXPECT_EQ(destroyed_off.load(), 0);
  }
}

}  // namespace
}  // namespace base
