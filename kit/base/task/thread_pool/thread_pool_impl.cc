// Copyright Orvo Studio authors.
#include "base/task/thread_pool/thread_pool_impl.h"

#include <utility>

#include "base/check.h"
#include "base/task/thread_pool.h"
#include "base/task/thread_pool/pooled_parallel_task_runner.h"
#include "base/task/thread_pool/pooled_sequenced_task_runner.h"
#include "base/task/thread_pool/sequence.h"
#include "base/time/default_tick_clock.h"

namespace base::internal {

namespace {

scoped_refptr<ThreadGroup> MakeThreadGroup(std::string prefix, bool background,
                                           TaskTracker* task_tracker) {
  ThreadGroup::Options options;
  options.thread_name_prefix = std::move(prefix);
  options.compensate_blocking = true;
  options.background = background;
  return MakeRefCounted<ThreadGroup>(std::move(options), task_tracker);
}

}  // namespace

ThreadPoolImpl::ThreadPoolImpl(std::string_view name)
    : name_(name),
      delayed_task_manager_(DefaultTickClock::GetInstance()),
      foreground_group_(MakeThreadGroup(name_ + "Foreground", /*background=*/false, &task_tracker_)),
      background_group_(MakeThreadGroup(name_ + "Background", /*background=*/true, &task_tracker_)),
      single_thread_task_runner_manager_(name_, &task_tracker_, this),
      default_parallel_sequence_(
          MakeRefCounted<Sequence>(TaskTraits(), Sequence::Kind::kParallel)) {}

ThreadPoolImpl::~ThreadPoolImpl() {
  // From here on runners that outlive the pool fail to post, including those
  // posting from the destructors of the tasks destroyed below.
  UnregisterDelegate();
  CHECK(!started_.load() || joined_.load())
      << "JoinForTesting() a started thread pool before destroying it";
  foreground_group_->DestroyQueuedTasks();
  background_group_->DestroyQueuedTasks();
  // The single-thread runner manager and the delayed-task manager destroy
  // what they still hold as they go.
}

void ThreadPoolImpl::Start(const InitParams& init_params) {
  CHECK(init_params.max_num_foreground_threads > 0) << "a thread pool needs a foreground worker";
  CHECK(!started_.exchange(true)) << "the thread pool is started only once";
  CHECK(!joined_.load()) << "Start() after JoinForTesting()";
  foreground_group_->Start(init_params.max_num_foreground_threads);
  background_group_->Start(kMaxBestEffortTasks);
  single_thread_task_runner_manager_.Start();
  delayed_task_manager_.Start(name_ + "Service");
}

bool ThreadPoolImpl::WasStarted() const { return started_.load(); }

void ThreadPoolImpl::Shutdown() {
  CHECK(started_.load()) << "Shutdown() before Start(): no worker could run BLOCK_SHUTDOWN tasks";
  task_tracker_.StartShutdown();
  // An execution fence would keep BLOCK_SHUTDOWN tasks from running, and
  // shutdown waits for them.
  UpdateCanRunPolicy();
  task_tracker_.CompleteShutdown();
}

void ThreadPoolImpl::FlushForTesting() { task_tracker_.FlushForTesting(); }

void ThreadPoolImpl::FlushAsyncForTesting(OnceClosure flush_callback) {
  task_tracker_.FlushAsyncForTesting(std::move(flush_callback));
}

void ThreadPoolImpl::JoinForTesting() {
  CHECK(!joined_.exchange(true)) << "JoinForTesting() once only";
  // The service thread goes first so that no task is released into a group
  // whose workers are leaving.
  delayed_task_manager_.Join();
  foreground_group_->Join();
  background_group_->Join();
  single_thread_task_runner_manager_.Join();
}

size_t ThreadPoolImpl::GetMaxConcurrentNonBlockedTasksWithTraitsDeprecated(
    const TaskTraits& traits) const {
  return GetThreadGroupForTraits(traits)->max_tasks();
}

void ThreadPoolImpl::SetTickClockForTesting(const TickClock* tick_clock) {
  delayed_task_manager_.SetTickClock(tick_clock);
}

void ThreadPoolImpl::ProcessRipeDelayedTasksForTesting() {
  delayed_task_manager_.ProcessRipeTasks();
}

std::optional<TimeTicks> ThreadPoolImpl::NextScheduledRunTimeForTesting() const {
  return delayed_task_manager_.NextScheduledRunTime();
}

bool ThreadPoolImpl::PostDelayedTask(const Location& from_here, const TaskTraits& traits,
                                     OnceClosure task, TimeDelta delay) {
  CHECK(task) << "posting a null task";
  return PostTaskWithSequence(MakeTask(from_here, std::move(task), delay),
                              ParallelSequenceFor(traits), nullptr);
}

scoped_refptr<Sequence> ThreadPoolImpl::ParallelSequenceFor(const TaskTraits& traits) {
  if (traits == default_parallel_sequence_->traits()) return default_parallel_sequence_;
  std::lock_guard<std::mutex> lock(parallel_sequences_lock_);
  for (const scoped_refptr<Sequence>& sequence : parallel_sequences_) {
    if (sequence->traits() == traits) return sequence;
  }
  // Few distinct traits are ever used; the list stays short.
  parallel_sequences_.push_back(MakeRefCounted<Sequence>(traits, Sequence::Kind::kParallel));
  return parallel_sequences_.back();
}

scoped_refptr<TaskRunner> ThreadPoolImpl::CreateTaskRunner(const TaskTraits& traits) {
  return MakeRefCounted<PooledParallelTaskRunner>(traits, this);
}

scoped_refptr<SequencedTaskRunner> ThreadPoolImpl::CreateSequencedTaskRunner(
    const TaskTraits& traits) {
  return MakeRefCounted<PooledSequencedTaskRunner>(traits, this);
}

scoped_refptr<SingleThreadTaskRunner> ThreadPoolImpl::CreateSingleThreadTaskRunner(
    const TaskTraits& traits, SingleThreadTaskRunnerThreadMode thread_mode) {
  return single_thread_task_runner_manager_.CreateSingleThreadTaskRunner(traits, thread_mode);
}

bool ThreadPoolImpl::PostTaskWithSequence(Task task, scoped_refptr<Sequence> sequence,
                                          ThreadGroup* thread_group) {
  CHECK(task.task) << "posting a null task";
  if (joined_.load()) return false;
  if (!task_tracker_.WillPostTask(task, sequence->traits())) return false;
  scoped_refptr<ThreadGroup> target =
      thread_group ? thread_group : GetThreadGroupForTraits(sequence->traits());
  if (!task.is_delayed()) {
    PostTaskNow(std::move(sequence), std::move(target), std::move(task));
    return true;
  }
  delayed_task_manager_.AddDelayedTask(
      std::move(task), BindOnce(&ThreadPoolImpl::PostTaskNow, Unretained(this),
                                std::move(sequence), std::move(target)));
  return true;
}

Task ThreadPoolImpl::MakeTask(const Location& from_here, OnceClosure closure, TimeDelta delay) {
  // Undelayed tasks skip the clock: posting is the pool's hottest path.
  const TimeTicks now =
      delay.is_positive() ? delayed_task_manager_.tick_clock()->NowTicks() : TimeTicks();
  return Task(from_here, std::move(closure), now, delay);
}

ThreadGroup* ThreadPoolImpl::GetThreadGroupForTraits(const TaskTraits& traits) const {
  if (traits.priority() == TaskPriority::BEST_EFFORT &&
      traits.thread_policy() == ThreadPolicy::PREFER_BACKGROUND) {
    return background_group_.get();
  }
  return foreground_group_.get();
}

void ThreadPoolImpl::PostTaskNow(scoped_refptr<Sequence> sequence,
                                 scoped_refptr<ThreadGroup> thread_group, Task task) {
  task_tracker_.WillQueueTask();
  if (sequence->PushTask(std::move(task))) thread_group->PushSequence(std::move(sequence));
}

void ThreadPoolImpl::UpdateCanRunPolicy() {
  CanRunPolicy policy = CanRunPolicy::kAll;
  {
    std::lock_guard<std::mutex> lock(fence_lock_);
    if (!task_tracker_.HasShutdownStarted()) {
      if (num_fences_ > 0) {
        policy = CanRunPolicy::kNone;
      } else if (num_best_effort_fences_ > 0) {
        policy = CanRunPolicy::kForegroundOnly;
      }
    }
    task_tracker_.SetCanRunPolicy(policy);
  }
  foreground_group_->OnCanRunPolicyChanged();
  background_group_->OnCanRunPolicyChanged();
  single_thread_task_runner_manager_.OnCanRunPolicyChanged();
}

void ThreadPoolImpl::BeginFence() {
  {
    std::lock_guard<std::mutex> lock(fence_lock_);
    ++num_fences_;
  }
  UpdateCanRunPolicy();
}

void ThreadPoolImpl::EndFence() {
  {
    std::lock_guard<std::mutex> lock(fence_lock_);
    CHECK(num_fences_ > 0);
    --num_fences_;
  }
  UpdateCanRunPolicy();
}

void ThreadPoolImpl::BeginBestEffortFence() {
  {
    std::lock_guard<std::mutex> lock(fence_lock_);
    ++num_best_effort_fences_;
  }
  UpdateCanRunPolicy();
}

void ThreadPoolImpl::EndBestEffortFence() {
  {
    std::lock_guard<std::mutex> lock(fence_lock_);
    CHECK(num_best_effort_fences_ > 0);
    --num_best_effort_fences_;
  }
  UpdateCanRunPolicy();
}

}  // namespace base::internal
