// Copyright Orvo Studio authors.
#include "base/sequence_token.h"

#include <atomic>

#include "base/check.h"

namespace base {

namespace {

std::atomic<int64_t> g_next_sequence_token{0};
std::atomic<int64_t> g_next_task_token{0};

thread_local SequenceToken g_thread_sequence_token;   // Lazily made per thread.
thread_local SequenceToken g_scoped_sequence_token;   // Set by a scheduler.
thread_local TaskToken g_task_token;

}  // namespace

// static
SequenceToken SequenceToken::Create() {
  return SequenceToken(g_next_sequence_token.fetch_add(1, std::memory_order_relaxed));
}

// static
SequenceToken SequenceToken::GetForCurrentThread() {
  if (g_scoped_sequence_token.IsValid()) return g_scoped_sequence_token;
  if (!g_thread_sequence_token.IsValid()) g_thread_sequence_token = Create();
  return g_thread_sequence_token;
}

// static
TaskToken TaskToken::Create() {
  return TaskToken(g_next_task_token.fetch_add(1, std::memory_order_relaxed));
}

// static
TaskToken TaskToken::GetForCurrentThread() {
  return g_task_token;
}

namespace internal {

ScopedSetSequenceTokenForCurrentThread::ScopedSetSequenceTokenForCurrentThread(
    const SequenceToken& sequence_token)
    : previous_sequence_token_(g_scoped_sequence_token), previous_task_token_(g_task_token) {
  CHECK(sequence_token.IsValid());
  g_scoped_sequence_token = sequence_token;
  g_task_token = TaskToken::Create();
}

ScopedSetSequenceTokenForCurrentThread::~ScopedSetSequenceTokenForCurrentThread() {
  g_scoped_sequence_token = previous_sequence_token_;
  g_task_token = previous_task_token_;
}

}  // namespace internal
}  // namespace base
