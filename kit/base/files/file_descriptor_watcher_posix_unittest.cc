// Copyright Orvo Studio authors.
#include "base/files/file_descriptor_watcher_posix.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/run_loop.h"
#include "base/test/bind.h"
#include "base/test/task_environment.h"
#include "base/threading/thread.h"

namespace base {
namespace {

class Pipe {
 public:
  Pipe() {
    int fds[2];
    CHECK(pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0);
    read_fd_ = fds[0];
    write_fd_ = fds[1];
  }
  ~Pipe() {
    CloseWriteEnd();
    close(read_fd_);
  }
  int read_fd() const { return read_fd_; }
  int write_fd() const { return write_fd_; }
  void Write(const std::string& data) {
    ASSERT_EQ(write(write_fd_, data.data(), data.size()), static_cast<ssize_t>(data.size()));
  }
  // Reads one byte; "" at EOF or when empty.
  std::string ReadByte() {
    char c;
    return read(read_fd_, &c, 1) == 1 ? std::string(1, c) : std::string();
  }
  void CloseWriteEnd() {
    if (write_fd_ >= 0) close(write_fd_);
    write_fd_ = -1;
  }

 private:
  int read_fd_ = -1;
  int write_fd_ = -1;
};

// Where the watching happens: the main thread itself (an IO main thread), or
// a separate IO thread named by the main thread's scope.
enum class Setup { kIoMainThread, kSeparateIoThread };

class FileDescriptorWatcherTest : public testing::TestWithParam<Setup> {
 protected:
  FileDescriptorWatcherTest()
      : task_environment_(GetParam() == Setup::kIoMainThread
                              ? test::TaskEnvironment::MainThreadType::IO
                              : test::TaskEnvironment::MainThreadType::DEFAULT) {
    if (GetParam() == Setup::kSeparateIoThread) {
      io_thread_.StartWithOptions(Thread::Options(MessagePumpType::IO, 0));
      scope_ = std::make_unique<FileDescriptorWatcher>(io_thread_.task_runner());
    }
  }
  ~FileDescriptorWatcherTest() override {
    scope_.reset();
    io_thread_.Stop();
  }

  test::SingleThreadTaskEnvironment task_environment_;
  Thread io_thread_{"fdw_io"};
  std::unique_ptr<FileDescriptorWatcher> scope_;
};

TEST_P(FileDescriptorWatcherTest, ReadableCallbackRunsOnTheWatchingSequenceUntilDrained) {
  Pipe pipe;
  std::string received;
  RunLoop run_loop;
  std::unique_ptr<FileDescriptorWatcher::Controller> controller;
  controller = FileDescriptorWatcher::WatchReadable(pipe.read_fd(), BindLambdaForTesting([&] {
    EXPECT_TRUE(task_environment_.GetMainThreadTaskRunner()->BelongsToCurrentThread());
    // One byte per callback: the watch re-arms while data is left.
    received += pipe.ReadByte();
    if (received == "abc") {
      controller.reset();  // From inside the callback.
      run_loop.Quit();
    }
  }));
  pipe.Write("abc");
  run_loop.Run();
  EXPECT_EQ(received, "abc");

  // No watch any more: more data brings no callback.
  pipe.Write("d");
  task_environment_.RunUntilIdle();
  if (GetParam() == Setup::kSeparateIoThread) io_thread_.FlushForTesting();
  task_environment_.RunUntilIdle();
  EXPECT_EQ(received, "abc");
}

TEST_P(FileDescriptorWatcherTest, DestroyedControllerNeverCallsBack) {
  Pipe pipe;
  int calls = 0;
  auto controller = FileDescriptorWatcher::WatchReadable(
      pipe.read_fd(), BindLambdaForTesting([&] { ++calls; }));
  pipe.Write("x");
  controller.reset();  // Even though the descriptor is ready now.
  task_environment_.RunUntilIdle();
  if (GetParam() == Setup::kSeparateIoThread) io_thread_.FlushForTesting();
  task_environment_.RunUntilIdle();
  EXPECT_EQ(calls, 0);
}

TEST_P(FileDescriptorWatcherTest, WritableAndEndOfFile) {
  Pipe pipe;
  RunLoop writable_loop;
  auto writable = FileDescriptorWatcher::WatchWritable(pipe.write_fd(),
                                                       writable_loop.QuitClosure());
  writable_loop.Run();
  writable.reset();

  // Closing the write end makes the read end readable (EOF).
  RunLoop eof_loop;
  bool saw_eof = false;
  auto readable = FileDescriptorWatcher::WatchReadable(pipe.read_fd(), BindLambdaForTesting([&] {
    char c;
    saw_eof = read(pipe.read_fd(), &c, 1) == 0;
    eof_loop.Quit();
  }));
  pipe.CloseWriteEnd();
  eof_loop.Run();
  EXPECT_TRUE(saw_eof);
}

TEST_P(FileDescriptorWatcherTest, RegularFileCountsAsReady) {
  char path[] = "/tmp/fdw_regular_XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  unlink(path);
  RunLoop run_loop;
  std::unique_ptr<FileDescriptorWatcher::Controller> controller;
  controller = FileDescriptorWatcher::WatchReadable(fd, BindLambdaForTesting([&] {
    controller.reset();
    run_loop.Quit();
  }));
  run_loop.Run();
  close(fd);
}

INSTANTIATE_TEST_SUITE_P(All, FileDescriptorWatcherTest,
                         testing::Values(Setup::kIoMainThread, Setup::kSeparateIoThread),
                         [](const testing::TestParamInfo<Setup>& info) {
                           return info.param == Setup::kIoMainThread ? "IoMainThread"
                                                                     : "SeparateIoThread";
                         });

TEST(FileDescriptorWatcherDeathTest, WatchingNeedsAScope) {
  test::SingleThreadTaskEnvironment task_environment;
  EXPECT_DEATH(FileDescriptorWatcher::AssertAllowed(), "needs a FileDescriptorWatcher");
}

}  // namespace
}  // namespace base
