// Copyright Orvo Studio authors.
#ifndef BASE_THREADING_SCOPED_BLOCKING_CALL_H_
#define BASE_THREADING_SCOPED_BLOCKING_CALL_H_

#include "base/location.h"

namespace base {

enum class BlockingType {
  // The scope might block (reading a file that is usually cached).
  MAY_BLOCK,
  // The scope will block (waiting for a process, a network round trip).
  WILL_BLOCK,
};

// Marks a scope that may block its thread, so that the thread pool can give
// the worker's place to another worker while it waits; queued work then does
// not stall behind blocked workers.
//
//   {
//     base::ScopedBlockingCall blocking(FROM_HERE, base::BlockingType::MAY_BLOCK);
//     bytes = read(fd, buffer, size);
//   }
//
// Only the outermost of nested scopes counts; an inner WILL_BLOCK upgrades an
// outer MAY_BLOCK. Outside pool workers (and on single-thread pool runners,
// whose work cannot move to another thread) a scope does nothing.
//
// Threading: lives on the stack of one thread. Not copyable or movable.
class [[nodiscard]] ScopedBlockingCall {
 public:
  ScopedBlockingCall(const Location& from_here, BlockingType blocking_type);
  ScopedBlockingCall(const ScopedBlockingCall&) = delete;
  ScopedBlockingCall& operator=(const ScopedBlockingCall&) = delete;
  ~ScopedBlockingCall();

 private:
  ScopedBlockingCall* const previous_;
  BlockingType blocking_type_;
};

}  // namespace base

#endif  // BASE_THREADING_SCOPED_BLOCKING_CALL_H_
