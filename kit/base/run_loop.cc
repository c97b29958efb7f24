// Copyright Orvo Studio authors.
#include "base/run_loop.h"

#include <algorithm>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/task/single_thread_task_runner.h"
#include "base/threading/platform_thread.h"

namespace base {

namespace {

thread_local RunLoop::Delegate* g_delegate = nullptr;

void QuitIfAlive(WeakPtr<RunLoop> run_loop, bool when_idle) {
  if (!run_loop) return;
  if (when_idle)
    run_loop->QuitWhenIdle();
  else
    run_loop->Quit();
}

}  // namespace

RunLoop::Delegate::Delegate() = default;

RunLoop::Delegate::~Delegate() {
  CHECK(active_run_loops_.empty()) << "a RunLoop::Delegate destroyed while a RunLoop runs";
  if (bound_ && g_delegate == this) g_delegate = nullptr;
}

bool RunLoop::Delegate::ShouldQuitWhenIdle() {
  if (active_run_loops_.empty()) return false;
  return active_run_loops_.back()->quit_when_idle_called_;
}

// static
void RunLoop::RegisterDelegateForCurrentThread(Delegate* delegate) {
  CHECK(delegate);
  CHECK(!delegate->bound_) << "a RunLoop::Delegate is bound to one thread";
  CHECK(!g_delegate) << "this thread already has a RunLoop::Delegate";
  delegate->bound_ = true;
  g_delegate = delegate;
}

RunLoop::RunLoop(Type type) : delegate_(g_delegate), type_(type) {
  CHECK(delegate_) << "a RunLoop needs a thread with a task queue (a RunLoop::Delegate)";
  if (SingleThreadTaskRunner::HasCurrentDefault())
    origin_task_runner_ = SingleThreadTaskRunner::GetCurrentDefault();
  // Made here, on the loop's thread, so other threads only copy it.
  weak_this_ = weak_factory_.GetWeakPtr();
}

RunLoop::~RunLoop() {
  CHECK(!running_) << "a RunLoop destroyed while running";
}

void RunLoop::Run(const Location& location) {
  (void)location;
  if (!BeforeRun()) return;
  const bool application_tasks_allowed =
      delegate_->active_run_loops_.size() == 1 || type_ == Type::kNestableTasksAllowed;
  delegate_->Run(application_tasks_allowed, TimeDelta::Max());
  AfterRun();
}

void RunLoop::RunUntilIdle() {
  quit_when_idle_called_ = true;
  Run();
}

void RunLoop::Quit() {
  if (!IsOnOriginThread()) {
    CHECK(origin_task_runner_) << "Quit() from another thread needs the loop's task runner";
    origin_task_runner_->PostTask(
        FROM_HERE, BindOnce(&QuitIfAlive, weak_this_, /*when_idle=*/false));
    return;
  }
  quit_called_ = true;
  if (running_ && delegate_->active_run_loops_.back() == this) delegate_->Quit();
}

void RunLoop::QuitWhenIdle() {
  if (!IsOnOriginThread()) {
    CHECK(origin_task_runner_) << "QuitWhenIdle() from another thread needs the loop's runner";
    origin_task_runner_->PostTask(
        FROM_HERE, BindOnce(&QuitIfAlive, weak_this_, /*when_idle=*/true));
    return;
  }
  quit_when_idle_called_ = true;
  // A sleeping Delegate would not notice it is idle until something wakes it.
  if (running_) delegate_->EnsureWorkScheduled();
}

RepeatingClosure RunLoop::QuitClosure() {
  // The weak pointer is only dereferenced on this thread: from another
  // thread, Quit() is reached through a task posted here.
  return BindRepeating(
      [](scoped_refptr<SingleThreadTaskRunner> origin, WeakPtr<RunLoop> run_loop,
         PlatformThreadId origin_thread) {
        if (PlatformThread::CurrentId() == origin_thread) {
          QuitIfAlive(run_loop, false);
          return;
        }
        if (origin) origin->PostTask(FROM_HERE, BindOnce(&QuitIfAlive, run_loop, false));
      },
      origin_task_runner_, weak_this_, PlatformThread::CurrentId());
}

RepeatingClosure RunLoop::QuitWhenIdleClosure() {
  quit_when_idle_closure_fetched_ = true;
  return BindRepeating(
      [](scoped_refptr<SingleThreadTaskRunner> origin, WeakPtr<RunLoop> run_loop,
         PlatformThreadId origin_thread) {
        if (PlatformThread::CurrentId() == origin_thread) {
          QuitIfAlive(run_loop, true);
          return;
        }
        if (origin) origin->PostTask(FROM_HERE, BindOnce(&QuitIfAlive, run_loop, true));
      },
      origin_task_runner_, weak_this_, PlatformThread::CurrentId());
}

bool RunLoop::AnyQuitCalled() {
  return quit_called_ || quit_when_idle_called_;
}

// static
bool RunLoop::IsRunningOnCurrentThread() {
  return g_delegate && !g_delegate->active_run_loops_.empty();
}

// static
bool RunLoop::IsNestedOnCurrentThread() {
  return g_delegate && g_delegate->active_run_loops_.size() > 1;
}

// static
void RunLoop::AddNestingObserverOnCurrentThread(NestingObserver* observer) {
  CHECK(g_delegate) << "no RunLoop::Delegate on this thread";
  g_delegate->nesting_observers_.push_back(observer);
}

// static
void RunLoop::RemoveNestingObserverOnCurrentThread(NestingObserver* observer) {
  CHECK(g_delegate) << "no RunLoop::Delegate on this thread";
  auto& observers = g_delegate->nesting_observers_;
  observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

bool RunLoop::BeforeRun() {
  CHECK(g_delegate == delegate_) << "RunLoop::Run() on another thread than the loop's";
  CHECK(!running_) << "RunLoop::Run() twice at once";
  // Quit() before Run(): nothing to do.
  if (quit_called_) return false;
  auto& active = delegate_->active_run_loops_;
  active.push_back(this);
  running_ = true;
  if (active.size() > 1) {
    // Copy: an observer may remove itself.
    const auto observers = delegate_->nesting_observers_;
    for (NestingObserver* observer : observers) observer->OnBeginNestedRunLoop();
  }
  return true;
}

void RunLoop::AfterRun() {
  running_ = false;
  auto& active = delegate_->active_run_loops_;
  CHECK(!active.empty() && active.back() == this);
  active.pop_back();
  if (!active.empty()) {
    const auto observers = delegate_->nesting_observers_;
    for (NestingObserver* observer : observers) observer->OnExitNestedRunLoop();
    // An outer loop quit while this one ran ends now.
    if (active.back()->quit_called_) delegate_->Quit();
  }
}

bool RunLoop::IsOnOriginThread() const {
  return g_delegate == delegate_;
}

}  // namespace base
