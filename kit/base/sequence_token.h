// Copyright Orvo Studio authors.
#ifndef BASE_SEQUENCE_TOKEN_H_
#define BASE_SEQUENCE_TOKEN_H_

// Identities of sequences and of tasks.
//
// SequenceToken::GetForCurrentThread() is the token of the sequence whose
// task the thread is running: the one a scheduler set with
// internal::ScopedSetSequenceTokenForCurrentThread (a thread pool sequence),
// or else a token of the thread itself, the same for the thread's whole life
// (a thread with its own task queue is its own sequence).
//
// TaskToken::GetForCurrentThread() is valid only while a scheduler runs a
// task through ScopedSetSequenceTokenForCurrentThread; each such scope gets a
// new one.
//
// Threading: tokens are values; any thread may copy and compare them.

#include <cstdint>

namespace base {

class SequenceToken {
 public:
  // An invalid token, equal to no valid one.
  constexpr SequenceToken() = default;

  bool operator==(const SequenceToken& other) const { return token_ == other.token_; }
  bool IsValid() const { return token_ != kInvalid; }
  int64_t ToInternalValue() const { return token_; }

  // A token no other sequence has.
  static SequenceToken Create();
  static SequenceToken GetForCurrentThread();

 private:
  static constexpr int64_t kInvalid = -1;
  explicit SequenceToken(int64_t token) : token_(token) {}

  int64_t token_ = kInvalid;
};

class TaskToken {
 public:
  constexpr TaskToken() = default;

  bool operator==(const TaskToken& other) const { return token_ == other.token_; }
  bool IsValid() const { return token_ != kInvalid; }

  static TaskToken Create();
  static TaskToken GetForCurrentThread();

 private:
  static constexpr int64_t kInvalid = -1;
  explicit TaskToken(int64_t token) : token_(token) {}

  int64_t token_ = kInvalid;
};

namespace internal {

// Makes `sequence_token` (and a fresh TaskToken) current on this thread for
// the scope's lifetime, for a scheduler running one task of that sequence.
// Scopes nest; the previous tokens come back on destruction.
class ScopedSetSequenceTokenForCurrentThread {
 public:
  explicit ScopedSetSequenceTokenForCurrentThread(const SequenceToken& sequence_token);
  ScopedSetSequenceTokenForCurrentThread(const ScopedSetSequenceTokenForCurrentThread&) = delete;
  ScopedSetSequenceTokenForCurrentThread& operator=(
      const ScopedSetSequenceTokenForCurrentThread&) = delete;
  ~ScopedSetSequenceTokenForCurrentThread();

 private:
  const SequenceToken previous_sequence_token_;
  const TaskToken previous_task_token_;
};

}  // namespace internal
}  // namespace base

#endif  // BASE_SEQUENCE_TOKEN_H_
