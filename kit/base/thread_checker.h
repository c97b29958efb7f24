// Copyright Orvo Studio authors.
#ifndef BASE_THREAD_CHECKER_H_
#define BASE_THREAD_CHECKER_H_

// Like SequenceChecker, for objects tied to one thread (not just one
// sequence, which in the thread pool may move between threads):
//
//   THREAD_CHECKER(thread_checker_);
//   DCHECK_CALLED_ON_VALID_THREAD(thread_checker_);
//   DETACH_FROM_THREAD(thread_checker_);
//
// Threading: the checker itself may be checked from any thread.

#include "base/check.h"
#include "base/synchronization/lock.h"
#include "base/threading/platform_thread.h"

namespace base {

class ThreadCheckerImpl {
 public:
  ThreadCheckerImpl();
  ThreadCheckerImpl(const ThreadCheckerImpl&) = delete;
  ThreadCheckerImpl& operator=(const ThreadCheckerImpl&) = delete;
  ~ThreadCheckerImpl();

  // True on the bound thread; binds when detached.
  bool CalledOnValidThread() const;
  void DetachFromThread();

 private:
  mutable Lock lock_;
  mutable PlatformThreadRef thread_id_;
};

class ThreadCheckerDoNothing {
 public:
  bool CalledOnValidThread() const { return true; }
  void DetachFromThread() {}
};

#if DCHECK_IS_ON()
using ThreadChecker = ThreadCheckerImpl;
#else
using ThreadChecker = ThreadCheckerDoNothing;
#endif

class ScopedValidateThreadChecker {
 public:
  explicit ScopedValidateThreadChecker(const ThreadChecker& checker) {
    DCHECK(checker.CalledOnValidThread());
  }
  ScopedValidateThreadChecker(const ThreadChecker& checker, const char* message) {
    DCHECK(checker.CalledOnValidThread()) << message;
  }
  ScopedValidateThreadChecker(const ScopedValidateThreadChecker&) = delete;
  ScopedValidateThreadChecker& operator=(const ScopedValidateThreadChecker&) = delete;
};

}  // namespace base

#define THREAD_CHECKER_INTERNAL_CONCAT2(a, b) a##b
#define THREAD_CHECKER_INTERNAL_CONCAT(a, b) THREAD_CHECKER_INTERNAL_CONCAT2(a, b)

#if DCHECK_IS_ON()
#define THREAD_CHECKER(name) ::base::ThreadChecker name
#define DCHECK_CALLED_ON_VALID_THREAD(name, ...)                                        \
  ::base::ScopedValidateThreadChecker THREAD_CHECKER_INTERNAL_CONCAT(               \
      scoped_validate_thread_checker_, __LINE__)(name, ##__VA_ARGS__)
#define DETACH_FROM_THREAD(name) (name).DetachFromThread()
#else
#define THREAD_CHECKER(name) static_assert(true, "")
#define DCHECK_CALLED_ON_VALID_THREAD(name, ...) static_cast<void>(0)
#define DETACH_FROM_THREAD(name) static_cast<void>(0)
#endif

#endif  // BASE_THREAD_CHECKER_H_
