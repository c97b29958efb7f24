// Copyright Orvo Studio authors.
#include "base/task/task_traits.h"

#include <gtest/gtest.h>

namespace base {
namespace {

// Built at compile time, as posting code does.
constexpr TaskTraits kDefault;
constexpr TaskTraits kMixed = {MayBlock(), TaskPriority::BEST_EFFORT,
                               TaskShutdownBehavior::BLOCK_SHUTDOWN};
static_assert(kMixed.may_block() && kMixed.priority() == TaskPriority::BEST_EFFORT &&
              kMixed.shutdown_behavior() == TaskShutdownBehavior::BLOCK_SHUTDOWN);
static_assert(TaskPriority::BEST_EFFORT < TaskPriority::USER_VISIBLE &&
              TaskPriority::USER_VISIBLE < TaskPriority::USER_BLOCKING);
// A value that is no trait does not make a trait list (a repeated kind stops
// the compilation with a message).
static_assert(!std::is_constructible_v<TaskTraits, int>);
static_assert(!std::is_constructible_v<TaskTraits, MayBlock, bool>);

TEST(TaskTraitsTest, UnnamedKindsKeepTheirDefaults) {
  EXPECT_EQ(kDefault.priority(), TaskPriority::USER_BLOCKING);
  EXPECT_EQ(kDefault.shutdown_behavior(), TaskShutdownBehavior::SKIP_ON_SHUTDOWN);
  EXPECT_EQ(kDefault.thread_policy(), ThreadPolicy::PREFER_BACKGROUND);
  EXPECT_FALSE(kDefault.may_block());
  EXPECT_FALSE(kDefault.with_base_sync_primitives());
  EXPECT_FALSE(kDefault.priority_set_explicitly());
  EXPECT_FALSE(kDefault.shutdown_behavior_set_explicitly());
}

TEST(TaskTraitsTest, TraitsInAnyOrderGiveTheSameResult) {
  const TaskTraits a = {TaskPriority::USER_VISIBLE, WithBaseSyncPrimitives(),
                        ThreadPolicy::MUST_USE_FOREGROUND, MayBlock()};
  const TaskTraits b = {MayBlock(), ThreadPolicy::MUST_USE_FOREGROUND, WithBaseSyncPrimitives(),
                        TaskPriority::USER_VISIBLE};
  EXPECT_EQ(a, b);
  EXPECT_TRUE(a.may_block());
  EXPECT_TRUE(a.with_base_sync_primitives());
  EXPECT_EQ(a.thread_policy(), ThreadPolicy::MUST_USE_FOREGROUND);
  EXPECT_EQ(a.priority(), TaskPriority::USER_VISIBLE);
  EXPECT_TRUE(a.priority_set_explicitly());
}

TEST(TaskTraitsTest, InheritPriorityKeepsAnExplicitPriority) {
  struct Case {
    TaskTraits traits;
    TaskPriority expected;
  };
  const Case cases[] = {
      {{}, TaskPriority::BEST_EFFORT},
      {{MayBlock()}, TaskPriority::BEST_EFFORT},
      {{TaskPriority::USER_VISIBLE}, TaskPriority::USER_VISIBLE},
  };
  for (Case c : cases) {
    c.traits.InheritPriority(TaskPriority::BEST_EFFORT);
    EXPECT_EQ(c.traits.priority(), c.expected);
  }
}

}  // namespace
}  // namespace base
