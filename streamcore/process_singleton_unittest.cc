// Copyright Orvo Studio authors.
#include "streamcore/process_singleton.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/files/file_util.h"
#include "base/files/scoped_file.h"
#include "base/files/scoped_temp_dir.h"
#include "base/functional/bind.h"
#include "base/message_loop/message_pump_type.h"
#include "base/run_loop.h"
#include "base/test/metrics/histogram_tester.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/task_environment.h"
#include "base/threading/thread.h"
#include "streamcore/process_singleton_util.h"

namespace streamcore {
namespace {

namespace ps = process_singleton;
using NotifyResult = ProcessSingleton::NotifyResult;

constexpr char kInteractionHistogram[] =
    "streamcore.ProcessSingleton.RemoteProcessInteractionResult";
// Short enough that the attempts of a stale-lock case pass quickly; only the
// owner's replies are waited for, never a duration.
constexpr base::TimeDelta kShortTimeout = base::Milliseconds(20);

std::string LinkTarget(const base::FilePath& path) { return ps::ReadLink(path).value(); }

std::string OwnLock() { return ps::GetHostName() + "-" + std::to_string(getpid()); }

// A pid that surely runs no process: a child that has exited and been reaped.
int DeadPid() {
  const pid_t child = fork();
  if (child == 0)
    _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

struct Received {
  std::vector<std::string> argv;
  std::string current_directory;
};

// The owner: the test's main thread is its main thread, a thread of its own
// reads the socket. Later launches run on a client thread, because notifying
// blocks until the owner has answered.
class ProcessSingletonTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data_dir_.CreateUniqueTempDir());
    io_thread_.StartWithOptions(base::Thread::Options(base::MessagePumpType::IO, 0));
    client_thread_.Start();
  }

  std::unique_ptr<ProcessSingleton> MakeSingleton() {
    auto singleton = std::make_unique<ProcessSingleton>(
        data_dir_.GetPath(),
        base::BindRepeating(&ProcessSingletonTest::OnNotification, base::Unretained(this)));
    singleton->OverrideIOTaskRunnerForTesting(io_thread_.task_runner());
    return singleton;
  }

  std::unique_ptr<ProcessSingleton> MakeWatchingOwner() {
    auto owner = MakeSingleton();
    EXPECT_TRUE(owner->Create());
    owner->StartWatching();
    return owner;
  }

  bool OnNotification(const base::CommandLine& command_line, const base::FilePath& directory) {
    received_.push_back({command_line.argv(), directory.value()});
    return accept_notifications_;
  }

  // Runs `launch` on the client thread, letting the owner answer meanwhile.
  NotifyResult RunLaunch(base::OnceCallback<NotifyResult()> launch) {
    base::RunLoop run_loop;
    NotifyResult result = NotifyResult::kNone;
    client_thread_.task_runner()->PostTaskAndReplyWithResult(
        FROM_HERE, std::move(launch), base::BindOnce([](NotifyResult* out, base::OnceClosure quit,
                                                        NotifyResult value) {
          *out = value;
          std::move(quit).Run();
        }, &result, run_loop.QuitClosure()));
    run_loop.Run();
    return result;
  }

  NotifyResult Notify(ProcessSingleton* later, const base::CommandLine& command_line) {
    return RunLaunch(base::BindOnce(
        [](ProcessSingleton* singleton, base::CommandLine command_line) {
          return singleton->NotifyOtherProcessWithTimeout(command_line, 2, base::Seconds(20),
                                                          false);
        },
        later, command_line));
  }

