// Copyright Orvo Studio authors.
#ifndef BASE_SYNCHRONIZATION_ATOMIC_FLAG_H_
#define BASE_SYNCHRONIZATION_ATOMIC_FLAG_H_

// A flag that goes from unset to set once. Set() on one thread happens-before
// any IsSet() on another that returns true, so data written before Set() is
// visible to a reader that saw it set.
// Threading: Set() from one sequence; IsSet() from any thread.

#include <atomic>

namespace base {

class AtomicFlag {
 public:
  AtomicFlag() = default;
  AtomicFlag(const AtomicFlag&) = delete;
  AtomicFlag& operator=(const AtomicFlag&) = delete;

  void Set() { flag_.store(1, std::memory_order_release); }
  bool IsSet() const { return flag_.load(std::memory_order_acquire) != 0; }
  // Only for tests that reuse a flag with no concurrent user.
  void UnsafeResetForTesting() { flag_.store(0, std::memory_order_release); }

 private:
  std::atomic<unsigned char> flag_{0};
};

}  // namespace base

#endif  // BASE_SYNCHRONIZATION_ATOMIC_FLAG_H_
