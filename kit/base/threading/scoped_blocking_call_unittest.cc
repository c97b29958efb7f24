// Copyright Orvo Studio authors.
#include "base/threading/scoped_blocking_call.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/task/thread_pool/blocking_observer.h"

namespace base {
namespace {

// Writes down what the scopes tell it.
class RecordingObserver : public internal::BlockingObserver {
 public:
  void BlockingStarted(BlockingType type) override {
    events.push_back(type == BlockingType::MAY_BLOCK ? "start may" : "start will");
  }
  void BlockingTypeUpgraded() override { events.push_back("upgrade"); }
  void BlockingEnded() override { events.push_back("end"); }
  std::vector<std::string> events;
};

class ScopedBlockingCallTest : public testing::Test {
 protected:
  void SetUp() override { internal::SetBlockingObserverForCurrentThread(&observer_); }
  void TearDown() override { internal::SetBlockingObserverForCurrentThread(nullptr); }
  RecordingObserver observer_;
};

TEST_F(ScopedBlockingCallTest, OnlyTheOutermostScopeStartsAndEndsBlocking) {
  struct Case {
    std::vector<BlockingType> nesting;  // Outermost first.
    std::vector<std::string> expected;
  };
  constexpr BlockingType kMay = BlockingType::MAY_BLOCK;
  constexpr BlockingType kWill = BlockingType::WILL_BLOCK;
  const Case cases[] = {
      {{kMay}, {"start may", "end"}},
      {{kWill}, {"start will", "end"}},
      {{kMay, kMay}, {"start may", "end"}},
      {{kMay, kWill}, {"start may", "upgrade", "end"}},
      {{kWill, kMay}, {"start will", "end"}},
      // Once upgraded, a further WILL_BLOCK changes nothing.
      {{kMay, kWill, kWill}, {"start may", "upgrade", "end"}},
  };
  for (const Case& c : cases) {
    observer_.events.clear();
    // Nest the scopes by recursion so each lives on the stack like real code.
    auto nest = [&](auto& self, size_t depth) -> void {
      if (depth == c.nesting.size()) return;
      ScopedBlockingCall scope(FROM_HERE, c.nesting[depth]);
      self(self, depth + 1);
    };
    nest(nest, 0);
    EXPECT_EQ(observer_.events, c.expected) << "case with " << c.nesting.size() << " scopes";
  }
}

TEST(ScopedBlockingCallWithoutObserverTest, DoesNothingOutsidePoolWorkers) {
  ASSERT_EQ(internal::GetBlockingObserverForCurrentThread(), nullptr);
  ScopedBlockingCall outer(FROM_HERE, BlockingType::MAY_BLOCK);
  ScopedBlockingCall inner(FROM_HERE, BlockingType::WILL_BLOCK);
}

}  // namespace
}  // namespace base
