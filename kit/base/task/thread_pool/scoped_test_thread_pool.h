// Copyright Orvo Studio authors.
#ifndef BASE_TASK_THREAD_POOL_SCOPED_TEST_THREAD_POOL_H_
#define BASE_TASK_THREAD_POOL_SCOPED_TEST_THREAD_POOL_H_

#include <cstddef>
#include <string_view>

#include "base/check.h"
#include "base/task/thread_pool/thread_pool_instance.h"

namespace base::internal {

// For tests of the pool itself: creates the process's thread pool (started
// with `max_num_foreground_threads` unless `start` is false) and on
// destruction joins and destroys it. Tests that only need a pool to post to
// use a TaskEnvironment instead.
//
// Threading: the test's main thread.
class ScopedTestThreadPool {
 public:
  enum class StartMode { kStart, kDoNotStart };

  explicit ScopedTestThreadPool(std::string_view name = "TestPool",
                                size_t max_num_foreground_threads = 2,
                                StartMode start_mode = StartMode::kStart) {
    ThreadPoolInstance::Create(name);
    if (start_mode == StartMode::kStart)
      ThreadPoolInstance::Get()->Start(ThreadPoolInstance::InitParams(max_num_foreground_threads));
  }
  ScopedTestThreadPool(const ScopedTestThreadPool&) = delete;
  ScopedTestThreadPool& operator=(const ScopedTestThreadPool&) = delete;
  ~ScopedTestThreadPool() {
    ThreadPoolInstance* pool = ThreadPoolInstance::Get();
    CHECK(pool) << "the test replaced the thread pool";
    if (!joined_) pool->JoinForTesting();
    ThreadPoolInstance::Set(nullptr);
  }

  ThreadPoolInstance* get() const { return ThreadPoolInstance::Get(); }

  // For tests that join themselves (to look at what joining does).
  void JoinForTesting() {
    CHECK(!joined_);
    joined_ = true;
    get()->JoinForTesting();
  }

 private:
  bool joined_ = false;
};

}  // namespace base::internal

#endif  // BASE_TASK_THREAD_POOL_SCOPED_TEST_THREAD_POOL_H_
