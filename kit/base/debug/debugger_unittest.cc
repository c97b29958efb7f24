// Copyright Orvo Studio authors.
#include "base/debug/debugger.h"

#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace base::debug {
namespace {

TEST(DebuggerTest, NoDebuggerMeansNoWait) {
  if (BeingDebugged())
    GTEST_SKIP() << "running under a debugger";
  EXPECT_FALSE(WaitForDebugger(0, /*silent=*/true));
}

TEST(DebuggerTest, BeingDebuggedSeesATracer) {
  if (BeingDebugged())
    GTEST_SKIP() << "running under a debugger";
  // A child traces itself (PTRACE_TRACEME makes its parent, this test, the
  // tracer) and reports what it sees through its exit code.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
      _exit(3);
    _exit(BeingDebugged() ? 1 : 2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 3)
    GTEST_SKIP() << "ptrace is not permitted here";
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
}  // namespace base::debug