  // Sends `request` as a raw peer and returns everything answered until the
  // owner closed the connection.
  std::string SendRaw(const std::string& request) {
    base::RunLoop run_loop;
    std::string reply;
    client_thread_.task_runner()->PostTaskAndReply(
        FROM_HERE,
        base::BindOnce(
            [](base::FilePath socket_path, std::string request, std::string* reply) {
              base::ScopedFD fd = ps::SetupSocketOnly();
              sockaddr_un addr;
              socklen_t length;
              ASSERT_TRUE(ps::SetupSockAddr(ps::ReadLink(socket_path).value(), &addr, &length));
              ASSERT_EQ(connect(fd.get(), reinterpret_cast<sockaddr*>(&addr), length), 0);
              ps::WriteToSocket(fd.get(), request.data(), request.size());
              shutdown(fd.get(), SHUT_WR);
              char buffer[64];
              ssize_t n;
              while ((n = read(fd.get(), buffer, sizeof(buffer))) > 0)
                reply->append(buffer, static_cast<size_t>(n));
            },
            data_dir_.GetPath().Append(ps::kSocketFilename), request, &reply),
        run_loop.QuitClosure());
    run_loop.Run();
    return reply;
  }

  base::test::TaskEnvironment task_environment_{
      base::test::TaskEnvironment::MainThreadType::UI};
  base::ScopedTempDir data_dir_;
  base::Thread io_thread_{"singleton-io"};
  base::Thread client_thread_{"later-launch"};
  std::vector<Received> received_;
  bool accept_notifications_ = true;
};

TEST_F(ProcessSingletonTest, CreateClaimsTheDirectoryAndCleanupReleasesIt) {
  auto owner = MakeSingleton();
  ASSERT_TRUE(owner->Create());

  EXPECT_EQ(LinkTarget(owner->lock_path()), OwnLock());
  const base::FilePath socket_target = ps::ReadLink(owner->socket_path());
  const base::FilePath socket_dir = socket_target.DirName();
  EXPECT_EQ(socket_target.BaseName().value(), ps::kSocketFilename);
  EXPECT_LE(socket_target.value().size(), ps::kMaxSocketPathLength);
  int mode = 0;
  ASSERT_TRUE(base::GetPosixFilePermissions(socket_dir, &mode));
  EXPECT_EQ(mode, 0700);
  const std::string cookie = LinkTarget(owner->cookie_path());
  EXPECT_FALSE(cookie.empty());
  EXPECT_EQ(cookie.find_first_not_of("0123456789"), std::string::npos) << cookie;
  EXPECT_EQ(LinkTarget(socket_dir.Append(ps::kCookieFilename)), cookie);
  struct stat info;
  ASSERT_EQ(stat(socket_target.value().c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));

  owner->Cleanup();
  for (const base::FilePath& link :
       {owner->lock_path(), owner->socket_path(), owner->cookie_path()}) {
    EXPECT_NE(lstat(link.value().c_str(), &info), 0) << link.value();
  }
  EXPECT_TRUE(base::DirectoryExists(socket_dir));
  owner.reset();
  EXPECT_FALSE(base::DirectoryExists(socket_dir));
}

TEST_F(ProcessSingletonTest, ALaterLaunchHandsOverItsCommandLine) {
  auto owner = MakeWatchingOwner();
  auto later = MakeSingleton();
  const base::CommandLine command_line(std::vector<std::string>{
      "/opt/orvo/orvo-studio", "--data-path=/somewhere", "orvo://open?scene=1",
      "  spaced argument  ", "--exec-script=/tmp/steer.js"});

  EXPECT_EQ(Notify(later.get(), command_line), NotifyResult::kNotified);

  ASSERT_EQ(received_.size(), 1u);
  // Trimmed, and without the script: another launch never steers this one.
  EXPECT_EQ(received_[0].argv,
            (std::vector<std::string>{"/opt/orvo/orvo-studio", "--data-path=/somewhere",
                                      "orvo://open?scene=1", "spaced argument"}));
  base::FilePath cwd;
  ASSERT_TRUE(base::GetCurrentDirectory(&cwd));
  EXPECT_EQ(received_[0].current_directory, cwd.value());
  // The later launch claimed nothing.
  EXPECT_EQ(LinkTarget(owner->lock_path()), OwnLock());
}

