// Copyright Orvo Studio authors.
#include "base/thread_checker.h"

namespace base {

ThreadCheckerImpl::ThreadCheckerImpl() : thread_id_(PlatformThread::CurrentRef()) {}

ThreadCheckerImpl::~ThreadCheckerImpl() = default;

bool ThreadCheckerImpl::CalledOnValidThread() const {
  AutoLock hold(lock_);
  const PlatformThreadRef current = PlatformThread::CurrentRef();
  if (thread_id_.is_null()) thread_id_ = current;
  return thread_id_ == current;
}

void ThreadCheckerImpl::DetachFromThread() {
  AutoLock hold(lock_);
  thread_id_ = PlatformThreadRef();
}

}  // namespace base
