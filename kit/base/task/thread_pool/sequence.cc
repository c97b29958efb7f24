// Copyright Orvo Studio authors.
#include "base/task/thread_pool/sequence.h"

#include <utility>

#include "base/check.h"

namespace base::internal {

Sequence::Sequence(const TaskTraits& traits, Kind kind)
    : traits_(traits), token_(SequenceToken::Create()), kind_(kind) {}

Sequence::~Sequence() = default;

bool Sequence::PushTask(Task task) {
  CHECK(task.task);
  std::lock_guard<std::mutex> lock(lock_);
  if (!head_) {
    head_.emplace(std::move(task));
  } else {
    if (!tail_) tail_ = std::make_unique<std::deque<Task>>();
    tail_->push_back(std::move(task));
  }
  if (is_scheduled_) return false;
  is_scheduled_ = true;
  return true;
}

Task Sequence::PopLocked() {
  CHECK(head_) << "a scheduled sequence always holds a task";
  Task task = std::move(*head_);
  head_.reset();
  if (tail_ && !tail_->empty()) {
    head_.emplace(std::move(tail_->front()));
    tail_->pop_front();
  }
  return task;
}

Task Sequence::TakeTask() {
  std::lock_guard<std::mutex> lock(lock_);
  CHECK(!is_parallel());
  CHECK(is_scheduled_);
  return PopLocked();
}

Task Sequence::TakeParallelTask(bool* more) {
  std::lock_guard<std::mutex> lock(lock_);
  CHECK(is_parallel());
  CHECK(is_scheduled_);
  Task task = PopLocked();
  *more = head_.has_value();
  if (!*more) is_scheduled_ = false;
  return task;
}

bool Sequence::DidProcessTask() {
  std::lock_guard<std::mutex> lock(lock_);
  CHECK(is_scheduled_);
  if (head_) return true;
  is_scheduled_ = false;
  return false;
}

std::deque<Task> Sequence::TakeAllTasks() {
  std::lock_guard<std::mutex> lock(lock_);
  std::deque<Task> tasks;
  if (head_) tasks.push_back(std::move(*head_));
  head_.reset();
  if (tail_) {
    for (Task& task : *tail_) tasks.push_back(std::move(task));
    tail_.reset();
  }
  return tasks;
}

}  // namespace base::internal
