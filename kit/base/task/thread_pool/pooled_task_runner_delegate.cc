// Copyright Orvo Studio authors.
#include "base/task/thread_pool/pooled_task_runner_delegate.h"

#include <atomic>

namespace base::internal {

namespace {
std::atomic<const PooledTaskRunnerDelegate*> g_current_delegate{nullptr};
}  // namespace

PooledTaskRunnerDelegate::PooledTaskRunnerDelegate() {
  g_current_delegate.store(this, std::memory_order_release);
}

PooledTaskRunnerDelegate::~PooledTaskRunnerDelegate() { UnregisterDelegate(); }

void PooledTaskRunnerDelegate::UnregisterDelegate() {
  // A newer pool may already have taken over; leave it registered.
  const PooledTaskRunnerDelegate* expected = this;
  g_current_delegate.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

// static
bool PooledTaskRunnerDelegate::MatchesCurrentDelegate(const PooledTaskRunnerDelegate* delegate) {
  return delegate && g_current_delegate.load(std::memory_order_acquire) == delegate;
}

}  // namespace base::internal
