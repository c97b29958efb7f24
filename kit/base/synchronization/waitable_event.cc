// Copyright Orvo Studio authors.
#include "base/synchronization/waitable_event.h"

#include <algorithm>
#include <list>
#include <utility>
#include <vector>

#include "base/check.h"
#include "base/synchronization/condition_variable.h"
#include "base/synchronization/lock.h"
#include "base/time/time_override.h"

namespace base {

// One thread waiting on one or more events. An event hands its signal to the
// waiter through Fire(); a waiter takes at most one signal, so an automatic
// event that finds the waiter already fired by another event keeps its own.
class WaitableEvent::Waiter {
 public:
  Waiter() : cv_(&lock_) {}

  // True when this call delivered the wake-up.
  bool Fire(const Kernel* by) {
    AutoLock hold(lock_);
    if (fired_by_) return false;
    fired_by_ = by;
    cv_.Signal();
    return true;
  }

  // Waits until fired or `deadline` (real monotonic time) passes; returns
  // the kernel that fired it, or null.
  const Kernel* WaitUntil(TimeTicks deadline) {
    AutoLock hold(lock_);
    while (!fired_by_) {
      if (deadline.is_max()) {
        cv_.Wait();
        continue;
      }
      const TimeDelta left = deadline - RealNow();
      if (!left.is_positive()) break;
      cv_.TimedWait(left);
    }
    return fired_by_;
  }

  // After this, no event can fire the waiter any more: the answer is final.
  const Kernel* Close() {
    AutoLock hold(lock_);
    if (!fired_by_) fired_by_ = kClosed;
    return fired_by_ == kClosed ? nullptr : fired_by_;
  }

 private:
  // Waits use the real clock even under mock time: mock time only moves
  // when a test moves it, and a real wait on it would never end.
  static TimeTicks RealNow() { return subtle::TimeTicksNowIgnoringOverride(); }
  static inline const Kernel* const kClosed = reinterpret_cast<const Kernel*>(1);

  Lock lock_;
  ConditionVariable cv_;
  const Kernel* fired_by_ = nullptr;
};

class WaitableEvent::Kernel : public RefCountedThreadSafe<WaitableEvent::Kernel> {
 public:
  Kernel(ResetPolicy policy, bool signaled) : manual_reset_(policy == ResetPolicy::MANUAL),
                                              signaled_(signaled) {}

  Lock lock_;
  const bool manual_reset_;
  bool signaled_;
  std::list<Waiter*> waiters_;

  // Takes the signal if there is one; lock held.
  bool TryConsume() {
    if (!signaled_) return false;
    if (!manual_reset_) signaled_ = false;
    return true;
  }

 private:
  friend class RefCountedThreadSafe<Kernel>;
  ~Kernel() = default;
};

namespace {

size_t WaitManyUntil(WaitableEvent::Kernel** kernels, size_t count, TimeTicks deadline,
                     bool* signaled);

}  // namespace

WaitableEvent::WaitableEvent(ResetPolicy reset_policy, InitialState initial_state)
    : kernel_(MakeRefCounted<Kernel>(reset_policy, initial_state == InitialState::SIGNALED)) {}

WaitableEvent::~WaitableEvent() = default;

void WaitableEvent::Reset() {
  AutoLock hold(kernel_->lock_);
  kernel_->signaled_ = false;
}

void WaitableEvent::Signal() {
  // Keeps the kernel alive if a woken waiter destroys this event at once.
  scoped_refptr<Kernel> kernel = kernel_;
  AutoLock hold(kernel->lock_);
  if (kernel->manual_reset_) {
    kernel->signaled_ = true;
    for (Waiter* waiter : kernel->waiters_) waiter->Fire(kernel.get());
    return;
  }
  // Automatic: the first waiter that accepts consumes the signal.
  for (Waiter* waiter : kernel->waiters_) {
    if (waiter->Fire(kernel.get())) return;
  }
  kernel->signaled_ = true;
}

bool WaitableEvent::IsSignaled() {
  AutoLock hold(kernel_->lock_);
  return kernel_->TryConsume();
}

void WaitableEvent::Wait() {
  Kernel* kernel = kernel_.get();
  bool signaled = false;
  WaitManyUntil(&kernel, 1, TimeTicks::Max(), &signaled);
  DCHECK(signaled);
}

bool WaitableEvent::TimedWait(TimeDelta wait_delta) {
  Kernel* kernel = kernel_.get();
  const TimeTicks deadline = wait_delta.is_max()
                                 ? TimeTicks::Max()
                                 : subtle::TimeTicksNowIgnoringOverride() +
                                       (wait_delta.is_negative() ? TimeDelta() : wait_delta);
  bool signaled = false;
  WaitManyUntil(&kernel, 1, deadline, &signaled);
  return signaled;
}

// static
size_t WaitableEvent::WaitMany(WaitableEvent** waitables, size_t count) {
  CHECK(count > 0) << "WaitMany() needs at least one event";
  std::vector<Kernel*> kernels(count);
  for (size_t i = 0; i < count; ++i) kernels[i] = waitables[i]->kernel_.get();
  bool signaled = false;
  const size_t index = WaitManyUntil(kernels.data(), count, TimeTicks::Max(), &signaled);
  DCHECK(signaled);
  return index;
}

namespace {

// Locks the kernels in address order (so that two WaitMany calls over the
// same events cannot deadlock), checks them in index order, and otherwise
// queues one waiter on all of them.
size_t WaitManyUntil(WaitableEvent::Kernel** kernels, size_t count, TimeTicks deadline,
                     bool* signaled) {
  std::vector<WaitableEvent::Kernel*> by_address(kernels, kernels + count);
  std::sort(by_address.begin(), by_address.end());
  CHECK(std::adjacent_find(by_address.begin(), by_address.end()) == by_address.end())
      << "WaitMany() on the same event twice";

  for (WaitableEvent::Kernel* kernel : by_address) kernel->lock_.Acquire();
  for (size_t i = 0; i < count; ++i) {
    if (kernels[i]->TryConsume()) {
      for (auto it = by_address.rbegin(); it != by_address.rend(); ++it) (*it)->lock_.Release();
      *signaled = true;
      return i;
    }
  }
  WaitableEvent::Waiter waiter;
  std::vector<std::list<WaitableEvent::Waiter*>::iterator> positions(count);
  for (size_t i = 0; i < count; ++i)
    positions[i] = kernels[i]->waiters_.insert(kernels[i]->waiters_.end(), &waiter);
  for (auto it = by_address.rbegin(); it != by_address.rend(); ++it) (*it)->lock_.Release();

  waiter.WaitUntil(deadline);

  // Dequeue under the kernel locks, then close the waiter so no late Fire()
  // can land; a signal delivered in between is still ours.
  for (WaitableEvent::Kernel* kernel : by_address) kernel->lock_.Acquire();
  for (size_t i = 0; i < count; ++i) kernels[i]->waiters_.erase(positions[i]);
  const WaitableEvent::Kernel* fired_by = waiter.Close();
  for (auto it = by_address.rbegin(); it != by_address.rend(); ++it) (*it)->lock_.Release();

  for (size_t i = 0; i < count; ++i) {
    if (kernels[i] == fired_by) {
      *signaled = true;
      return i;
    }
  }
  *signaled = false;
  return count;
}

}  // namespace
}  // namespace base