TEST_F(ProcessSingletonTest, AnOwnerThatIsQuittingAnswersShutdown) {
  auto owner = MakeWatchingOwner();
  accept_notifications_ = false;
  auto later = MakeSingleton();
  // Its own lock must differ from the owner's, as it would in two processes.
  later->OverrideCurrentPidForTesting(DeadPid());
  const base::CommandLine command_line(std::vector<std::string>{"orvo-studio"});
  base::HistogramTester histograms;

  EXPECT_EQ(Notify(later.get(), command_line), NotifyResult::kNone);
  histograms.ExpectUniqueSample(kInteractionHistogram, 6, 1);

  // The owner still holds the lock, so the later launch cannot start either.
  EXPECT_EQ(RunLaunch(base::BindOnce(
                [](ProcessSingleton* singleton, base::CommandLine command_line) {
                  return singleton->NotifyOtherProcessWithTimeoutOrCreate(command_line, 2,
                                                                          base::Seconds(20));
                },
                later.get(), command_line)),
            NotifyResult::kLockError);
  EXPECT_EQ(received_.size(), 3u);
}

TEST_F(ProcessSingletonTest, RequestsThatAreNotStartRequestsGetNoReply) {
  auto owner = MakeWatchingOwner();
  using namespace std::string_literals;
  const std::string invalid[] = {
      "START\0/abc"s,           // 9 bytes: too short
      "STOP\0/dir\0program"s,   // not START
      "START\0/directory"s,     // no command line
      ""s,                      // nothing at all
      // Not START, with a link and a credential: logged without either.
      "STOP\0/dir\0program\0orvo://join?token=s3cret\0--api-key=s3cret"s,
  };
  base::test::ScopedLogCapture log;
  for (const std::string& request : invalid)
    EXPECT_EQ(SendRaw(request), "") << ps::Printable(request);
  EXPECT_TRUE(received_.empty());
  bool logged_redacted = false;
  for (const std::string& line : log.lines()) {
    EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    logged_redacted |= line.find("Wrong message format: STOP /dir program orvo://join "
                                 "--api-key=[FILTERED]") != std::string::npos;
  }
  EXPECT_TRUE(logged_redacted);

  // The socket goes on listening.
  EXPECT_EQ(SendRaw("START\0/dir\0program"s), "ACK");
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_EQ(received_[0].argv, std::vector<std::string>{"program"});
}

TEST_F(ProcessSingletonTest, AnOversizedRequestIsHandledAsItsFirst32KiB) {
  auto owner = MakeWatchingOwner();
  using namespace std::string_literals;
  const std::string head = "START\0/dir\0program\0"s;
  const std::string request = head + std::string(40000, 'x');

  EXPECT_EQ(SendRaw(request), "ACK");
  ASSERT_EQ(received_.size(), 1u);
  ASSERT_EQ(received_[0].argv.size(), 2u);
  EXPECT_EQ(received_[0].argv[1].size(), ps::kMaxMessageLength - head.size());
}

