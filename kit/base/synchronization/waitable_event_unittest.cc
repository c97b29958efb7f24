// Copyright Orvo Studio authors.
#include "base/synchronization/waitable_event.h"

#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/synchronization/atomic_flag.h"

namespace base {
namespace {

using ResetPolicy = WaitableEvent::ResetPolicy;
using InitialState = WaitableEvent::InitialState;

TEST(WaitableEventTest, ResetPolicies) {
  struct Case {
    ResetPolicy policy;
    bool signaled_after_first_check;
  } cases[] = {
      {ResetPolicy::MANUAL, true},
      {ResetPolicy::AUTOMATIC, false},  // The check consumed the signal.
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.policy == ResetPolicy::MANUAL ? "manual" : "automatic");
    WaitableEvent event(c.policy, InitialState::NOT_SIGNALED);
    EXPECT_FALSE(event.IsSignaled());
    EXPECT_FALSE(event.TimedWait(TimeDelta()));
    event.Signal();
    EXPECT_TRUE(event.IsSignaled());
    EXPECT_EQ(event.IsSignaled(), c.signaled_after_first_check);
    event.Signal();
    event.Wait();  // Returns at once: signalled.
    EXPECT_EQ(event.TimedWait(TimeDelta()), c.signaled_after_first_check);
    event.Reset();
    EXPECT_FALSE(event.IsSignaled());
  }
  WaitableEvent initially_set(ResetPolicy::AUTOMATIC, InitialState::SIGNALED);
  EXPECT_TRUE(initially_set.TimedWait(TimeDelta()));
  EXPECT_FALSE(initially_set.TimedWait(TimeDelta()));
}

TEST(WaitableEventTest, SignalFromAnotherThreadWakesTheWaiter) {
  WaitableEvent event;
  int value = 0;
  std::thread signaller([&] {
    value = 42;  // Published by Signal(), read after Wait().
    event.Signal();
  });
  event.Wait();
  EXPECT_EQ(value, 42);
  signaller.join();
}

TEST(WaitableEventTest, AutomaticEventWakesOneWaiterPerSignal) {
  WaitableEvent event(ResetPolicy::AUTOMATIC);
  WaitableEvent one_woke(ResetPolicy::AUTOMATIC);
  std::atomic<int> woken{0};
  constexpr int kWaiters = 4;
  std::vector<std::thread> waiters;
  for (int i = 0; i < kWaiters; ++i) {
    waiters.emplace_back([&] {
      event.Wait();
      woken.fetch_add(1);
      one_woke.Signal();
    });
  }
  // A signal is kept until one waiter takes it, so each round wakes exactly
  // one thread, whether it was already waiting or not.
  for (int i = 1; i <= kWaiters; ++i) {
    event.Signal();
    one_woke.Wait();
    EXPECT_EQ(woken.load(), i);
  }
  for (std::thread& t : waiters) t.join();
  EXPECT_FALSE(event.IsSignaled());
}

TEST(WaitableEventTest, WaitManyReturnsLowestSignalledIndexAndConsumesOnlyIt) {
  WaitableEvent a(ResetPolicy::AUTOMATIC), b(ResetPolicy::AUTOMATIC), c(ResetPolicy::AUTOMATIC);
  WaitableEvent* events[] = {&a, &b, &c};
  c.Signal();
  b.Signal();
  EXPECT_EQ(WaitableEvent::WaitMany(events, 3), 1u);
  EXPECT_EQ(WaitableEvent::WaitMany(events, 3), 2u);

  std::thread signaller([&] { c.Signal(); });
  EXPECT_EQ(WaitableEvent::WaitMany(events, 3), 2u);
  signaller.join();
  EXPECT_FALSE(a.IsSignaled());
  EXPECT_FALSE(b.IsSignaled());
  EXPECT_FALSE(c.IsSignaled());
}

TEST(WaitableEventTest, EventCanBeDestroyedOnceItsWaiterReturns) {
  for (int i = 0; i < 50; ++i) {
    auto event = std::make_unique<WaitableEvent>();
    std::thread signaller([raw = event.get()] { raw->Signal(); });
    // Not a time limit: TimeDelta::Max() waits for the signal, and answers
    // whether the signal ended the wait.
    EXPECT_TRUE(event->TimedWait(TimeDelta::Max()));
    event.reset();  // Signal() may still be returning on the other thread.
    signaller.join();
  }
}

TEST(AtomicFlagTest, SetPublishesEarlierWrites) {
  AtomicFlag flag;
  int payload = 0;
  EXPECT_FALSE(flag.IsSet());
  std::thread writer([&] {
    payload = 7;
    flag.Set();
  });
  while (!flag.IsSet()) {
  }
  EXPECT_EQ(payload, 7);
  writer.join();
  flag.UnsafeResetForTesting();
  EXPECT_FALSE(flag.IsSet());
}

}  // namespace
}  // namespace base
