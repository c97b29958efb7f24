// Copyright Orvo Studio authors.
#ifndef BASE_THREADING_THREAD_RESTRICTIONS_H_
#define BASE_THREADING_THREAD_RESTRICTIONS_H_

// Markers for code that blocks (file I/O, waiting on events or joining
// threads) where blocking is normally unwelcome, such as the main thread:
//
//   base::ScopedAllowBlocking allow_blocking;  // Reading a small file once.
//
// They record intent for readers and reviewers; this kit does not enforce
// thread restrictions, so they have no effect at run time. Threading: any.

namespace base {

// Marks a scope whose blocking calls are deliberate.
class ScopedAllowBlocking {
 public:
  ScopedAllowBlocking() = default;
  ScopedAllowBlocking(const ScopedAllowBlocking&) = delete;
  ScopedAllowBlocking& operator=(const ScopedAllowBlocking&) = delete;
  ~ScopedAllowBlocking() = default;
};

class ScopedAllowBlockingForTesting {
 public:
  ScopedAllowBlockingForTesting() = default;
  ScopedAllowBlockingForTesting(const ScopedAllowBlockingForTesting&) = delete;
  ScopedAllowBlockingForTesting& operator=(const ScopedAllowBlockingForTesting&) = delete;
  ~ScopedAllowBlockingForTesting() = default;
};

// Marks a scope that must not block.
class ScopedDisallowBlocking {
 public:
  ScopedDisallowBlocking() = default;
  ScopedDisallowBlocking(const ScopedDisallowBlocking&) = delete;
  ScopedDisallowBlocking& operator=(const ScopedDisallowBlocking&) = delete;
  ~ScopedDisallowBlocking() = default;
};

// Marks a scope that waits on a WaitableEvent or ConditionVariable on
// purpose.
class ScopedAllowBaseSyncPrimitives {
 public:
  ScopedAllowBaseSyncPrimitives() = default;
  ScopedAllowBaseSyncPrimitives(const ScopedAllowBaseSyncPrimitives&) = delete;
  ScopedAllowBaseSyncPrimitives& operator=(const ScopedAllowBaseSyncPrimitives&) = delete;
  ~ScopedAllowBaseSyncPrimitives() = default;
};

class ScopedAllowBaseSyncPrimitivesOutsideBlockingScope {
 public:
  ScopedAllowBaseSyncPrimitivesOutsideBlockingScope() = default;
  ScopedAllowBaseSyncPrimitivesOutsideBlockingScope(
      const ScopedAllowBaseSyncPrimitivesOutsideBlockingScope&) = delete;
  ScopedAllowBaseSyncPrimitivesOutsideBlockingScope& operator=(
      const ScopedAllowBaseSyncPrimitivesOutsideBlockingScope&) = delete;
  ~ScopedAllowBaseSyncPrimitivesOutsideBlockingScope() = default;
};

class ScopedAllowBaseSyncPrimitivesForTesting {
 public:
  ScopedAllowBaseSyncPrimitivesForTesting() = default;
  ScopedAllowBaseSyncPrimitivesForTesting(const ScopedAllowBaseSyncPrimitivesForTesting&) = delete;
  ScopedAllowBaseSyncPrimitivesForTesting& operator=(
      const ScopedAllowBaseSyncPrimitivesForTesting&) = delete;
  ~ScopedAllowBaseSyncPrimitivesForTesting() = default;
};

// Marks code that must not wait on base synchronisation primitives.
class ScopedDisallowBaseSyncPrimitives {
 public:
  ScopedDisallowBaseSyncPrimitives() = default;
  ScopedDisallowBaseSyncPrimitives(const ScopedDisallowBaseSyncPrimitives&) = delete;
  ScopedDisallowBaseSyncPrimitives& operator=(const ScopedDisallowBaseSyncPrimitives&) = delete;
  ~ScopedDisallowBaseSyncPrimitives() = default;
};

}  // namespace base

#endif  // BASE_THREADING_THREAD_RESTRICTIONS_H_
