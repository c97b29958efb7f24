// Copyright Orvo Studio authors.
#ifndef BASE_SEQUENCE_CHECKER_H_
#define BASE_SEQUENCE_CHECKER_H_

// Checks that an object's methods run on one sequence, in builds with
// DCHECKs (the macros compile to nothing otherwise):
//
//   class Encoder {
//    public:
//     void Push(Frame f) { DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_); ... }
//    private:
//     SEQUENCE_CHECKER(sequence_checker_);
//   };
//
// The checker binds to the sequence that constructs it (or, after
// DETACH_FROM_SEQUENCE, to the next one that checks) and a check from any
// other sequence stops the process with "Check failed:
// sequence_checker_.CalledOnValidSequence()" and the optional message.
// Threading: the checker itself may be checked from any thread.

#include "base/check.h"
#include "base/sequence_token.h"
#include "base/synchronization/lock.h"

namespace base {

// The real checker; SequenceChecker is this in DCHECK builds.
class SequenceCheckerImpl {
 public:
  SequenceCheckerImpl();
  SequenceCheckerImpl(const SequenceCheckerImpl&) = delete;
  SequenceCheckerImpl& operator=(const SequenceCheckerImpl&) = delete;
  ~SequenceCheckerImpl();

  // True on the bound sequence; binds when detached.
  bool CalledOnValidSequence() const;
  // Forgets the sequence; the next check binds again.
  void DetachFromSequence();

 private:
  mutable Lock lock_;
  mutable SequenceToken sequence_token_;
};

// The do-nothing form for builds without DCHECKs.
class SequenceCheckerDoNothing {
 public:
  bool CalledOnValidSequence() const { return true; }
  void DetachFromSequence() {}
};

#if DCHECK_IS_ON()
using SequenceChecker = SequenceCheckerImpl;
#else
using SequenceChecker = SequenceCheckerDoNothing;
#endif

// Runs the check in its constructor, so that the macro works as a statement
// and takes an optional message.
class ScopedValidateSequenceChecker {
 public:
  explicit ScopedValidateSequenceChecker(const SequenceChecker& checker) {
    DCHECK(checker.CalledOnValidSequence());
  }
  ScopedValidateSequenceChecker(const SequenceChecker& checker, const char* message) {
    DCHECK(checker.CalledOnValidSequence()) << message;
  }
  ScopedValidateSequenceChecker(const ScopedValidateSequenceChecker&) = delete;
  ScopedValidateSequenceChecker& operator=(const ScopedValidateSequenceChecker&) = delete;
};

}  // namespace base

#define SEQUENCE_CHECKER_INTERNAL_CONCAT2(a, b) a##b
#define SEQUENCE_CHECKER_INTERNAL_CONCAT(a, b) SEQUENCE_CHECKER_INTERNAL_CONCAT2(a, b)

#if DCHECK_IS_ON()
#define SEQUENCE_CHECKER(name) ::base::SequenceChecker name
#define DCHECK_CALLED_ON_VALID_SEQUENCE(name, ...)                                        \
  ::base::ScopedValidateSequenceChecker SEQUENCE_CHECKER_INTERNAL_CONCAT(              \
      scoped_validate_sequence_checker_, __LINE__)(name, ##__VA_ARGS__)
#define DETACH_FROM_SEQUENCE(name) (name).DetachFromSequence()
#else
#define SEQUENCE_CHECKER(name) static_assert(true, "")
#define DCHECK_CALLED_ON_VALID_SEQUENCE(name, ...) static_cast<void>(0)
#define DETACH_FROM_SEQUENCE(name) static_cast<void>(0)
#endif

#endif  // BASE_SEQUENCE_CHECKER_H_
