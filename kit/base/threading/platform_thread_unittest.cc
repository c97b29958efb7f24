// Copyright Orvo Studio authors.
#include "base/threading/platform_thread.h"

#include <unistd.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "base/synchronization/waitable_event.h"

namespace base {
namespace {

std::string OsNameOf(PlatformThreadId tid) {
  std::ifstream comm("/proc/self/task/" + std::to_string(tid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

// Names itself, reports what it sees, then waits to be released so that its
// /proc entry is still there when the test reads it.
class NamingDelegate : public PlatformThread::Delegate {
 public:
  explicit NamingDelegate(std::string name) : name_(std::move(name)) {}
  void ThreadMain() override {
    PlatformThread::SetName(name_);
    tid_ = PlatformThread::CurrentId();
    full_name_ = PlatformThread::GetName();
    type_ = PlatformThread::GetCurrentThreadType();
    named_.Signal();
    release_.Wait();
  }

  std::string name_;
  PlatformThreadId tid_ = kInvalidThreadId;
  std::string full_name_;
  ThreadType type_ = ThreadType::kDefault;
  WaitableEvent named_;
  WaitableEvent release_;
};

TEST(PlatformThreadTest, OsNameIsCutTo15BytesAndFullNameIsKept) {
  struct Case {
    std::string name;
    std::string os_name;
  } cases[] = {
      {"short", "short"},
      {"exactly15bytes!", "exactly15bytes!"},
      {"io_thread", "io_thread"},
      {"streamcoreForegroundWorker12", "streamcoreForeg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NamingDelegate delegate(c.name);
    PlatformThreadHandle handle;
    ASSERT_TRUE(PlatformThread::CreateWithType(0, &delegate, &handle, ThreadType::kBackground));
    delegate.named_.Wait();
    EXPECT_EQ(OsNameOf(delegate.tid_), c.os_name);
    EXPECT_EQ(delegate.full_name_, c.name);
    EXPECT_EQ(delegate.type_, ThreadType::kBackground);
    EXPECT_NE(delegate.tid_, PlatformThread::CurrentId());
    delegate.release_.Signal();
    PlatformThread::Join(handle);
  }
}

TEST(PlatformThreadTest, MainThreadKeepsTheProcessName) {
  if (PlatformThread::CurrentId() != getpid()) GTEST_SKIP() << "not on the main thread";
  const std::string before = OsNameOf(PlatformThread::CurrentId());
  const std::string old_name = PlatformThread::GetName();
  PlatformThread::SetName("Main");
  EXPECT_STREQ(PlatformThread::GetName(), "Main");
  EXPECT_EQ(OsNameOf(PlatformThread::CurrentId()), before);
  PlatformThread::SetName(old_name);
}

TEST(PlatformThreadTest, ThreadRefsCompareByThread) {
  PlatformThreadRef main_ref = PlatformThread::CurrentRef();
  PlatformThreadRef other_ref;
  EXPECT_TRUE(other_ref.is_null());
  class RefDelegate : public PlatformThread::Delegate {
   public:
    void ThreadMain() override { ref = PlatformThread::CurrentRef(); }
    PlatformThreadRef ref;
  } delegate;
  PlatformThreadHandle handle;
  ASSERT_TRUE(PlatformThread::Create(0, &delegate, &handle));
  PlatformThread::Join(handle);
  EXPECT_EQ(main_ref, PlatformThread::CurrentRef());
  EXPECT_FALSE(delegate.ref == main_ref);
  EXPECT_FALSE(delegate.ref.is_null());
}

}  // namespace
}  // namespace base
