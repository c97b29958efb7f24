// Copyright Orvo Studio authors.
#include "base/task/thread_pool/sequence.h"

#include <deque>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/time/time.h"

namespace base::internal {
namespace {

Task MakeTask(std::vector<int>* ran, int id) {
  return Task(FROM_HERE, BindOnce([](std::vector<int>* ran, int id) { ran->push_back(id); }, ran, id),
              TimeTicks(), TimeDelta());
}

TEST(SequenceTest, SequencedTasksComeOutInOrderAcrossTheInlineAndQueuedOnes) {
  auto sequence = MakeRefCounted<Sequence>(TaskTraits());
  std::vector<int> ran;
  EXPECT_TRUE(sequence->PushTask(MakeTask(&ran, 0)));  // Idle: the caller schedules it.
  for (int i = 1; i < 200; ++i) EXPECT_FALSE(sequence->PushTask(MakeTask(&ran, i)));
  for (int i = 0; i < 200; ++i) {
    std::move(sequence->TakeTask().task).Run();
    EXPECT_TRUE(sequence->DidProcessTask());  // Task 200 is still behind.
    // Tasks pushed while others are taken keep their place behind them.
    if (i == 100) {
      EXPECT_FALSE(sequence->PushTask(MakeTask(&ran, 200)));
    }
  }
  std::move(sequence->TakeTask().task).Run();
  EXPECT_FALSE(sequence->DidProcessTask());
  ASSERT_EQ(ran.size(), 201u);
  for (int i = 0; i <= 200; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i);
  // Idle again: the next push asks to be scheduled.
  EXPECT_TRUE(sequence->PushTask(MakeTask(&ran, 201)));
}

TEST(SequenceTest, AParallelSequenceHandsOutTasksUntilEmptyThenBecomesIdle) {
  auto sequence = MakeRefCounted<Sequence>(TaskTraits(), Sequence::Kind::kParallel);
  EXPECT_TRUE(sequence->is_parallel());
  std::vector<int> ran;
  EXPECT_TRUE(sequence->PushTask(MakeTask(&ran, 0)));
  EXPECT_FALSE(sequence->PushTask(MakeTask(&ran, 1)));
  EXPECT_FALSE(sequence->PushTask(MakeTask(&ran, 2)));

  // Tasks are handed out while others still run; the sequence stays
  // scheduled until the last one is out.
  bool more = false;
  Task first = sequence->TakeParallelTask(&more);
  EXPECT_TRUE(more);
  Task second = sequence->TakeParallelTask(&more);
  EXPECT_TRUE(more);
  EXPECT_FALSE(sequence->PushTask(MakeTask(&ran, 3)));
  Task third = sequence->TakeParallelTask(&more);
  EXPECT_TRUE(more);
  Task fourth = sequence->TakeParallelTask(&more);
  EXPECT_FALSE(more);
  for (Task* task : {&first, &second, &third, &fourth}) std::move(task->task).Run();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));

  // Idle now, though its tasks may still be running elsewhere.
  EXPECT_TRUE(sequence->PushTask(MakeTask(&ran, 4)));
}

TEST(SequenceTest, TakingAllTasksEmptiesBothTheInlineAndTheQueuedOnes) {
  auto sequence = MakeRefCounted<Sequence>(TaskTraits());
  std::vector<int> ran;
  for (int i = 0; i < 5; ++i) (void)sequence->PushTask(MakeTask(&ran, i));
  std::deque<Task> tasks = sequence->TakeAllTasks();
  ASSERT_EQ(tasks.size(), 5u);
  for (Task& task : tasks) std::move(task.task).Run();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace base::internal