TEST_F(ProcessSingletonTest, StaleLocksAreTakenOverAndForeignOnesRefused) {
  struct Case {
    const char* name;
    std::string lock;
    bool user_consents;
    NotifyResult expected;
    bool lock_is_ours_after;
    std::optional<int> interaction;
  };
  const std::string host = ps::GetHostName();
  const Case cases[] = {
      {"dead pid", host + "-" + std::to_string(DeadPid()), false, NotifyResult::kNone, true, 13},
      {"another program", host + "-" + std::to_string(getppid()), false, NotifyResult::kNone, true,
       13},
      {"no host part", "12345", false, NotifyResult::kNone, true, 12},
      {"this process", OwnLock(), false, NotifyResult::kNone, true, 9},
      {"another computer", "elsewhere.example-1", false, NotifyResult::kLockError, false,
       std::nullopt},
      {"another computer, user consents", "elsewhere.example-1", true, NotifyResult::kNone, true,
       7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto singleton = MakeSingleton();
    ASSERT_TRUE(ps::UnlinkPath(singleton->lock_path()));
    ASSERT_TRUE(ps::SymlinkPath(base::FilePath(c.lock), singleton->lock_path()));
    singleton->DisablePromptForTesting();
    singleton->SetUserOptedUnlockInUseProfileForTesting(c.user_consents);
    base::HistogramTester histograms;

    EXPECT_EQ(singleton->NotifyOtherProcessWithTimeoutOrCreate(
                  base::CommandLine(std::vector<std::string>{"orvo-studio"}), 2, kShortTimeout),
              c.expected);
    EXPECT_EQ(LinkTarget(singleton->lock_path()), c.lock_is_ours_after ? OwnLock() : c.lock);
    if (c.interaction)
      histograms.ExpectUniqueSample(kInteractionHistogram, *c.interaction, 1);
    else
      histograms.ExpectTotalCount(kInteractionHistogram, 0);
    singleton->Cleanup();
  }
}

TEST_F(ProcessSingletonTest, AnInstanceThatNeverAnswersIsKilledAfterTheLastAttempt) {
  auto singleton = MakeSingleton();
  // Any live process stands in for a hung instance; the kill is recorded,
  // not sent.
  const int hung_pid = getppid();
  ASSERT_TRUE(ps::SymlinkPath(base::FilePath(ps::GetHostName() + "-" + std::to_string(hung_pid)),
                              singleton->lock_path()));
  singleton->SkipIsOrvoStudioProcessCheckForTesting(true);
  std::vector<int> killed;
  singleton->OverrideKillCallbackForTesting(
      base::BindRepeating([](std::vector<int>* killed, int pid) { killed->push_back(pid); },
                          &killed));
  base::HistogramTester histograms;

  EXPECT_EQ(singleton->NotifyOtherProcessWithTimeout(
                base::CommandLine(std::vector<std::string>{"orvo-studio"}), 2, kShortTimeout,
                /*kill_unresponsive=*/false),
            NotifyResult::kInUse);
  EXPECT_TRUE(killed.empty());

  EXPECT_EQ(singleton->NotifyOtherProcessWithTimeoutOrCreate(
                base::CommandLine(std::vector<std::string>{"orvo-studio"}), 2, kShortTimeout),
            NotifyResult::kNone);
  EXPECT_EQ(killed, std::vector<int>{hung_pid});
  histograms.ExpectUniqueSample("streamcore.ProcessSingleton.RemoteHungProcessTerminateReason", 3,
                                1);
  EXPECT_EQ(LinkTarget(singleton->lock_path()), OwnLock());
  singleton->Cleanup();
}

TEST_F(ProcessSingletonTest, APidThatNoLongerRunsThisProgramIsNeverKilled) {
  auto singleton = MakeSingleton();
  ASSERT_TRUE(ps::SymlinkPath(base::FilePath(ps::GetHostName() + "-" + std::to_string(getppid())),
                              singleton->lock_path()));
  bool killed = false;
  singleton->OverrideKillCallbackForTesting(
      base::BindRepeating([](bool* killed, int) { *killed = true; }, &killed));

  EXPECT_TRUE(singleton->KillProcessByLockPath(/*is_connected_to_socket=*/true));
  EXPECT_FALSE(killed);
  EXPECT_TRUE(ps::ReadLink(singleton->lock_path()).empty());
}

TEST_F(ProcessSingletonTest, AnOldLockFileIsReplacedUnlessSomeoneHoldsIt) {
  const base::FilePath lock = data_dir_.GetPath().Append(ps::kLockFilename);
  ASSERT_TRUE(base::WriteFile(lock, "old"));
  {
    base::ScopedFD held(open(lock.value().c_str(), O_RDWR | O_CLOEXEC));
    ASSERT_EQ(flock(held.get(), LOCK_EX | LOCK_NB), 0);
    auto singleton = MakeSingleton();
    EXPECT_FALSE(singleton->Create());
    EXPECT_TRUE(base::PathExists(lock));
    EXPECT_TRUE(ps::ReadLink(lock).empty());
  }
  auto singleton = MakeSingleton();
  EXPECT_TRUE(singleton->Create());
  EXPECT_EQ(LinkTarget(lock), OwnLock());
  singleton->Cleanup();
}

// Makes one system call of the calling thread fail with EACCES from now on
// (the thread's own seccomp filter; other threads are unaffected): `nr`, and
// when `first_argument` is set, only calls whose second argument equals it.
void FailSystemCallOnThisThread(int nr, std::optional<uint32_t> second_argument) {
  std::vector<sock_filter> filter = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(nr), 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  if (second_argument) {
    // The low half of the argument (little-endian).
    filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[1])));
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, *second_argument, 1, 0));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  }
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EACCES));
  sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
  ASSERT_EQ(prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0), 0);
  ASSERT_EQ(syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program), 0);
}

