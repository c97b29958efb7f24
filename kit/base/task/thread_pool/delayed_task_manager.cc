// Copyright Orvo Studio authors.
#include "base/task/thread_pool/delayed_task_manager.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "base/check.h"
#include "base/threading/platform_thread.h"
#include "base/time/tick_clock.h"

namespace base::internal {

namespace {
// The service thread re-reads the clock at least this often, so a test clock
// that a test moves without calling ProcessRipeTasks() is still honoured
// eventually, and a huge delay never overflows the wait.
constexpr TimeDelta kMaxWait = Hours(1);
}  // namespace

DelayedTaskManager::DelayedTaskManager(const TickClock* tick_clock) : tick_clock_(tick_clock) {
  CHECK(tick_clock);
}

DelayedTaskManager::~DelayedTaskManager() {
  CHECK(!service_thread_.joinable()) << "Join() the delayed task manager before destroying it";
  std::vector<DelayedTask> tasks;
  {
    std::lock_guard<std::mutex> lock(lock_);
    while (!queue_.empty()) {
      tasks.push_back(std::move(const_cast<DelayedTask&>(queue_.top())));
      queue_.pop();
    }
  }
  // Destroyed outside the lock: a closure may post from its destructor.
}

void DelayedTaskManager::Start(const std::string& thread_name) {
  std::lock_guard<std::mutex> lock(lock_);
  CHECK(!service_thread_.joinable());
  service_thread_ = std::thread([this, thread_name] {
    PlatformThread::SetName(thread_name);
    RunServiceThread();
  });
}

void DelayedTaskManager::Join() {
  std::thread thread;
  {
    std::lock_guard<std::mutex> lock(lock_);
    stop_ = true;
    cv_.notify_all();
    thread.swap(service_thread_);
  }
  if (thread.joinable()) thread.join();
}

void DelayedTaskManager::SetTickClock(const TickClock* tick_clock) {
  CHECK(tick_clock);
  tick_clock_.store(tick_clock, std::memory_order_release);
  // Due times are now read on the new clock.
  std::lock_guard<std::mutex> lock(lock_);
  cv_.notify_all();
}

void DelayedTaskManager::AddDelayedTask(Task task, PostTaskNowCallback post_task_now) {
  CHECK(task.is_delayed());
  CHECK(post_task_now);
  std::lock_guard<std::mutex> lock(lock_);
  task.sequence_num = next_sequence_num_++;
  const bool is_new_first = queue_.empty() || task.delayed_run_time < queue_.top().task.delayed_run_time;
  queue_.push(DelayedTask{std::move(task), std::move(post_task_now)});
  if (is_new_first) cv_.notify_all();
}

void DelayedTaskManager::ProcessRipeTasks() {
  std::lock_guard<std::mutex> release_lock(release_lock_);
  std::vector<DelayedTask> ripe;
  {
    std::lock_guard<std::mutex> lock(lock_);
    const TimeTicks now = tick_clock()->NowTicks();
    while (!queue_.empty() && queue_.top().task.delayed_run_time <= now) {
      ripe.push_back(std::move(const_cast<DelayedTask&>(queue_.top())));
      queue_.pop();
    }
  }
  for (DelayedTask& delayed : ripe)
    std::move(delayed.post_task_now).Run(std::move(delayed.task));
}

std::optional<TimeTicks> DelayedTaskManager::NextScheduledRunTime() const {
  std::lock_guard<std::mutex> lock(lock_);
  if (queue_.empty()) return std::nullopt;
  return queue_.top().task.delayed_run_time;
}

void DelayedTaskManager::RunServiceThread() {
  for (;;) {
    ProcessRipeTasks();
    std::unique_lock<std::mutex> lock(lock_);
    if (stop_) return;
    if (queue_.empty()) {
      cv_.wait(lock);
      continue;
    }
    TimeDelta wait = queue_.top().task.delayed_run_time - tick_clock()->NowTicks();
    if (!wait.is_positive()) continue;
    wait = std::min(wait, kMaxWait);
    cv_.wait_for(lock, std::chrono::microseconds(wait.InMicroseconds()));
    if (stop_) return;
  }
}

}  // namespace base::internal
