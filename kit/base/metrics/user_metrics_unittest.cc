// Copyright Orvo Studio authors.
#include "base/metrics/user_metrics.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/bind.h"

namespace base {
namespace {

TEST(UserMetricsTest, CallbacksSeeEveryActionUntilRemoved) {
  std::vector<std::string> seen;
  const ActionCallback callback = BindRepeating(
      [](std::vector<std::string>* seen, const std::string& action, TimeTicks time) {
        EXPECT_FALSE(time.is_null());
        seen->push_back(action);
      },
      &seen);
  AddActionCallback(callback);
  RecordAction(UserMetricsAction("Test.Start"));
  RecordComputedAction("Test.Computed");
  RemoveActionCallback(callback);
  RecordAction(UserMetricsAction("Test.AfterRemoval"));
  EXPECT_EQ(seen, (std::vector<std::string>{"Test.Start", "Test.Computed"}));
}

}  // namespace
}  // namespace base
