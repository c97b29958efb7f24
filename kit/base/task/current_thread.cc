// Copyright Orvo Studio authors.
#include "base/task/current_thread.h"

#include <utility>

#include "base/check.h"
#include "base/task/sequence_manager/sequence_manager_impl.h"

namespace base {

namespace {

sequence_manager::internal::SequenceManagerImpl* CheckedCurrent() {
  auto* current = sequence_manager::internal::SequenceManagerImpl::GetCurrent();
  CHECK(current) << "the thread has no sequence manager";
  return current;
}

}  // namespace

// static
CurrentThread CurrentThread::Get() {
  return CurrentThread(sequence_manager::internal::SequenceManagerImpl::GetCurrent());
}

// static
bool CurrentThread::IsSet() {
  return sequence_manager::internal::SequenceManagerImpl::GetCurrent() != nullptr;
}

void CurrentThread::AddTaskObserver(TaskObserver* task_observer) {
  CHECK(current_);
  current_->AddTaskObserver(task_observer);
}

void CurrentThread::RemoveTaskObserver(TaskObserver* task_observer) {
  CHECK(current_);
  current_->RemoveTaskObserver(task_observer);
}

bool CurrentThread::ApplicationTasksAllowedInNativeNestedLoop() const {
  CHECK(current_);
  return current_->IsTaskExecutionAllowedInNativeNestedLoop();
}

void CurrentThread::RegisterOnNextIdleCallback(OnceClosure on_next_idle_callback) {
  CHECK(current_);
  current_->RegisterOnNextIdleCallback(std::move(on_next_idle_callback));
}

CurrentThread::ScopedAllowApplicationTasksInNativeNestedLoop::
    ScopedAllowApplicationTasksInNativeNestedLoop()
    : sequence_manager_(CheckedCurrent()),
      previous_state_(sequence_manager_->IsTaskExecutionAllowedInNativeNestedLoop()) {
  sequence_manager_->SetTaskExecutionAllowedInNativeNestedLoop(true);
}

CurrentThread::ScopedAllowApplicationTasksInNativeNestedLoop::
    ~ScopedAllowApplicationTasksInNativeNestedLoop() {
  sequence_manager_->SetTaskExecutionAllowedInNativeNestedLoop(previous_state_);
}

}  // namespace base
