// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_WTF_THREADING_H_
#define STREAMCORE_WEBAUDIO_WTF_THREADING_H_

// The engine's per-thread record: today only the thread's platform id, the
// place where per-thread engine state goes.
// Threading: Initialize() once, inside WTF::Initialize(), on the main thread
// before other threads exist; Current() from any thread, each getting its
// own record. Ownership: records belong to the holder (freed at thread exit,
// the main thread's never); the holder lives until the process ends.

#include "base/threading/platform_thread.h"

namespace WTF {

template <typename T>
class ThreadSpecific;

class Threading {
 public:
  // Makes the holder of the per-thread records and the calling thread's own.
  static void Initialize();
  static bool IsInitialized();

  // The calling thread's record, made on first access. Requires Initialize().
  static Threading& Current();
  // Whether the calling thread has a record yet (makes none).
  static bool HasRecordForCurrentThread();

  Threading();
  Threading(const Threading&) = delete;
  Threading& operator=(const Threading&) = delete;

  base::PlatformThreadId thread_id() const { return thread_id_; }

 private:
  static ThreadSpecific<Threading>* static_data_;

  base::PlatformThreadId thread_id_;
};

}  // namespace WTF

#endif  // STREAMCORE_WEBAUDIO_WTF_THREADING_H_
