// Copyright Orvo Studio authors.
#ifndef BASE_METRICS_USER_METRICS_ACTION_H_
#define BASE_METRICS_USER_METRICS_ACTION_H_

// The name of a user action, written out at the call site so the set of
// actions can be found by searching the code:
//   base::RecordAction(base::UserMetricsAction("Orvo.StartStreaming"));

namespace base {

struct UserMetricsAction {
  const char* str_;
  explicit constexpr UserMetricsAction(const char* str) noexcept : str_(str) {}
};

}  // namespace base

#endif  // BASE_METRICS_USER_METRICS_ACTION_H_
