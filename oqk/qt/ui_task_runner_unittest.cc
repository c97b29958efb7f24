// Copyright Orvo Studio authors.
#include "oqk/qt/ui_task_runner.h"

#include <gtest/gtest.h>

#include "base/location.h"
#include "base/time/time.h"
#include "streamcore/platform.h"

namespace oqk {
namespace {

// A runner that only needs to be told apart from others.
class IdleTaskRunner : public base::SingleThreadTaskRunner {
 public:
  bool PostDelayedTask(const base::Location&, base::OnceClosure, base::TimeDelta) override {
    return false;
  }
  bool PostNonNestableDelayedTask(const base::Location&,
                                  base::OnceClosure,
                                  base::TimeDelta) override {
    return false;
  }
  bool RunsTasksInCurrentSequence() const override { return true; }

 private:
  ~IdleTaskRunner() override = default;
};

TEST(UITaskRunnerTest, IsTheMainThreadRunnerOfThePlatform) {
  auto main_runner = base::MakeRefCounted<IdleTaskRunner>();
  base::SingleThreadTaskRunner::CurrentDefaultHandle main_thread(main_runner);
  streamcore::Platform platform;
  streamcore::Platform::EarlyInit(&platform);
  streamcore::Platform::InitThreads();

  EXPECT_EQ(UITaskRunner().get(), main_runner.get());
}

}  // namespace
}  // namespace oqk
