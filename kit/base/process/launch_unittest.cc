// Copyright Orvo Studio authors.
#include "base/process/launch.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/process/kill.h"
#include "base/process/process.h"

namespace base {
namespace {

using Args = std::vector<std::string>;

std::string Output(const Args& argv, const LaunchOptions& options = LaunchOptions()) {
  ScopedFD read_end;
  ScopedFD write_end;
  EXPECT_TRUE(CreatePipe(&read_end, &write_end));
  LaunchOptions with_pipe = options;
  with_pipe.fds_to_remap.emplace_back(write_end.get(), STDOUT_FILENO);
  Process process = LaunchProcess(argv, with_pipe);
  write_end.reset();
  EXPECT_TRUE(process.IsValid());
  std::string output;
  char buffer[256];
  for (ssize_t n; (n = read(read_end.get(), buffer, sizeof(buffer))) > 0;) {
    output.append(buffer, static_cast<size_t>(n));
  }
  int exit_code = -1;
  EXPECT_TRUE(process.WaitForExit(&exit_code));
  EXPECT_EQ(exit_code, 0);
  return output;
}

TEST(LaunchProcessTest, ExitCodesComeBackFromTheChild) {
  for (int code : {0, 1, 3, 255}) {
    Process process =
        LaunchProcess(Args{"/bin/sh", "-c", "exit " + std::to_string(code)}, LaunchOptions());
    ASSERT_TRUE(process.IsValid());
    int exit_code = -2;
    EXPECT_TRUE(process.WaitForExit(&exit_code));
    EXPECT_EQ(exit_code, code);
    // A second wait answers the same without touching the (reaped) pid.
    exit_code = -2;
    EXPECT_TRUE(process.WaitForExitWithTimeout(Seconds(0), &exit_code));
    EXPECT_EQ(exit_code, code);
  }
}

TEST(LaunchProcessTest, ArgumentsArriveVerbatimWithoutAShell) {
  const Args tricky = {"two words", "$HOME", "`id`", "a;b", "--x=y", "", "'q'"};
  Args argv = {"/usr/bin/printf", "[%s]\\n"};
  argv.insert(argv.end(), tricky.begin(), tricky.end());
  EXPECT_EQ(Output(argv), "[two words]\n[$HOME]\n[`id`]\n[a;b]\n[--x=y]\n[]\n['q']\n");

  // The CommandLine form passes argv() as it stands.
  CommandLine cl(FilePath("printf"));  // Found through PATH.
  cl.AppendArg("%s|%s");
  cl.AppendArg("--literal");
  cl.AppendArg("x y");
  std::string output;
  ASSERT_TRUE(GetAppOutput(cl, &output));
  EXPECT_EQ(output, "--literal|x y");
}

TEST(LaunchProcessTest, EnvironmentIsAddedToOrReplaced) {
  setenv("ORVO_LAUNCH_INHERITED", "from-parent", 1);
  LaunchOptions options;
  options.environment["ORVO_LAUNCH_ADDED"] = "added value";
  options.environment["ORVO_LAUNCH_INHERITED"] = "";  // Removes it.
  EXPECT_EQ(Output({"/bin/sh", "-c", "echo \"$ORVO_LAUNCH_ADDED|${ORVO_LAUNCH_INHERITED-unset}\""},
                   options),
            "added value|unset\n");

  LaunchOptions cleared;
  cleared.clear_environment = true;
  cleared.environment["ONLY"] = "1";
  EXPECT_EQ(Output({"/usr/bin/env"}, cleared), "ONLY=1\n");
  unsetenv("ORVO_LAUNCH_INHERITED");
}

TEST(LaunchProcessTest, WorkingDirectoryAndRemappedDescriptors) {
  ScopedTempDir dir;
  ASSERT_TRUE(dir.CreateUniqueTempDir());
  LaunchOptions options;
  options.current_directory = dir.GetPath();
  EXPECT_EQ(Output({"/bin/pwd", "-P"}, options), MakeAbsoluteFilePath(dir.GetPath()).value() + "\n");

  // A descriptor handed over at number 5; one not handed over must not leak.
  ScopedFD leak_read;
  ScopedFD leak_write_cloexec;
  ASSERT_TRUE(CreatePipe(&leak_read, &leak_write_cloexec));
  // Even a descriptor without close-on-exec, placed where nothing else is.
  ScopedFD leak_write(fcntl(leak_write_cloexec.get(), F_DUPFD, 100));
  ASSERT_TRUE(leak_write.is_valid());
  ScopedFD data_read;
  ScopedFD data_write;
  ASSERT_TRUE(CreatePipe(&data_read, &data_write));
  LaunchOptions remap;
  remap.fds_to_remap.emplace_back(data_write.get(), 5);
  const std::string script = "echo handed >&5; if [ -e /proc/self/fd/" +
                             std::to_string(leak_write.get()) +
                             " ]; then echo leaked; else echo closed; fi";
  EXPECT_EQ(Output({"/bin/sh", "-c", script}, remap), "closed\n");
  data_write.reset();
  char buffer[16] = {};
  ASSERT_EQ(read(data_read.get(), buffer, sizeof(buffer)), 7);
  EXPECT_EQ(std::string(buffer, 7), "handed\n");

  // Standard input is /dev/null unless remapped.
  EXPECT_EQ(Output({"/bin/sh", "-c", "cat; echo end"}), "end\n");
}

TEST(LaunchProcessTest, AProgramThatCannotStartGivesAnInvalidProcess) {
  ScopedTempDir dir;
  ASSERT_TRUE(dir.CreateUniqueTempDir());
  const FilePath not_executable = dir.GetPath().Append("script");
  ASSERT_TRUE(WriteFile(not_executable, "#!/bin/sh\nexit 0\n"));
  LaunchOptions bad_directory;
  bad_directory.current_directory = dir.GetPath().Append("missing");
  const struct {
    const char* name;
    Args argv;
    LaunchOptions options;
  } cases[] = {
      {"missing path", {"/nonexistent/program"}, LaunchOptions()},
      {"missing in PATH", {"orvo-no-such-program"}, LaunchOptions()},
      {"not executable", {not_executable.value()}, LaunchOptions()},
      {"bad directory", {"/bin/true"}, bad_directory},
      {"empty argv", {}, LaunchOptions()},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(LaunchProcess(c.argv, c.options).IsValid()) << c.name;
  }
  std::string output;
  EXPECT_FALSE(GetAppOutput(Args{"/nonexistent/program"}, &output));
}

TEST(LaunchProcessTest, TerminateAndTerminationStatus) {
  // A child that would run for a long time ends when asked.
  Process sleeper = LaunchProcess(Args{"/bin/sleep", "1000"}, LaunchOptions());
  ASSERT_TRUE(sleeper.IsValid());
  int exit_code = 0;
  EXPECT_FALSE(sleeper.WaitForExitWithTimeout(Milliseconds(1), &exit_code));
  EXPECT_EQ(GetTerminationStatus(sleeper.Handle(), &exit_code), TERMINATION_STATUS_STILL_RUNNING);
  EXPECT_TRUE(sleeper.Terminate(0, /*wait=*/false));
  EXPECT_EQ(GetKnownDeadTerminationStatus(sleeper.Handle(), &exit_code),
            TERMINATION_STATUS_PROCESS_WAS_KILLED);
  EXPECT_EQ(exit_code, SIGTERM);
  // Reaped elsewhere: the Process must not signal whatever has the pid now.
  EXPECT_FALSE(sleeper.Terminate(0, /*wait=*/false));

  const struct {
    const char* script;
    TerminationStatus status;
    int exit_code;
  } cases[] = {
      {"exit 0", TERMINATION_STATUS_NORMAL_TERMINATION, 0},
      {"exit 3", TERMINATION_STATUS_ABNORMAL_TERMINATION, 3},
      {"ulimit -c 0; kill -SEGV $$", TERMINATION_STATUS_PROCESS_CRASHED, SIGSEGV},
      {"kill -KILL $$", TERMINATION_STATUS_PROCESS_WAS_KILLED, SIGKILL},
  };
  for (const auto& c : cases) {
    Process process = LaunchProcess(Args{"/bin/sh", "-c", c.script}, LaunchOptions());
    ASSERT_TRUE(process.IsValid());
    EXPECT_EQ(GetKnownDeadTerminationStatus(process.Handle(), &exit_code), c.status) << c.script;
    EXPECT_EQ(exit_code, c.exit_code) << c.script;
  }

  // Terminate with wait reaps; the exit code of a death by signal is -1.
  Process waited = LaunchProcess(Args{"/bin/sleep", "1000"}, LaunchOptions());
  ASSERT_TRUE(waited.IsValid());
  EXPECT_TRUE(waited.Terminate(0, /*wait=*/true));
  EXPECT_TRUE(waited.WaitForExitWithTimeout(Seconds(0), &exit_code));
  EXPECT_EQ(exit_code, -1);
}

TEST(LaunchProcessTest, WaitOptionAndProcessGroups) {
  ScopedTempDir dir;
  ASSERT_TRUE(dir.CreateUniqueTempDir());
  const FilePath marker = dir.GetPath().Append("done");
  LaunchOptions options;
  options.wait = true;
  Process process = LaunchProcess(Args{"/usr/bin/touch", marker.value()}, options);
  ASSERT_TRUE(process.IsValid());
  EXPECT_TRUE(PathExists(marker)) << "wait returns after the child ended";

  LaunchOptions group;
  group.new_process_group = true;
  Process leader = LaunchProcess(Args{"/bin/sleep", "1000"}, group);
  ASSERT_TRUE(leader.IsValid());
  EXPECT_EQ(getpgid(leader.Pid()), leader.Pid());
  EXPECT_TRUE(KillProcessGroup(leader.Pid()));
  int exit_code = 0;
  EXPECT_EQ(GetKnownDeadTerminationStatus(leader.Handle(), &exit_code),
            TERMINATION_STATUS_PROCESS_WAS_KILLED);
  EXPECT_FALSE(KillProcessGroup(0));
  EXPECT_FALSE(KillProcessGroup(1));
}

TEST(ProcessTest, CurrentOpenAndParentIds) {
  Process current = Process::Current();
  EXPECT_TRUE(current.IsValid());
  EXPECT_TRUE(current.is_current());
  EXPECT_EQ(current.Pid(), GetCurrentProcId());
  int exit_code = 0;
  EXPECT_FALSE(current.WaitForExitWithTimeout(Seconds(0), &exit_code));

  EXPECT_EQ(GetParentProcessId(GetCurrentProcessHandle()), getppid());
  EXPECT_EQ(GetParentProcessId(-5), -1);
  FilePath exe;
  ASSERT_TRUE(ReadSymbolicLink(FilePath("/proc/self/exe"), &exe));
  EXPECT_EQ(GetProcessExecutablePath(GetCurrentProcessHandle()), exe);

  std::string output;
  ASSERT_TRUE(GetAppOutput(Args{"/bin/sh", "-c", "echo $PPID"}, &output));
  EXPECT_EQ(output, std::to_string(GetCurrentProcId()) + "\n");

  Process child = LaunchProcess(Args{"/bin/sleep", "1000"}, LaunchOptions());
  ASSERT_TRUE(child.IsValid());
  Process opened = Process::Open(child.Pid());
  EXPECT_FALSE(opened.is_current());
  Process duplicate = child.Duplicate();
  EXPECT_EQ(duplicate.Pid(), child.Pid());
  EXPECT_TRUE(opened.Terminate(0, /*wait=*/false));
  EXPECT_TRUE(child.WaitForExit(&exit_code));
  EXPECT_EQ(exit_code, -1);

  Process empty;
  EXPECT_FALSE(empty.IsValid());
  EXPECT_FALSE(empty.WaitForExitWithTimeout(Seconds(0), &exit_code));
}

TEST(ProcessTest, AppOutputCollectsStandardOutputAndOptionallyErrors) {
  std::string output;
  EXPECT_TRUE(GetAppOutput(Args{"/bin/sh", "-c", "echo out; echo err >&2"}, &output));
  EXPECT_EQ(output, "out\n");
  EXPECT_TRUE(GetAppOutputAndError(Args{"/bin/sh", "-c", "echo out; echo err >&2"}, &output));
  EXPECT_EQ(output, "out\nerr\n");
  EXPECT_FALSE(GetAppOutput(Args{"/bin/sh", "-c", "echo partial; exit 2"}, &output));
  EXPECT_EQ(output, "partial\n");
  int exit_code = 0;
  EXPECT_TRUE(GetAppOutputWithExitCode(CommandLine(Args{"/bin/sh", "-c", "exit 7"}), &output,
                                       &exit_code));
  EXPECT_EQ(exit_code, 7);
}

}  // namespace
}  // namespace base
