// Copyright Orvo Studio authors.
#include "streamcore/native_screen.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/synchronization/waitable_event.h"

namespace streamcore {
namespace {

TEST(NativeScreenTest, ManyCallsFromManyThreadsMakeOneScreen) {
  // All threads wait at one gate so that their first calls race.
  base::WaitableEvent gate;
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&gate] {
      gate.Wait();
      for (int call = 0; call < 100; ++call)
        EnsureNativeScreenInstance();
    });
  }
  gate.Signal();
  for (std::thread& thread : threads)
    thread.join();
  EnsureNativeScreenInstance();

  EXPECT_EQ(NativeScreenInstancesCreatedForTesting(), 1);
}

}  // namespace
}  // namespace streamcore
