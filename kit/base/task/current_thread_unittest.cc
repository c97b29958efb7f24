// Copyright Orvo Studio authors.
#include "base/task/current_thread.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/pending_task.h"
#include "base/run_loop.h"
#include "base/task/single_thread_task_runner.h"
#include "base/test/task_environment.h"

namespace base {
namespace {

class CountingTaskObserver : public TaskObserver {
 public:
  void WillProcessTask(const PendingTask&, bool) override { ++will_process; }
  void DidProcessTask(const PendingTask&) override { ++did_process; }

  int will_process = 0;
  int did_process = 0;
};

TEST(CurrentThreadTest, IsNullOnAThreadWithoutASequenceManager) {
  EXPECT_FALSE(CurrentThread::IsSet());
  EXPECT_TRUE(CurrentThread::Get().IsNull());
}

TEST(CurrentThreadTest, TaskObserversSeeEveryTask) {
  test::TaskEnvironment task_environment;
  ASSERT_TRUE(CurrentThread::IsSet());
  CountingTaskObserver observer;
  CurrentThread::Get().AddTaskObserver(&observer);
  for (int i = 0; i < 3; ++i)
    SingleThreadTaskRunner::GetCurrentDefault()->PostTask(FROM_HERE, BindOnce([] {}));
  RunLoop().RunUntilIdle();
  CurrentThread::Get().RemoveTaskObserver(&observer);
  SingleThreadTaskRunner::GetCurrentDefault()->PostTask(FROM_HERE, BindOnce([] {}));
  RunLoop().RunUntilIdle();

  EXPECT_EQ(observer.will_process, 3);
  EXPECT_EQ(observer.did_process, 3);
}

// A native nested loop is modelled by a kDefault RunLoop run from a task.
void RunNestedLoopThatNeedsATask(bool* inner_task_ran) {
  RunLoop nested;
  SingleThreadTaskRunner::GetCurrentDefault()->PostTask(FROM_HERE,
                                                        BindOnce(
                                                            [](bool* ran, RepeatingClosure quit) {
                                                              *ran = true;
                                                              quit.Run();
                                                            },
                                                            inner_task_ran, nested.QuitClosure()));
  nested.Run();
}

// Runs `body` inside a task, where a nested loop is a nested one.
void RunInTask(OnceClosure body) {
  RunLoop run_loop;
  SingleThreadTaskRunner::GetCurrentDefault()->PostTask(
      FROM_HERE, BindOnce(
                     [](OnceClosure body, RepeatingClosure quit) {
                       std::move(body).Run();
                       quit.Run();
                     },
                     std::move(body), run_loop.QuitClosure()));
  run_loop.Run();
}

TEST(CurrentThreadTest, AllowingApplicationTasksLetsANativeNestedLoopRunThem) {
  test::TaskEnvironment task_environment;
  bool inner_task_ran = false;
  RunInTask(BindOnce(
      [](bool* inner_task_ran) {
        CurrentThread::ScopedAllowApplicationTasksInNativeNestedLoop allow;
        RunNestedLoopThatNeedsATask(inner_task_ran);
      },
      &inner_task_ran));
  EXPECT_TRUE(inner_task_ran);
}

TEST(CurrentThreadTest, ScopesNestAndRestoreThePreviousState) {
  test::TaskEnvironment task_environment;
  std::vector<bool> states;
  RunInTask(BindOnce(
      [](std::vector<bool>* states) {
        states->push_back(CurrentThread::Get().ApplicationTasksAllowedInNativeNestedLoop());
        {
          CurrentThread::ScopedAllowApplicationTasksInNativeNestedLoop outer;
          {
            CurrentThread::ScopedAllowApplicationTasksInNativeNestedLoop inner;
            states->push_back(CurrentThread::Get().ApplicationTasksAllowedInNativeNestedLoop());
          }
          states->push_back(CurrentThread::Get().ApplicationTasksAllowedInNativeNestedLoop());
        }
        states->push_back(CurrentThread::Get().ApplicationTasksAllowedInNativeNestedLoop());
      },
      &states));
  EXPECT_EQ(states, (std::vector<bool>{false, true, true, false}));
}

TEST(CurrentThreadTest, AnIdleCallbackRunsOnceWhenTheThreadIsAboutToWait) {
  test::TaskEnvironment task_environment;
  std::vector<std::string> order;
  CurrentThread::Get().RegisterOnNextIdleCallback(
      BindOnce([](std::vector<std::string>* order) { order->push_back("idle"); }, &order));
  for (const char* name : {"first", "second"}) {
    SingleThreadTaskRunner::GetCurrentDefault()->PostTask(
        FROM_HERE,
        BindOnce([](std::vector<std::string>* order, const char* name) { order->push_back(name); },
                 &order, name));
  }
  RunLoop().RunUntilIdle();
  RunLoop().RunUntilIdle();

  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "idle"}));
}

}  // namespace
}  // namespace base
