// Copyright Orvo Studio authors.
#include "streamcore/webaudio/wtf/recursive_mutex.h"

#include <thread>

#include <gtest/gtest.h>

namespace WTF {
namespace {

bool TryFromAnotherThread(RecursiveMutex& mutex) {
  bool got = false;
  std::thread t([&] {
    got = mutex.TryLock();
    if (got) {
      mutex.unlock();
    }
  });
  t.join();
  return got;
}

TEST(RecursiveMutexTest, ReleasedOnlyAtTheLastUnlock) {
  RecursiveMutex mutex;
  mutex.lock();
  mutex.lock();
  EXPECT_TRUE(mutex.TryLock());
  EXPECT_FALSE(TryFromAnotherThread(mutex));
  mutex.unlock();
  mutex.unlock();
  EXPECT_FALSE(TryFromAnotherThread(mutex));
  mutex.unlock();
  EXPECT_TRUE(TryFromAnotherThread(mutex));
  EXPECT_DEATH(mutex.unlock(), "lock_depth_ > 0u");
}

}  // namespace
}  // namespace WTF
