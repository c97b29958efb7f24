// Copyright Orvo Studio authors.
#include "base/task/thread_pool/priority_queue.h"

#include <utility>

#include "base/check.h"

namespace base::internal {

void PriorityQueue::Push(scoped_refptr<Sequence> sequence) {
  CHECK(sequence);
  const TaskPriority priority = sequence->traits().priority();
  heap_.push(Entry{priority, next_order_++, std::move(sequence)});
}

TaskPriority PriorityQueue::PeekPriority() const {
  CHECK(!heap_.empty());
  return heap_.top().priority;
}

scoped_refptr<Sequence> PriorityQueue::Pop() {
  CHECK(!heap_.empty());
  // top() is const; the entry is about to be removed, so taking its
  // reference out first is safe and saves a reference-count round trip.
  scoped_refptr<Sequence> sequence = std::move(const_cast<Entry&>(heap_.top()).sequence);
  heap_.pop();
  return sequence;
}

}  // namespace base::internal
