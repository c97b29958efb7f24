// Copyright Orvo Studio authors.
#include "base/task/thread_pool/thread_group.h"

#include <deque>
#include <utility>

#include "base/check.h"
#include "base/task/thread_pool/task_tracker.h"
#include "base/threading/platform_thread.h"

namespace base::internal {

namespace {
thread_local const ThreadGroup* g_current_thread_group = nullptr;

// The group's lock is held for a few hundred nanoseconds at a time, by the
// posting threads and every worker. Spinning briefly before sleeping on it
// avoids most of the futex sleeps and wake-ups that otherwise dominate the
// cost of short tasks.
void AcquireSpinningFirst(std::unique_lock<std::mutex>& lock) {
  for (int i = 0; i < 100; ++i) {
    if (lock.try_lock()) return;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
  lock.lock();
}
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
  queue_.Push(std::move(sequence));
  // Notified under the lock: measured with bench/task_posting_benchmark,
  // notifying after releasing it made cross-thread round trips several times
  // slower here.
  if (WakeUpOneWorkerLocked()) work_cv_.notify_one();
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
  // Each idle worker is woken for one sequence only: waking more than are
  // queued makes them fight over the lock for nothing.
  if (num_idle_workers_ > num_wakeups_pending_) {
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

  scoped_refptr<Sequence> sequence = GetWork(nullptr, /*finished_task=*/false);
  while (sequence) {
    task_tracker_->RunTask(sequence->TakeTask(), sequence.get());
    if (!sequence->DidProcessTask()) sequence = nullptr;
    sequence = GetWork(std::move(sequence), /*finished_task=*/true);
  }

  if (options_.compensate_blocking) SetBlockingObserverForCurrentThread(nullptr);
  g_current_thread_group = nullptr;
}

scoped_refptr<Sequence> ThreadGroup::GetWork(scoped_refptr<Sequence> requeue,
                                             bool finished_task) {
  std::unique_lock<std::mutex> lock(lock_, std::defer_lock);
  AcquireSpinningFirst(lock);
  // Accounting for the task just run shares the lock with finding the next.
  if (finished_task) {
    CHECK(num_running_tasks_ > 0);
    --num_running_tasks_;
  }
  // This worker looks for work next, so nobody else needs waking for it.
  if (requeue) queue_.Push(std::move(requeue));
  for (;;) {
    if (should_exit_) return nullptr;
    if (!queue_.empty() && num_running_tasks_ < MaxTasksLocked() &&
        task_tracker_->CanRunPriority(queue_.PeekPriority())) {
      ++num_running_tasks_;
      return queue_.Pop();
    }
    if (stop_when_idle_ && queue_.empty() && num_running_tasks_ == 0) {
      --num_workers_;
      return nullptr;
    }
    if (num_workers_ > MaxTasksLocked()) {
      // Surplus from a blocking call that has ended.
      --num_workers_;
      for (auto& [index, thread] : threads_) {
        if (thread.get_id() == std::this_thread::get_id()) {
          retired_.push_back(index);
          break;
        }
      }
      return nullptr;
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
