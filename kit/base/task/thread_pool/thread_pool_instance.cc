// Copyright Orvo Studio authors.
#include "base/task/thread_pool/thread_pool_instance.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

#include "base/check.h"
#include "base/task/thread_pool/thread_pool_impl.h"

namespace base {

namespace {
// Read by posting code on any thread; written only while no task can be
// posting (start-up, tear-down).
std::atomic<ThreadPoolInstance*> g_thread_pool{nullptr};

size_t DefaultMaxNumForegroundThreads() {
  // One worker per processor but one (the main thread's), and at least three,
  // so that a blocked task does not starve a small machine.
  const size_t processors = std::max(1u, std::thread::hardware_concurrency());
  return std::max<size_t>(3, processors - 1);
}
}  // namespace

ThreadPoolInstance::InitParams::InitParams(size_t max_num_foreground_threads)
    : InitParams(max_num_foreground_threads, max_num_foreground_threads) {}

ThreadPoolInstance::InitParams::InitParams(size_t max_num_foreground_threads,
                                           size_t max_num_utility_threads)
    : max_num_foreground_threads(max_num_foreground_threads),
      max_num_utility_threads(max_num_utility_threads) {}

ThreadPoolInstance::ScopedExecutionFence::ScopedExecutionFence() {
  CHECK(Get()) << "an execution fence needs a thread pool";
  Get()->BeginFence();
}

ThreadPoolInstance::ScopedExecutionFence::~ScopedExecutionFence() {
  CHECK(Get());
  Get()->EndFence();
}

ThreadPoolInstance::ScopedBestEffortExecutionFence::ScopedBestEffortExecutionFence() {
  CHECK(Get()) << "an execution fence needs a thread pool";
  Get()->BeginBestEffortFence();
}

ThreadPoolInstance::ScopedBestEffortExecutionFence::~ScopedBestEffortExecutionFence() {
  CHECK(Get());
  Get()->EndBestEffortFence();
}

ThreadPoolInstance::ThreadPoolInstance() = default;
ThreadPoolInstance::~ThreadPoolInstance() = default;

// static
void ThreadPoolInstance::Create(std::string_view name) {
  CHECK(!Get()) << "a thread pool exists already";
  Set(std::make_unique<internal::ThreadPoolImpl>(name));
}

// static
void ThreadPoolInstance::StartWithDefaultParams() {
  CHECK(Get()) << "StartWithDefaultParams() before ThreadPoolInstance::Create()";
  Get()->Start(InitParams(DefaultMaxNumForegroundThreads()));
}

// static
void ThreadPoolInstance::CreateAndStartWithDefaultParams(std::string_view name) {
  Create(name);
  StartWithDefaultParams();
}

// static
void ThreadPoolInstance::Set(std::unique_ptr<ThreadPoolInstance> thread_pool) {
  std::unique_ptr<ThreadPoolInstance> previous(
      g_thread_pool.exchange(thread_pool.release(), std::memory_order_acq_rel));
  // `previous` is destroyed here, after the new pool took its place.
}

// static
ThreadPoolInstance* ThreadPoolInstance::Get() {
  return g_thread_pool.load(std::memory_order_acquire);
}

}  // namespace base
