// Copyright Orvo Studio authors.
#include "base/task/thread_pool.h"

#include <utility>

#include "base/check.h"
#include "base/task/thread_pool/thread_pool_impl.h"
#include "base/task/thread_pool/thread_pool_instance.h"

namespace base {

namespace {

internal::ThreadPoolImpl* GetThreadPoolImpl() {
  ThreadPoolInstance* instance = ThreadPoolInstance::Get();
  CHECK(instance) << "base::ThreadPool used before a thread pool exists: call "
                     "base::ThreadPoolInstance::Create() at start-up (in tests, keep a "
                     "TaskEnvironment in the fixture)";
  // Every pool that can be made is a ThreadPoolImpl: Create() makes one, and
  // tests set one made by their task environment.
  return static_cast<internal::ThreadPoolImpl*>(instance);
}

}  // namespace

// static
bool ThreadPool::PostTask(const Location& from_here, OnceClosure task) {
  return PostDelayedTask(from_here, TaskTraits(), std::move(task), TimeDelta());
}

// static
bool ThreadPool::PostTask(const Location& from_here, const TaskTraits& traits, OnceClosure task) {
  return PostDelayedTask(from_here, traits, std::move(task), TimeDelta());
}

// static
bool ThreadPool::PostDelayedTask(const Location& from_here, OnceClosure task, TimeDelta delay) {
  return PostDelayedTask(from_here, TaskTraits(), std::move(task), delay);
}

// static
bool ThreadPool::PostDelayedTask(const Location& from_here, const TaskTraits& traits,
                                 OnceClosure task, TimeDelta delay) {
  return GetThreadPoolImpl()->PostDelayedTask(from_here, traits, std::move(task), delay);
}

// static
bool ThreadPool::PostTaskAndReply(const Location& from_here, OnceClosure task,
                                  OnceClosure reply) {
  return PostTaskAndReply(from_here, TaskTraits(), std::move(task), std::move(reply));
}

// static
bool ThreadPool::PostTaskAndReply(const Location& from_here, const TaskTraits& traits,
                                  OnceClosure task, OnceClosure reply) {
  return CreateTaskRunner(traits)->PostTaskAndReply(from_here, std::move(task), std::move(reply));
}

// static
scoped_refptr<TaskRunner> ThreadPool::CreateTaskRunner(const TaskTraits& traits) {
  return GetThreadPoolImpl()->CreateTaskRunner(traits);
}

// static
scoped_refptr<SequencedTaskRunner> ThreadPool::CreateSequencedTaskRunner(
    const TaskTraits& traits) {
  return GetThreadPoolImpl()->CreateSequencedTaskRunner(traits);
}

// static
scoped_refptr<SingleThreadTaskRunner> ThreadPool::CreateSingleThreadTaskRunner(
    const TaskTraits& traits, SingleThreadTaskRunnerThreadMode thread_mode) {
  return GetThreadPoolImpl()->CreateSingleThreadTaskRunner(traits, thread_mode);
}

}  // namespace base
