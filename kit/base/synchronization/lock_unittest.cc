// Copyright Orvo Studio authors.
#include "base/synchronization/lock.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/synchronization/condition_variable.h"

namespace base {
namespace {

TEST(LockTest, AutoLockSerialisesIncrementsFromManyThreads) {
  Lock lock;
  int counter = 0;  // Deliberately not atomic: only the lock protects it.
  constexpr int kThreads = 8;
  constexpr int kIncrements = 10000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kIncrements; ++i) {
        AutoLock hold(lock);
        ++counter;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(counter, kThreads * kIncrements);
}

TEST(LockTest, TryFailsWhileAnotherThreadHoldsIt) {
  Lock lock;
  lock.Acquire();
  bool taken_elsewhere = true;
  std::thread([&] { taken_elsewhere = lock.Try(); }).join();
  EXPECT_FALSE(taken_elsewhere);
  {
    AutoUnlock release(lock);
    std::thread([&] {
      taken_elsewhere = lock.Try();
      if (taken_elsewhere) lock.Release();
    }).join();
  }
  EXPECT_TRUE(taken_elsewhere);
  lock.AssertAcquired();
  lock.Release();
  lock.AssertNotHeld();
}

#if DCHECK_IS_ON()
TEST(LockDeathTest, AssertAcquiredStopsWhenNotHeld) {
  Lock lock;
  EXPECT_DEATH(lock.AssertAcquired(), "does not hold this lock");
}
#endif

TEST(ConditionVariableTest, HandsItemsFromProducerToConsumer) {
  Lock lock;
  ConditionVariable cv(&lock);
  std::vector<int> queue;
  bool done = false;
  std::vector<int> received;
  std::thread consumer([&] {
    AutoLock hold(lock);
    for (;;) {
      while (queue.empty() && !done) cv.Wait();
      if (queue.empty() && done) return;
      received.insert(received.end(), queue.begin(), queue.end());
      queue.clear();
    }
  });
  for (int i = 0; i < 100; ++i) {
    AutoLock hold(lock);
    queue.push_back(i);
    cv.Signal();
  }
  {
    AutoLock hold(lock);
    done = true;
    cv.Broadcast();
  }
  consumer.join();
  ASSERT_EQ(received.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(received[i], i);
}

TEST(ConditionVariableTest, TimedWaitReturnsWithTheLockHeld) {
  Lock lock;
  ConditionVariable cv(&lock);
  AutoLock hold(lock);
  for (TimeDelta delay : {TimeDelta(), Microseconds(-5)}) {
    cv.TimedWait(delay);
    bool taken_elsewhere = true;
    std::thread([&] {
      taken_elsewhere = lock.Try();
      if (taken_elsewhere)
        lock.Release();
    }).join();
    EXPECT_FALSE(taken_elsewhere) << delay.InMicroseconds() << " us";
  }
}

}  // namespace
}  // namespace base
