// Copyright Orvo Studio authors.
#include "streamcore/quit_signal_watcher.h"

#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "base/functional/callback_helpers.h"
#include "base/message_loop/message_pump_type.h"
#include "base/run_loop.h"
#include "base/test/bind.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/task_environment.h"
#include "base/threading/thread.h"

namespace streamcore {
namespace {

// In a child of its own (the dispositions are the process's): `first` asks
// once to quit, with a log line naming it, and the process goes on; then
// `second` ends it at once.
void QuitOnceThenEndBySignal(int first, int second) {
  base::test::TaskEnvironment task_environment{base::test::TaskEnvironment::MainThreadType::UI};
  base::Thread io_thread("io");
  io_thread.StartWithOptions(base::Thread::Options(base::MessagePumpType::IO, 0));
  base::test::ScopedLogCapture log;
  base::RunLoop run_loop;
  int quit_requests = 0;
  QuitSignalWatcher watcher(io_thread.task_runner(), base::BindLambdaForTesting([&] {
                              ++quit_requests;
                              run_loop.Quit();
                            }));

  raise(first);
  run_loop.Run();
  base::RunLoop().RunUntilIdle();
  bool logged = false;
  for (const std::string& line : log.lines())
    logged |= line.find(std::string("Received SIG") + sigabbrev_np(first) + "; quitting") !=
              std::string::npos;
  if (quit_requests == 1 && logged)
    fprintf(stderr, "one quit request\n");
  fflush(stderr);
  raise(second);
  fprintf(stderr, "still running after the second signal\n");
  _exit(0);
}

TEST(QuitSignalWatcherDeathTest, TheFirstSignalRequestsAQuitAndASecondEndsTheProcess) {
  const int pairs[][2] = {
      {SIGTERM, SIGTERM},
      {SIGINT, SIGINT},
      {SIGHUP, SIGHUP},
      {SIGINT, SIGTERM},
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(sigabbrev_np(pair[0]));
    EXPECT_EXIT(QuitOnceThenEndBySignal(pair[0], pair[1]), testing::KilledBySignal(pair[1]),
                "one quit request");
  }
}

TEST(QuitSignalWatcherDeathTest, OnceTheWatcherIsGoneASignalTakesItsDefaultAction) {
  EXPECT_EXIT(
      {
        base::test::TaskEnvironment task_environment{
            base::test::TaskEnvironment::MainThreadType::UI};
        base::Thread io_thread("io");
        io_thread.StartWithOptions(base::Thread::Options(base::MessagePumpType::IO, 0));
        {
          QuitSignalWatcher watcher(io_thread.task_runner(), base::DoNothing());
        }
        raise(SIGTERM);
        _exit(0);
      },
      testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
}  // namespace streamcore
