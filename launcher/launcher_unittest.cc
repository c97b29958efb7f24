// Copyright Orvo Studio authors.
// Runs the real launcher executables from temporary install trees and checks
// what they print and how they end.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exit_code = -1;    // when exited
  int term_signal = 0;   // when killed by a signal
  std::string out;
  std::string err;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `program` with `args` (argv[0] included), capturing both streams.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
              const fs::path& scratch) {
  fs::path out_path = scratch / "stdout";
  fs::path err_path = scratch / "stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  RunResult result;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    ADD_FAILURE() << "posix_spawn " << program << " failed: " << rc;
    return result;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.term_signal = WTERMSIG(status);
  result.out = ReadAll(out_path);
  result.err = ReadAll(err_path);
  return result;
}

struct LauncherCase {
  const char* name;
  const char* executable;  // under bin/
  const char* library;     // under lib/orvo-studio/
  const char* entry;
  const char* line_end;    // what ends a failure message
};

constexpr std::array<LauncherCase, 2> kLaunchers = {{
    {"Application", ORVO_STUDIO_LAUNCHER, "libOrvoStudioFramework.so", "ShellMain", "\n"},
    {"BrowserHost", ORVO_BROWSER_HOST_LAUNCHER, "libOrvoBrowserService.so",
     "CefBrowserServiceMain", "."},
}};

class LauncherTest : public testing::TestWithParam<LauncherCase> {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/orvo-launcher-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    root_ = templ;
    fs::create_directories(root_ / "install" / "bin");
    fs::create_directories(root_ / "install" / "lib" / "orvo-studio");
    fs::copy_file(GetParam().executable, launcher());
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path launcher() const {
    return root_ / "install" / "bin" / fs::path(GetParam().executable).filename();
  }
  fs::path library_place() const {
    return root_ / "install" / "lib" / "orvo-studio" / GetParam().library;
  }

  fs::path root_;
};

TEST_P(LauncherTest, MissingLibraryAbortsNamingThePathBuiltFromItsOwnDirectory) {
  RunResult r = RunProgram(launcher(), {launcher()}, root_);
  EXPECT_EQ(r.term_signal, SIGABRT);
  std::string expected_path =
      (root_ / "install" / "bin").string() + "/../lib/orvo-studio/" + GetParam().library;
  EXPECT_EQ(r.err.rfind("dlopen " + expected_path + ": ", 0), 0u) << r.err;
  EXPECT_TRUE(r.err.ends_with(GetParam().line_end)) << r.err;
}

TEST_P(LauncherTest, LibraryWithoutTheEntryAbortsWithTheLoaderError) {
  fs::copy_file(ORVO_NO_ENTRY_FRAMEWORK, library_place());
  RunResult r = RunProgram(launcher(), {launcher()}, root_);
  EXPECT_EQ(r.term_signal, SIGABRT);
  std::string prefix = std::string("dlsym ") + GetParam().entry + ": ";
  EXPECT_EQ(r.err.rfind(prefix, 0), 0u) << r.err;
  EXPECT_GT(r.err.size(), prefix.size() + 1) << "the loader's error text is missing";
  EXPECT_TRUE(r.err.ends_with(GetParam().line_end)) << r.err;
}

TEST_P(LauncherTest, EntryResultIsTheExitStatusAndArgumentsPassUnchanged) {
  fs::copy_file(ORVO_ECHO_FRAMEWORK, library_place());
  RunResult r = RunProgram(launcher(), {"custom-argv0", "--type=vst-scan", "two words", ""}, root_);
  EXPECT_EQ(r.term_signal, 0);
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_EQ(r.out,
            "arg[0]=custom-argv0\narg[1]=--type=vst-scan\narg[2]=two words\narg[3]=\n"
            "at-exit ran\n");
  EXPECT_EQ(r.err, "");
}

TEST_P(LauncherTest, SymlinkedExecutableLooksBesideTheLinkNotItsTarget) {
  // The real launcher sits in a tree without the library; the link sits in a
  // tree with it. Links are not resolved, so the link's tree wins.
  fs::path other = root_ / "other";
  fs::create_directories(other / "bin");
  fs::create_directories(other / "lib" / "orvo-studio");
  fs::copy_file(ORVO_ECHO_FRAMEWORK, other / "lib" / "orvo-studio" / GetParam().library);
  fs::path link = other / "bin" / "launcher-link";
  fs::create_symlink(launcher(), link);
  RunResult r = RunProgram(link, {link}, root_);
  EXPECT_EQ(r.exit_code, 3) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Launchers, LauncherTest, testing::ValuesIn(kLaunchers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LauncherBuildTest, LaunchersNeedOnlyTheCLibrary) {
  for (const char* exe : {ORVO_STUDIO_LAUNCHER, ORVO_BROWSER_HOST_LAUNCHER}) {
    std::string command = std::string("readelf -d '") + exe + "' | grep NEEDED";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string needed;
    char buffer[512];
    while (fgets(buffer, sizeof(buffer), pipe)) needed += buffer;
    pclose(pipe);
    EXPECT_NE(needed.find("[libc.so.6]"), std::string::npos) << exe << ":\n" << needed;
    // One line: libc only (no libstdc++, no libdl, no Qt).
    EXPECT_EQ(std::count(needed.begin(), needed.end(), '\n'), 1) << exe << ":\n" << needed;
  }
}

}  // namespace
