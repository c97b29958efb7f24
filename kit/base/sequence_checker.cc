// Copyright Orvo Studio authors.
#include "base/sequence_checker.h"

namespace base {

SequenceCheckerImpl::SequenceCheckerImpl() : sequence_token_(SequenceToken::GetForCurrentThread()) {}

SequenceCheckerImpl::~SequenceCheckerImpl() = default;

bool SequenceCheckerImpl::CalledOnValidSequence() const {
  // The lock lets a detached checker be bound by whichever sequence checks
  // first, even when two race.
  AutoLock hold(lock_);
  const SequenceToken current = SequenceToken::GetForCurrentThread();
  if (!sequence_token_.IsValid()) sequence_token_ = current;
  return sequence_token_ == current;
}

void SequenceCheckerImpl::DetachFromSequence() {
  AutoLock hold(lock_);
  sequence_token_ = SequenceToken();
}

}  // namespace base
