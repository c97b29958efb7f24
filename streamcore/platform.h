// Copyright Orvo Studio authors.
#ifndef STREAMCORE_PLATFORM_H_
#define STREAMCORE_PLATFORM_H_

// The process-wide platform object: every part of the system takes the main
// and IO task runners, paths and process-wide services from it.
//
// Least form: only making the object current and handing out the main
// thread's task runner. Early initialisation (feature list, logging, the main
// thread's sequence manager, ...), the IO thread, the worker pool, audio,
// tracing and the services come with the rest of the platform services.
//
// Threading: created, made current and given its threads on the main thread;
// GetMainThreadTaskRunner() may be called from any thread.

#include "base/memory/scoped_refptr.h"
#include "base/task/single_thread_task_runner.h"

namespace streamcore {

class Platform {
 public:
  Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  // Stops being current.
  virtual ~Platform();

  // Makes `platform` the current platform object. Called once, first, on the
  // thread that becomes the main thread.
  static void EarlyInit(Platform* platform);
  // The current platform object; stops the process when there is none.
  static Platform* Current();
  // Stores the calling thread's default task runner as the main thread's.
  static void InitThreads();

  // The main thread's task runner; stops the process before InitThreads().
  base::scoped_refptr<base::SingleThreadTaskRunner> GetMainThreadTaskRunner();
};

}  // namespace streamcore

#endif  // STREAMCORE_PLATFORM_H_
