// Copyright Orvo Studio authors.
#include "base/task/thread_pool/thread_group.h"

#include <chrono>
#include <deque>
#include <utility>

#include "base/check.h"
#include "base/sequence_token.h"
#include "base/task/thread_pool/task_tracker.h"
#include "base/threading/platform_thread.h"

namespace base::internal {

namespace {
thread_local const ThreadGroup* g_current_thread_group = nullptr;

// The group's lock is held for a few hundred nanoseconds at a time, by the
// posting threads and every worker. Spinning briefly before sleeping on it
// avoids most of the futex sleeps and wake-ups that otherwise dominate the
// cost of short tasks.
inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

void AcquireSpinningFirst(std::unique_lock<std::mutex>& lock) {
  for (int i = 0; i < 1000; ++i) {
    if (lock.try_lock()) return;
    CpuRelax();
  }
  lock.lock();
}

// How long an idle worker watches the queue before it sleeps: several times
// the gap between two posts of one busy thread, a small fraction of the
// time a futex wake-up and the context switch after it cost.
constexpr std::chrono::microseconds kSpinBeforeSleeping{50};
constexpr size_t kMaxSpinningWorkers = 2;
}  // namespace

ThreadGroup::ThreadGroup(Options options, TaskTracker* task_tracker)
    : options_(std::move(options)), task_tracker_(task_tracker) {
  CHECK(task_tracker_);
  next_thread_index_ = options_.first_thread_index;
}

ThreadGroup::~ThreadGroup() {
  std::lock_guard<std::mutex> lock(lock_);
  CHECK(threads_.empty()) << "a started thread group must be joined before it is destroyed";
}

void ThreadGroup::Start(size_t max_tasks) {
  CHECK(max_tasks > 0) << "a thread group needs at least one worker";
  std::lock_guard<std::mutex> lock(lock_);
  CHECK(!started_);
  started_ = true;
  max_tasks_ = max_tasks;
  if (should_exit_) return;
  // All workers of the base count start now, so the pool's size is what its
  // parameters say from the first task on.
  for (size_t i = 0; i < max_tasks_; ++i) StartWorkerLocked();
}

size_t ThreadGroup::max_tasks() const {
  std::lock_guard<std::mutex> lock(lock_);
  return max_tasks_;
}

void ThreadGroup::PushSequence(scoped_refptr<Sequence> sequence) {
  std::unique_lock<std::mutex> lock(lock_, std::defer_lock);
  AcquireSpinningFirst(lock);
  PushLocked(std::move(sequence));
  // Notified under the lock: measured with bench/task_posting_benchmark,
  // notifying after releasing it made cross-thread round trips several times
  // slower here.
  if (WakeUpOneWorkerLocked()) work_cv_.notify_one();
}

void ThreadGroup::PushLocked(scoped_refptr<Sequence> sequence) {
  queue_.Push(std::move(sequence));
  queued_hint_.store(queue_.size(), std::memory_order_relaxed);
}

void ThreadGroup::OnCanRunPolicyChanged() {
  std::lock_guard<std::mutex> lock(lock_);
  work_cv_.notify_all();
}

void ThreadGroup::StopWhenIdle() {
  std::lock_guard<std::mutex> lock(lock_);
  stop_when_idle_ = true;
  work_cv_.notify_all();
}

bool ThreadGroup::HasStopped() const {
  std::lock_guard<std::mutex> lock(lock_);
  return stop_when_idle_ && num_workers_ == 0;
}

void ThreadGroup::Join() {
  CHECK(!RunsTasksOnCurrentThread()) << "a thread group cannot join itself";
  std::map<int, std::thread> threads;
  {
    std::lock_guard<std::mutex> lock(lock_);
    should_exit_ = true;
    work_cv_.notify_all();
    // No worker starts once should_exit_ is set, so this is all of them.
    threads.swap(threads_);
    retired_.clear();
  }
  for (auto& [index, thread] : threads) thread.join();
}

void ThreadGroup::DestroyQueuedTasks() {
  for (;;) {
    std::deque<Task> tasks;
    {
      std::lock_guard<std::mutex> lock(lock_);
      CHECK(threads_.empty()) << "DestroyQueuedTasks() before Join()";
      if (queue_.empty()) return;
      while (!queue_.empty()) {
        std::deque<Task> sequence_tasks = queue_.Pop()->TakeAllTasks();
        for (Task& task : sequence_tasks) tasks.push_back(std::move(task));
      }
    }
    // Destroyed outside the lock: a closure may post from its destructor.
  }
}

bool ThreadGroup::RunsTasksOnCurrentThread() const { return g_current_thread_group == this; }

void ThreadGroup::BlockingStarted(BlockingType /*blocking_type*/) {
  std::lock_guard<std::mutex> lock(lock_);
  ++num_blocked_tasks_;
  if (!queue_.empty() && WakeUpOneWorkerLocked()) work_cv_.notify_one();
}

void ThreadGroup::BlockingTypeUpgraded() {
  // Both kinds are compensated at once; nothing changes.
}

void ThreadGroup::BlockingEnded() {
  std::lock_guard<std::mutex> lock(lock_);
  CHECK(num_blocked_tasks_ > 0);
  --num_blocked_tasks_;
  // Let an idle surplus worker notice that it is no longer needed.
  if (num_workers_ > MaxTasksLocked() && num_idle_workers_ > 0) work_cv_.notify_one();
}

size_t ThreadGroup::MaxTasksLocked() const {
  return max_tasks_ + (options_.compensate_blocking ? num_blocked_tasks_ : 0);
}

bool ThreadGroup::WakeUpOneWorkerLocked() {
  if (!started_ || should_exit_) return false;
  // One wake-up at a time, and none while a worker that runs no task is
  // awake (looking for work, waiting for the lock or watching the queue): it
  // will see the queue before it sleeps. The worker that takes work wakes the
  // next one when more is left (see GetWork()). A poster of many short tasks
  // thus pays for no wake-up at all once a worker is awake, and workers that
  // would only find the queue already emptied by others stay asleep.
  // Workers that finished a task and wait for the lock still count as
  // running until they have it, but they too will look at the queue.
  const size_t returning = num_returning_workers_.load(std::memory_order_relaxed);
  if (num_wakeups_pending_ > 0 || num_workers_ + returning > num_idle_workers_ + num_running_tasks_)
    return false;
  if (num_idle_workers_ > 0) {
    ++num_wakeups_pending_;
    return true;
  }
  if (num_idle_workers_ == 0 && num_workers_ < MaxTasksLocked()) StartWorkerLocked();
  return false;
}

void ThreadGroup::StartWorkerLocked() {
  JoinRetiredWorkersLocked();
  const int index = next_thread_index_++;
  ++num_workers_;
  std::string name = options_.thread_name_prefix + std::to_string(index);
  threads_.emplace(index, std::thread(&ThreadGroup::RunWorker, this, std::move(name)));
}

void ThreadGroup::JoinRetiredWorkersLocked() {
  // A retired worker took its last look at the group's state before it was
  // listed here; joining it cannot wait on this lock.
  for (int index : retired_) {
    auto it = threads_.find(index);
    if (it == threads_.end()) continue;
    it->second.join();
    threads_.erase(it);
  }
  retired_.clear();
}

void ThreadGroup::RunWorker(std::string name) {
  PlatformThread::SetName(name);
  if (options_.background) PlatformThread::SetCurrentThreadType(ThreadType::kBackground);
  g_current_thread_group = this;
  if (options_.compensate_blocking) SetBlockingObserverForCurrentThread(this);

  Work work = GetWork(nullptr, /*finished_task=*/false);
  while (work.sequence || work.parallel_task) {
    scoped_refptr<Sequence> requeue;
    if (work.parallel_task) {
      // Each parallel task is a sequence of its own, token included.
      task_tracker_->RunTask(std::move(*work.parallel_task), work.parallel_traits,
                             SequenceToken::Create());
    } else {
      Sequence* sequence = work.sequence.get();
      task_tracker_->RunTask(sequence->TakeTask(), sequence->traits(), sequence->token());
      if (sequence->DidProcessTask()) requeue = std::move(work.sequence);
    }
    work = GetWork(std::move(requeue), /*finished_task=*/true);
  }

  if (options_.compensate_blocking) SetBlockingObserverForCurrentThread(nullptr);
  g_current_thread_group = nullptr;
}

ThreadGroup::Work ThreadGroup::GetWork(scoped_refptr<Sequence> requeue, bool finished_task) {
  std::unique_lock<std::mutex> lock(lock_, std::defer_lock);
  if (finished_task) num_returning_workers_.fetch_add(1, std::memory_order_relaxed);
  AcquireSpinningFirst(lock);
  // Accounting for the task just run shares the lock with finding the next.
  if (finished_task) {
    CHECK(num_running_tasks_ > 0);
    --num_running_tasks_;
    num_returning_workers_.fetch_sub(1, std::memory_order_relaxed);
  }
  // This worker looks for work next, so nobody else needs waking for it.
  if (requeue) PushLocked(std::move(requeue));
  bool spun = false;
  for (;;) {
    if (should_exit_) return Work();
    if (!queue_.empty() && num_running_tasks_ < MaxTasksLocked() &&
        task_tracker_->CanRunPriority(queue_.PeekPriority())) {
      ++num_running_tasks_;
      Work work;
      work.sequence = queue_.Pop();
      if (work.sequence->is_parallel()) {
        // The task leaves with its traits; the sequence goes back to the
        // queue (moved: its reference count, on the cache line its posters
        // use, stays untouched) while it holds more.
        bool more = false;
        work.parallel_task.emplace(work.sequence->TakeParallelTask(&more));
        work.parallel_traits = work.sequence->traits();
        if (more) queue_.Push(std::move(work.sequence));
        work.sequence = nullptr;
      }
      queued_hint_.store(queue_.size(), std::memory_order_relaxed);
      // Pass the wake-up on while work is left for another worker.
      if (!queue_.empty() && num_running_tasks_ < MaxTasksLocked() && WakeUpOneWorkerLocked())
        work_cv_.notify_one();
      return work;
    }
    if (stop_when_idle_ && queue_.empty() && num_running_tasks_ == 0) {
      --num_workers_;
      return Work();
    }
    if (num_workers_ > MaxTasksLocked()) {
      // Surplus from a blocking call that has ended.
      --num_workers_;
      // This worker counted as one that would look at the queue.
      if (!queue_.empty() && WakeUpOneWorkerLocked()) work_cv_.notify_one();
      for (auto& [index, thread] : threads_) {
        if (thread.get_id() == std::this_thread::get_id()) {
          retired_.push_back(index);
          break;
        }
      }
      return Work();
    }
    if (!spun && num_spinning_workers_ < kMaxSpinningWorkers && !stop_when_idle_) {
      // Before sleeping, a worker watches the queue for a short while. A
      // thread posting many short tasks then finds a worker awake and wakes
      // nobody, where sleeping workers would cost a futex wake-up per task,
      // since workers empty the queue faster than one thread fills it. Two
      // watchers take turns: one runs the task just posted while the other
      // waits for the next. The watch runs once per call, so work that may
      // not run yet (fences) sends this worker to sleep below.
      spun = true;
      ++num_spinning_workers_;
      lock.unlock();
      const auto deadline = std::chrono::steady_clock::now() + kSpinBeforeSleeping;
      while (queued_hint_.load(std::memory_order_relaxed) == 0 &&
             std::chrono::steady_clock::now() < deadline) {
        CpuRelax();
      }
      AcquireSpinningFirst(lock);
      --num_spinning_workers_;
      continue;
    }
    ++num_idle_workers_;
    work_cv_.wait(lock);
    --num_idle_workers_;
    // Whatever woke this worker (a push, a policy change, nothing at all),
    // one wake-up is no longer pending: counting low only costs an extra
    // wake-up later, counting high would lose one.
    if (num_wakeups_pending_ > 0) --num_wakeups_pending_;
  }
}

}  // namespace base::internal
