// Copyright Orvo Studio authors.
#ifndef BASE_TASK_THREAD_POOL_SEQUENCE_H_
#define BASE_TASK_THREAD_POOL_SEQUENCE_H_

#include <deque>
#include <memory>
#include <mutex>
#include <optional>

#include "base/memory/ref_counted.h"
#include "base/sequence_token.h"
#include "base/task/task_traits.h"
#include "base/task/thread_pool/task.h"

namespace base::internal {

// The queue of tasks of one sequence of the pool: tasks run one at a time, in
// the order they were pushed, all under the sequence's SequenceToken.
//
// A parallel sequence instead hands out its tasks one by one to any number of
// workers at once (see TakeParallelTask()); each runs under a token of its
// own, as if it were a sequence of its own. One parallel sequence serves all
// the parallel tasks of a runner, so posting one allocates nothing and, while
// the sequence is already queued, neither touches the thread group nor wakes
// a worker.
//
// Guarantees: a sequence is in at most one place at a time, either waiting in
// one thread group's queue or being run by one worker (a parallel one may be
// queued while workers run tasks taken from it). PushTask() reports the
// moment it becomes ready (it was empty and idle), and DidProcessTask() whether
// it must be queued again; between those the caller that got `true` is its
// only scheduler. That is what makes tasks of a sequence never overlap.
//
// Threading: any thread; the task queue is guarded by an internal lock.
// Ownership: shared by its runner, the thread group queue holding it and the
// worker running it.
class Sequence : public RefCountedThreadSafe<Sequence> {
 public:
  enum class Kind { kSequenced, kParallel };

  explicit Sequence(const TaskTraits& traits, Kind kind = Kind::kSequenced);
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;

  const TaskTraits& traits() const { return traits_; }
  const SequenceToken& token() const { return token_; }
  bool is_parallel() const { return kind_ == Kind::kParallel; }

  // Appends `task`. Returns true when the sequence was idle: the caller must
  // then hand it to a thread group.
  [[nodiscard]] bool PushTask(Task task);

  // Takes the first task out; the sequence stays busy until DidProcessTask().
  // Called only by the scheduler that owns the sequence, which knows that it
  // holds a task.
  Task TakeTask();

  // Parallel sequences, by their scheduler: takes the first task out for a
  // worker to run while others take the next ones. With `*more` true tasks
  // remain: the sequence stays scheduled and the caller must queue it again;
  // otherwise the sequence became idle.
  Task TakeParallelTask(bool* more);

  // After the task from TakeTask() ran or was dropped. Returns true when more
  // tasks wait: the caller must queue the sequence again. Otherwise the
  // sequence becomes idle.
  [[nodiscard]] bool DidProcessTask();

  // Takes out every queued task, so that they can be destroyed outside of any
  // lock when the pool goes away (their runner references would otherwise
  // keep runner and sequence alive in a cycle).
  std::deque<Task> TakeAllTasks();

 private:
  friend class RefCountedThreadSafe<Sequence>;
  ~Sequence();

  Task PopLocked();

  const TaskTraits traits_;
  const SequenceToken token_;
  const Kind kind_;

  std::mutex lock_;
  // The queue is `head_` followed by `tail_`. Most sequences of the pool
  // hold one task at a time (every parallel task is a sequence of its own),
  // so the first task lives inline and the deque, whose mere construction
  // allocates, is made only for a second one. Guarded by lock_.
  std::optional<Task> head_;
  std::unique_ptr<std::deque<Task>> tail_;
  bool is_scheduled_ = false;     // Queued in a group or running. Guarded by lock_.
};

}  // namespace base::internal

#endif  // BASE_TASK_THREAD_POOL_SEQUENCE_H_
