// Copyright Orvo Studio authors.
#include "base/task/thread_pool/sequence.h"

#include <utility>

#include "base/check.h"

namespace base::internal {

Sequence::Sequence(const TaskTraits& traits) : traits_(traits), token_(SequenceToken::Create()) {}

Sequence::~Sequence() = default;

bool Sequence::PushTask(Task task) {
  CHECK(task.task);
  std::lock_guard<std::mutex> lock(lock_);
  queue_.push_back(std::move(task));
  if (is_scheduled_) return false;
  is_scheduled_ = true;
  return true;
}

Task Sequence::TakeTask() {
  std::lock_guard<std::mutex> lock(lock_);
  CHECK(is_scheduled_);
  CHECK(!queue_.empty()) << "a scheduled sequence always holds a task";
  Task task = std::move(queue_.front());
  queue_.pop_front();
  return task;
}

bool Sequence::DidProcessTask() {
  std::lock_guard<std::mutex> lock(lock_);
  CHECK(is_scheduled_);
  if (!queue_.empty()) return true;
  is_scheduled_ = false;
  return false;
}

std::deque<Task> Sequence::TakeAllTasks() {
  std::lock_guard<std::mutex> lock(lock_);
  return std::exchange(queue_, {});
}

}  // namespace base::internal