// A claim whose socket cannot accept is no claim: nothing is left that would
// make the next launch wait for this process and then kill it, and the next
// launch starts on its own.
TEST_F(ProcessSingletonTest, CreateFailsAndLeavesNothingWhenTheSocketCannotAccept) {
  struct Case {
    const char* name;
    int system_call;
    std::optional<uint32_t> second_argument;
  };
  const Case cases[] = {
      {"listen() fails", SYS_listen, std::nullopt},
      {"fcntl(O_NONBLOCK) fails", SYS_fcntl, F_SETFL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool created = true;
    base::FilePath socket_dir;
    std::thread failing_launch([&] {
      FailSystemCallOnThisThread(c.system_call, c.second_argument);
      auto singleton = MakeSingleton();
      created = singleton->Create();
      socket_dir = ps::ReadLink(singleton->socket_path()).DirName();
    });
    failing_launch.join();

    EXPECT_FALSE(created);
    auto next = MakeSingleton();
    for (const base::FilePath& link : {next->lock_path(), next->socket_path(), next->cookie_path()})
      EXPECT_TRUE(ps::ReadLink(link).empty()) << link.value();
    EXPECT_EQ(next->NotifyOtherProcessWithTimeoutOrCreate(
                  base::CommandLine(std::vector<std::string>{"orvo-studio"}), 2, kShortTimeout),
              NotifyResult::kNone);
    EXPECT_EQ(LinkTarget(next->lock_path()), OwnLock());
    next->Cleanup();
  }
}

// A umask that takes the owner's bits away leaves a socket folder that is not
// the private 0700 one: an environment fact, logged, and the lock refused.
TEST_F(ProcessSingletonTest, ASocketFolderWithTheWrongModeIsRefusedWithoutStopping) {
  base::test::ScopedLogCapture log;
  const mode_t previous_umask = umask(0277);
  auto singleton = MakeSingleton();
  const bool created = singleton->Create();
  umask(previous_umask);

  EXPECT_FALSE(created);
  EXPECT_TRUE(ps::ReadLink(singleton->lock_path()).empty());
  bool logged = false;
  for (const auto& entry : log.entries())
    logged |= entry.text.find("Temp directory mode is not 700: 500") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(ProcessSingletonTest, ASocketWhoseCookieDoesNotMatchIsNeverTalkedTo) {
  auto owner = MakeWatchingOwner();
  const base::FilePath cookie = owner->cookie_path();
  ASSERT_TRUE(ps::UnlinkPath(cookie));
  ASSERT_TRUE(ps::SymlinkPath(base::FilePath("12345"), cookie));
  auto later = MakeSingleton();

  // The lock names this very process, so the later launch treats it as its
  // own leftover rather than notifying.
  EXPECT_EQ(Notify(later.get(), base::CommandLine(std::vector<std::string>{"orvo-studio"})),
            NotifyResult::kNone);
  EXPECT_TRUE(received_.empty());
}

TEST_F(ProcessSingletonTest, CleanupLeavesTheLinksOfANewOwnerAlone) {
  auto owner = MakeSingleton();
  ASSERT_TRUE(owner->Create());
  const std::string successor = ps::GetHostName() + "-" + std::to_string(DeadPid());
  ASSERT_TRUE(ps::UnlinkPath(owner->lock_path()));
  ASSERT_TRUE(ps::SymlinkPath(base::FilePath(successor), owner->lock_path()));

  owner->Cleanup();
  EXPECT_EQ(LinkTarget(owner->lock_path()), successor);
  EXPECT_FALSE(ps::ReadLink(owner->socket_path()).empty());
}

TEST(ParseProcessSingletonLockTest, SplitsAtTheLastHyphen) {
  struct Case {
    const char* target;
    std::string hostname;
    int pid;
  };
  const Case cases[] = {
      {"studio-host-4242", "studio-host", 4242},
      {"host-", "host", -1},
      {"host-abc", "host", -1},
      {"4242", "", -1},
      {"-17", "", 17},
  };
  base::ScopedTempDir dir;
  ASSERT_TRUE(dir.CreateUniqueTempDir());
  const base::FilePath lock = dir.GetPath().Append(ps::kLockFilename);
  std::string hostname;
  int pid = 0;
  EXPECT_FALSE(ParseProcessSingletonLock(lock, &hostname, &pid));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    ASSERT_TRUE(ps::UnlinkPath(lock));
    ASSERT_TRUE(ps::SymlinkPath(base::FilePath(c.target), lock));
    ASSERT_TRUE(ParseProcessSingletonLock(lock, &hostname, &pid));
    EXPECT_EQ(hostname, c.hostname);
    EXPECT_EQ(pid, c.pid);
  }
}

// The 20-second allowance of a connection, on mock time: the owner's main
// thread is its IO thread too, and the peer never writes.
TEST(ProcessSingletonTimeoutTest, ASilentPeerIsDroppedAfter20Seconds) {
  base::test::TaskEnvironment task_environment{
      base::test::TaskEnvironment::TimeSource::MOCK_TIME,
      base::test::TaskEnvironment::MainThreadType::IO};
  base::ScopedTempDir data_dir;
  ASSERT_TRUE(data_dir.CreateUniqueTempDir());
  ProcessSingleton owner(data_dir.GetPath(),
                         base::BindRepeating([](const base::CommandLine&, const base::FilePath&) {
                           return true;
                         }));
  owner.OverrideIOTaskRunnerForTesting(base::SingleThreadTaskRunner::GetCurrentDefault());
  ASSERT_TRUE(owner.Create());
  owner.StartWatching();
  task_environment.RunUntilIdle();

  base::ScopedFD peer = ps::SetupSocketOnly();
  sockaddr_un addr;
  socklen_t length;
  ASSERT_TRUE(ps::SetupSockAddr(ps::ReadLink(owner.socket_path()).value(), &addr, &length));
  ASSERT_EQ(connect(peer.get(), reinterpret_cast<sockaddr*>(&addr), length), 0);
  task_environment.RunUntilIdle();
  char byte;
  EXPECT_LT(recv(peer.get(), &byte, 1, MSG_DONTWAIT), 0);  // Still open.

  task_environment.FastForwardBy(base::Seconds(19));
  EXPECT_LT(recv(peer.get(), &byte, 1, MSG_DONTWAIT), 0);
  task_environment.FastForwardBy(base::Seconds(1));
  EXPECT_EQ(recv(peer.get(), &byte, 1, MSG_DONTWAIT), 0);  // Closed, no reply.
  owner.Cleanup();
}

}  // namespace
}  // namespace streamcore
