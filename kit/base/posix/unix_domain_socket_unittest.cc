// Copyright Orvo Studio authors.
#include "base/posix/unix_domain_socket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/files/file_util.h"
#include "base/posix/safe_strerror.h"

namespace base {
namespace {

class UnixDomainSocketTest : public testing::Test {
 protected:
  void SetUp() override {
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds), 0);
    sender_.reset(fds[0]);
    receiver_.reset(fds[1]);
  }
  ScopedFD sender_;
  ScopedFD receiver_;
};

TEST_F(UnixDomainSocketTest, PassesBytesDescriptorsAndTheSendersPid) {
  ScopedFD pipe_read;
  ScopedFD pipe_write;
  ASSERT_TRUE(CreatePipe(&pipe_read, &pipe_write));
  ASSERT_TRUE(UnixDomainSocket::EnableReceiveProcessId(receiver_.get()));

  ASSERT_TRUE(UnixDomainSocket::SendMsg(sender_.get(), "hello", 5, {pipe_write.get()}));
  pipe_write.reset();  // The receiver's copy keeps the pipe open.

  char buffer[16];
  std::vector<ScopedFD> fds;
  ProcessId pid = 0;
  ASSERT_EQ(UnixDomainSocket::RecvMsgWithPid(receiver_.get(), buffer, sizeof(buffer), &fds, &pid), 5);
  EXPECT_EQ(std::string(buffer, 5), "hello");
  EXPECT_EQ(pid, getpid());
  ASSERT_EQ(fds.size(), 1u);
  EXPECT_TRUE(fcntl(fds[0].get(), F_GETFD) & FD_CLOEXEC);

  ASSERT_TRUE(WriteFileDescriptor(fds[0].get(), "through"));
  fds.clear();
  char piped[8] = {};
  ASSERT_TRUE(ReadFromFD(pipe_read.get(), piped, 7));
  EXPECT_EQ(std::string(piped, 7), "through");
}

TEST_F(UnixDomainSocketTest, ATruncatedMessageIsAnErrorAndLeaksNoDescriptor) {
  ScopedFD pipe_read;
  ScopedFD pipe_write;
  ASSERT_TRUE(CreatePipe(&pipe_read, &pipe_write));
  ASSERT_TRUE(UnixDomainSocket::SendMsg(sender_.get(), "0123456789", 10, {pipe_write.get()}));
  pipe_write.reset();

  char small[4];
  std::vector<ScopedFD> fds;
  EXPECT_EQ(UnixDomainSocket::RecvMsg(receiver_.get(), small, sizeof(small), &fds), -1);
  EXPECT_EQ(errno, EMSGSIZE) << safe_strerror(errno);
  EXPECT_TRUE(fds.empty());
  // Every write end is closed, so the pipe reads as ended.
  char byte;
  EXPECT_EQ(read(pipe_read.get(), &byte, 1), 0);
}

TEST_F(UnixDomainSocketTest, SendRefusesEmptyMessagesAndTooManyDescriptors) {
  EXPECT_FALSE(UnixDomainSocket::SendMsg(sender_.get(), "", 0, {}));
  const std::vector<int> too_many(UnixDomainSocket::kMaxFileDescriptors + 1, STDIN_FILENO);
  EXPECT_FALSE(UnixDomainSocket::SendMsg(sender_.get(), "x", 1, too_many));
  receiver_.reset();
  EXPECT_FALSE(UnixDomainSocket::SendMsg(sender_.get(), "x", 1, {})) << "peer gone, no SIGPIPE";
}

TEST(SafeStrerrorTest, KnownAndUnknownErrors) {
  EXPECT_EQ(safe_strerror(ENOENT), "No such file or directory");
  EXPECT_NE(safe_strerror(123456).find("123456"), std::string::npos);
  char tiny[4];
  safe_strerror_r(ENOENT, tiny, sizeof(tiny));
  EXPECT_EQ(std::string(tiny), "No ");
}

}  // namespace
}  // namespace base
