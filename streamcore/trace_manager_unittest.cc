// Copyright Orvo Studio authors.
#include "streamcore/trace_manager.h"

#include <stdio.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/run_loop.h"
#include "base/test/expect_in_child.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/task_environment.h"
#include "base/threading/platform_thread.h"
#include "base/threading/thread.h"
#include "base/trace_event/trace_event.h"
#include "streamcore/test/death_test_temp_dir.h"
#include "streamcore/test/trace_test_util.h"

namespace streamcore {
namespace {

constexpr const char* kMetadataKeys[] = {
    "product-version", "chrome-bitness",  "os-name",        "os-version",
    "os-arch",         "cpu-family",      "cpu-model",      "cpu-stepping",
    "num-cpus",        "physical-memory", "cpu-brand",      "clock-domain",
    "highres-ticks",   "command_line",    "trace-capture-datetime"};

class TraceManagerTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(temp_dir_.Create()); }

  // Runs tasks until `condition` holds; false if it never does.
  bool RunUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 2000 && !condition(); ++i) {
      task_environment_.RunUntilIdle();
      if (!condition())
        base::PlatformThread::Sleep(base::Milliseconds(5));
    }
    return condition();
  }

  base::test::TaskEnvironment task_environment_;
  DeathTestTempDir temp_dir_;
};

TEST_F(TraceManagerTest, ARecordingAroundRealWorkIsWrittenWithFlowsAndAsyncSlices) {
  const base::FilePath path = temp_dir_.GetPath().Append("trace.json");
  EXPECT_IN_CHILD({
    base::test::ScopedLogCapture log;
    InitializeTracing();
    TraceManager manager;
    std::vector<bool> states;
    manager.SetTracePath(path);
    manager.BeginTracing(base::BindRepeating(
        [](std::vector<bool>* states, bool recording) { states->push_back(recording); },
        &states));
    CHILD_EXPECT(RunUntil([&] { return states.size() == 1; }));
    CHILD_EXPECT(manager.IsTracing());

    base::Thread worker("TraceTestWorker");
    CHILD_EXPECT(worker.Start());
    for (int i = 0; i < 3; ++i) {
      TRACE_EVENT_NESTABLE_ASYNC_BEGIN1("ui", "Job", TRACE_ID_LOCAL(i), "index", i);
      base::RunLoop ran;
      {
        TRACE_EVENT_WITH_FLOW0("audio", "Send", 100 + i, TRACE_EVENT_FLAG_FLOW_OUT);
        worker.task_runner()->PostTaskAndReply(
            FROM_HERE, base::BindOnce([](int i) {
              TRACE_EVENT_WITH_FLOW1("audio", "Receive", 100 + i, TRACE_EVENT_FLAG_FLOW_IN,
                                     "index", i);
            }, i),
            base::BindOnce(
                [](int i, base::OnceClosure quit) {
                  TRACE_EVENT_NESTABLE_ASYNC_END0("ui", "Job", TRACE_ID_LOCAL(i));
                  std::move(quit).Run();
                },
                i, ran.QuitClosure()));
      }
      ran.Run();
    }
    worker.Stop();
    manager.EndTracing();
    const std::string finished = "Finished writing trace file to " + path.value();
    CHILD_EXPECT(RunUntil([&] { return log.Contains(finished) && states.size() == 2; }));
    CHILD_EXPECT(states == (std::vector<bool>{true, false}));
    CHILD_EXPECT(!manager.IsTracing());

    struct stat info = {};
    CHILD_EXPECT(stat(path.value().c_str(), &info) == 0);
    CHILD_EXPECT((info.st_mode & 0777) == 0600);
    std::optional<base::Value::Dict> trace = test::ReadTraceFile(path);
    CHILD_EXPECT(trace.has_value());
    CHILD_EXPECT(test::HasFlowBetweenThreads(*trace));
    CHILD_EXPECT(test::HasAsyncSlice(*trace, "Job"));
    CHILD_EXPECT(test::FindTraceEvents(*trace, "Receive").size() == 6);  // Begin and end.
    // The task runners' own flows, from posting to running.
    CHILD_EXPECT(!test::FindTraceEvents(*trace, "ThreadControllerImpl::RunTask").empty());
    const base::Value::Dict& metadata = *trace->FindDict("metadata");
    for (const char* key : kMetadataKeys) {
      if (!metadata.Find(key))
        fprintf(stderr, "metadata lacks %s\n", key);
      CHILD_EXPECT(metadata.Find(key));
    }
    CHILD_EXPECT(metadata.size() == std::size(kMetadataKeys));
    CHILD_EXPECT(*metadata.FindString("clock-domain") == "LINUX_CLOCK_MONOTONIC");
    CHILD_EXPECT(metadata.FindInt("chrome-bitness") == 64);
  });
}

TEST_F(TraceManagerTest, EndingWithoutBeginningWritesNothing) {
  base::test::ScopedLogCapture log;
  const base::FilePath path = temp_dir_.GetPath().Append("never.json");
  {
    TraceManager manager;
    manager.SetTracePath(path);
    manager.EndTracing();
    EXPECT_FALSE(manager.IsTracing());
    task_environment_.RunUntilIdle();
  }
  task_environment_.RunUntilIdle();
  EXPECT_FALSE(base::PathExists(path));
  EXPECT_FALSE(log.Contains("Finished writing trace file"));
}

}  // namespace
}  // namespace streamcore
