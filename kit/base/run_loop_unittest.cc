// Copyright Orvo Studio authors.
#include "base/run_loop.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/task/sequence_manager/sequence_manager.h"
#include "base/task/single_thread_task_runner.h"
#include "base/test/bind.h"

namespace base {
namespace {

using Strings = std::vector<std::string>;

class RunLoopTest : public testing::Test {
 protected:
  RunLoopTest()
      : manager_(sequence_manager::CreateSequenceManagerOnCurrentThread()),
        queue_(manager_->CreateTaskQueue(sequence_manager::TaskQueue::Spec("main"))) {
    manager_->SetDefaultTaskRunner(queue_->task_runner());
  }

  scoped_refptr<SingleThreadTaskRunner> runner() { return queue_->task_runner(); }
  OnceClosure Record(std::string label) {
    return BindOnce([](Strings* log, std::string label) { log->push_back(label); }, &log_,
                    std::move(label));
  }

  std::unique_ptr<sequence_manager::SequenceManager> manager_;
  sequence_manager::TaskQueue::Handle queue_;
  Strings log_;
};

TEST_F(RunLoopTest, NestedLoopRunsNestableTasksAndDefersNonNestableOnes) {
  runner()->PostTask(FROM_HERE, BindLambdaForTesting([&] {
                       log_.push_back("outer begins");
                       runner()->PostTask(FROM_HERE, Record("nestable 1"));
                       runner()->PostNonNestableTask(FROM_HERE, Record("non-nestable 1"));
                       runner()->PostTask(FROM_HERE, Record("nestable 2"));
                       runner()->PostNonNestableTask(FROM_HERE, Record("non-nestable 2"));
                       EXPECT_FALSE(RunLoop::IsNestedOnCurrentThread());
                       RunLoop nested(RunLoop::Type::kNestableTasksAllowed);
                       runner()->PostTask(FROM_HERE, BindLambdaForTesting([&] {
                                            EXPECT_TRUE(RunLoop::IsNestedOnCurrentThread());
                                            log_.push_back("in nested loop");
                                            runner()->PostNonNestableTask(
                                                FROM_HERE, Record("non-nestable 3"));
                                          }));
                       nested.RunUntilIdle();
                       log_.push_back("outer ends");
                     }));
  runner()->PostTask(FROM_HERE, Record("posted before the nested loop"));
  RunLoop().RunUntilIdle();
  // The deferred tasks come back in their own order once the outer task ends.
  EXPECT_EQ(log_, (Strings{"outer begins", "posted before the nested loop", "nestable 1",
                           "nestable 2", "in nested loop", "outer ends", "non-nestable 1",
                           "non-nestable 2", "non-nestable 3"}));
}

TEST_F(RunLoopTest, DefaultNestedLoopRunsNoTasksUnlessNativeNestingAllowsThem) {
  struct Case {
    bool allow_in_native_loop;
    Strings expected;
  } cases[] = {
      {false, {"outer", "outer done", "nestable", "non-nestable"}},
      {true, {"outer", "nestable", "outer done", "non-nestable"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.allow_in_native_loop);
    log_.clear();
    runner()->PostTask(FROM_HERE, BindLambdaForTesting([&] {
                         log_.push_back("outer");
                         runner()->PostTask(FROM_HERE, Record("nestable"));
                         runner()->PostNonNestableTask(FROM_HERE, Record("non-nestable"));
                         if (c.allow_in_native_loop)
                           manager_->SetTaskExecutionAllowedInNativeNestedLoop(true);
                         RunLoop().RunUntilIdle();
                         if (c.allow_in_native_loop)
                           manager_->SetTaskExecutionAllowedInNativeNestedLoop(false);
                         log_.push_back("outer done");
                       }));
    RunLoop().RunUntilIdle();
    EXPECT_EQ(log_, c.expected);
  }
}

TEST_F(RunLoopTest, QuitBeforeRunReturnsAtOnceAndRunUntilIdleLeavesDelayedTasks) {
  RunLoop quit_first;
  quit_first.Quit();
  EXPECT_TRUE(quit_first.AnyQuitCalled());
  runner()->PostTask(FROM_HERE, Record("not run by a quit loop"));
  quit_first.Run();
  EXPECT_TRUE(log_.empty());

  runner()->PostDelayedTask(FROM_HERE, Record("delayed"), Days(1));
  RunLoop().RunUntilIdle();
  EXPECT_EQ(log_, (Strings{"not run by a quit loop"}));
  EXPECT_EQ(manager_->GetPendingTaskCountForTesting(), 1u);
}

TEST_F(RunLoopTest, QuitWhenIdleRunsEverythingReadyFirst) {
  RunLoop run_loop;
  runner()->PostTask(FROM_HERE, BindLambdaForTesting([&] {
                       run_loop.QuitWhenIdle();
                       runner()->PostTask(FROM_HERE, Record("posted after the request"));
                     }));
  run_loop.Run();
  EXPECT_EQ(log_, (Strings{"posted after the request"}));
}

TEST_F(RunLoopTest, QuittingAnOuterLoopTakesEffectWhenTheNestedOneEnds) {
  RunLoop outer;
  runner()->PostTask(FROM_HERE, BindLambdaForTesting([&] {
                       RunLoop inner(RunLoop::Type::kNestableTasksAllowed);
                       runner()->PostTask(FROM_HERE, BindLambdaForTesting([&] {
                                            outer.Quit();  // Inner keeps running.
                                            log_.push_back("outer quit");
                                            runner()->PostNonNestableTask(
                                                FROM_HERE, Record("must wait for the next loop"));
                                            runner()->PostTask(FROM_HERE, inner.QuitClosure());
                                          }));
                       inner.Run();
                       log_.push_back("inner returned");
                     }));
  outer.Run();
  EXPECT_EQ(log_, (Strings{"outer quit", "inner returned"}));
  RunLoop().RunUntilIdle();
  EXPECT_EQ(log_.back(), "must wait for the next loop");
}

TEST_F(RunLoopTest, NestingObserversAndRunningState) {
  class Observer : public RunLoop::NestingObserver {
   public:
    explicit Observer(Strings* log) : log_(log) {}
    void OnBeginNestedRunLoop() override { log_->push_back("begin nested"); }
    void OnExitNestedRunLoop() override { log_->push_back("exit nested"); }
    Strings* log_;
  } observer(&log_);
  RunLoop::AddNestingObserverOnCurrentThread(&observer);
  EXPECT_FALSE(RunLoop::IsRunningOnCurrentThread());
  runner()->PostTask(FROM_HERE, BindLambdaForTesting([&] {
                       EXPECT_TRUE(RunLoop::IsRunningOnCurrentThread());
                       RunLoop(RunLoop::Type::kNestableTasksAllowed).RunUntilIdle();
                     }));
  RunLoop().RunUntilIdle();
  RunLoop::RemoveNestingObserverOnCurrentThread(&observer);
  EXPECT_EQ(log_, (Strings{"begin nested", "exit nested"}));
}

TEST_F(RunLoopTest, TheQuitClosureOfAGoneLoopQuitsNoLaterLoop) {
  RepeatingClosure stale_quit;
  {
    RunLoop gone;
    stale_quit = gone.QuitClosure();
  }
  stale_quit.Run();  // On the loop's thread: nothing to quit.
  std::thread([stale_quit] { stale_quit.Run(); }).join();  // Posted; finds no loop.

  RunLoop run_loop;
  runner()->PostTask(FROM_HERE, BindLambdaForTesting([&] {
                       stale_quit.Run();
                       log_.push_back("stale quit ran");
                     }));
  runner()->PostTask(FROM_HERE, BindLambdaForTesting([&] {
                       log_.push_back("next task ran");
                       run_loop.Quit();
                     }));
  run_loop.Run();
  EXPECT_EQ(log_, (Strings{"stale quit ran", "next task ran"}));
}

}  // namespace
}  // namespace base
