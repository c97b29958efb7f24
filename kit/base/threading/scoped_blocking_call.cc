// Copyright Orvo Studio authors.
#include "base/threading/scoped_blocking_call.h"

#include "base/check.h"
#include "base/check_op.h"
#include "base/task/thread_pool/blocking_observer.h"

namespace base {

namespace {
thread_local ScopedBlockingCall* g_current_scoped_blocking_call = nullptr;
}  // namespace

ScopedBlockingCall::ScopedBlockingCall(const Location& /*from_here*/, BlockingType blocking_type)
    : previous_(g_current_scoped_blocking_call), blocking_type_(blocking_type) {
  g_current_scoped_blocking_call = this;
  internal::BlockingObserver* observer = internal::GetBlockingObserverForCurrentThread();
  if (!observer) return;
  if (!previous_) {
    observer->BlockingStarted(blocking_type);
  } else if (blocking_type == BlockingType::WILL_BLOCK &&
             previous_->blocking_type_ == BlockingType::MAY_BLOCK) {
    observer->BlockingTypeUpgraded();
  }
  // An inner scope is at least as blocking as the outer one.
  if (previous_ && previous_->blocking_type_ == BlockingType::WILL_BLOCK)
    blocking_type_ = BlockingType::WILL_BLOCK;
}

ScopedBlockingCall::~ScopedBlockingCall() {
  CHECK_EQ(g_current_scoped_blocking_call, this) << "ScopedBlockingCall scopes must nest";
  g_current_scoped_blocking_call = previous_;
  if (previous_) return;
  if (internal::BlockingObserver* observer = internal::GetBlockingObserverForCurrentThread())
    observer->BlockingEnded();
}

}  // namespace base
