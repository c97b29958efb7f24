// Copyright Orvo Studio authors.
#ifndef MOJO_CORE_EMBEDDER_SCOPED_IPC_SUPPORT_H_
#define MOJO_CORE_EMBEDDER_SCOPED_IPC_SUPPORT_H_

// Runs the IPC core's channel I/O on one IO thread for as long as it lives.
// With ShutdownPolicy::CLEAN the destructor waits until the IO thread has
// closed every channel; FAST drops them.
//
// Threading: construct and destroy on one thread (the main thread); the IO
// thread must outlive the scope. At most one scope at a time.

#include "base/memory/scoped_refptr.h"
#include "base/task/single_thread_task_runner.h"

namespace mojo::core {

class ScopedIPCSupport {
 public:
  enum class ShutdownPolicy {
    FAST,
    CLEAN,
  };

  ScopedIPCSupport(scoped_refptr<base::SingleThreadTaskRunner> io_thread_task_runner,
                   ShutdownPolicy shutdown_policy);
  ScopedIPCSupport(const ScopedIPCSupport&) = delete;
  ScopedIPCSupport& operator=(const ScopedIPCSupport&) = delete;
  ~ScopedIPCSupport();

  // The IO thread of the live scope; null when there is none.
  static scoped_refptr<base::SingleThreadTaskRunner> GetIOTaskRunner();

 private:
  const ShutdownPolicy shutdown_policy_;
};

}  // namespace mojo::core

#endif  // MOJO_CORE_EMBEDDER_SCOPED_IPC_SUPPORT_H_
