// Copyright Orvo Studio authors.
#include "streamcore/restore_context_impl.h"

#include <utility>

namespace streamcore {

RestoreContextImpl::RestoreContextImpl(std::unique_ptr<CrashMonitor> crash_monitor,
                                       CompletionCallback on_complete)
    : crash_monitor_(std::move(crash_monitor)), on_complete_(std::move(on_complete)) {}

RestoreContextImpl::~RestoreContextImpl() {
  {
    base::AutoLock lock(lock_);
    std::vector<Error> errors = std::move(errors_);
    if (on_complete_)
      std::move(on_complete_).Run(std::move(errors));
  }
  crash_monitor_.reset();
}

void RestoreContextImpl::LogError(Error error) {
  base::AutoLock lock(lock_);
  errors_.push_back(std::move(error));
}

bool RestoreContextImpl::InCrashRecovery() const {
  return crash_monitor_->InCrashRecovery();
}

bool RestoreContextImpl::CompareAndCommitCheckpoint(base::UnguessableToken token) {
  return crash_monitor_->CompareAndCommitCheckpoint(token);
}

bool RestoreContextImpl::NeedsFreshSession() const {
  return crash_monitor_->IsFreshSessionRequired();
}

}  // namespace streamcore
