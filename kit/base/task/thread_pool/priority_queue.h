// Copyright Orvo Studio authors.
#ifndef BASE_TASK_THREAD_POOL_PRIORITY_QUEUE_H_
#define BASE_TASK_THREAD_POOL_PRIORITY_QUEUE_H_

#include <cstddef>
#include <cstdint>
#include <queue>
#include <vector>

#include "base/memory/scoped_refptr.h"
#include "base/task/task_traits.h"
#include "base/task/thread_pool/sequence.h"

namespace base::internal {

// The ready sequences of one thread group, highest priority first and, within
// a priority, in the order they became ready. A sequence that ran a task and
// still has work is pushed again and so goes behind its peers: sequences of
// equal priority take turns.
//
// Threading: none of its own; the thread group guards it with its lock.
class PriorityQueue {
 public:
  PriorityQueue() = default;
  PriorityQueue(const PriorityQueue&) = delete;
  PriorityQueue& operator=(const PriorityQueue&) = delete;
  ~PriorityQueue() = default;

  void Push(scoped_refptr<Sequence> sequence);
  // The priority of the sequence Pop() would return. Not on an empty queue.
  TaskPriority PeekPriority() const;
  scoped_refptr<Sequence> Pop();
  bool empty() const { return heap_.empty(); }
  size_t size() const { return heap_.size(); }

 private:
  struct Entry {
    TaskPriority priority;
    uint64_t order;
    scoped_refptr<Sequence> sequence;
  };
  // std::priority_queue puts the "largest" first: higher priority, then the
  // earlier order.
  struct Less {
    bool operator()(const Entry& a, const Entry& b) const {
      if (a.priority != b.priority) return a.priority < b.priority;
      return a.order > b.order;
    }
  };

  std::priority_queue<Entry, std::vector<Entry>, Less> heap_;
  uint64_t next_order_ = 0;
};

}  // namespace base::internal

#endif  // BASE_TASK_THREAD_POOL_PRIORITY_QUEUE_H_
