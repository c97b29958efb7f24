// Copyright Orvo Studio authors.
#include "mojo/core/embedder/scoped_ipc_support.h"

#include <mutex>
#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/location.h"
#include "base/synchronization/waitable_event.h"

namespace mojo::core {

namespace {

std::mutex& IOTaskRunnerLock() {
  static std::mutex lock;
  return lock;
}

scoped_refptr<base::SingleThreadTaskRunner>& IOTaskRunner() {
  static auto* runner = new scoped_refptr<base::SingleThreadTaskRunner>();
  return *runner;
}

}  // namespace

ScopedIPCSupport::ScopedIPCSupport(
    scoped_refptr<base::SingleThreadTaskRunner> io_thread_task_runner,
    ShutdownPolicy shutdown_policy)
    : shutdown_policy_(shutdown_policy) {
  CHECK(io_thread_task_runner);
  std::lock_guard<std::mutex> lock(IOTaskRunnerLock());
  CHECK(!IOTaskRunner()) << "one ScopedIPCSupport at a time";
  IOTaskRunner() = std::move(io_thread_task_runner);
}

ScopedIPCSupport::~ScopedIPCSupport() {
  scoped_refptr<base::SingleThreadTaskRunner> io_task_runner;
  {
    std::lock_guard<std::mutex> lock(IOTaskRunnerLock());
    io_task_runner = std::move(IOTaskRunner());
  }
  if (shutdown_policy_ == ShutdownPolicy::CLEAN) {
    // Whatever channel work the IO thread still has queued runs before the
    // scope ends; a stopped IO thread has nothing left to finish.
    base::WaitableEvent done;
    if (io_task_runner->PostTask(
            FROM_HERE, base::BindOnce(&base::WaitableEvent::Signal, base::Unretained(&done)))) {
      done.Wait();
    }
  }
}

// static
scoped_refptr<base::SingleThreadTaskRunner> ScopedIPCSupport::GetIOTaskRunner() {
  std::lock_guard<std::mutex> lock(IOTaskRunnerLock());
  return IOTaskRunner();
}

}  // namespace mojo::core
