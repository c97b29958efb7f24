// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_WTF_THREAD_SPECIFIC_H_
#define STREAMCORE_WEBAUDIO_WTF_THREAD_SPECIFIC_H_

// One `T` per thread, made on the thread's first access and freed when the
// thread exits. The engine's main thread is recognised by its stack: a
// caller whose stack position lies inside the main thread's estimated stack
// takes a plain pointer instead of the thread-local slot, which is cheaper
// and also works while the slot is being torn down at exit.
//
// Guarantees: a thread that never asks allocates nothing. The main thread's
// record is never freed. Records come from the fast-malloc partition, zeroed
// before `T` is constructed in them.
// Threading: Get() and the accessors from any thread, each seeing its own
// record. Ownership: the holder itself lives until the process ends (the
// engine never destroys it: a destructor would race threads still exiting).

#include <pthread.h>

#include <cstdint>
#include <new>

#include "base/check.h"
#include "streamcore/webaudio/wtf/allocator/partitions.h"
#include "streamcore/webaudio/wtf/wtf.h"

namespace WTF {

namespace internal {
// The main thread's stack top and a safe lower bound of its size, set at the
// end of WTF::Initialize(); null and 0 before.
extern void* g_main_thread_stack_start;
extern size_t g_main_thread_underestimated_stack_size;

// Whether the caller runs on the main thread's stack. False before
// WTF::Initialize() has estimated it.
inline bool MayBeMainThreadStack() {
  const auto start = reinterpret_cast<uintptr_t>(g_main_thread_stack_start);
  const auto position = reinterpret_cast<uintptr_t>(GetCurrentStackPosition());
  // Unsigned: a position above the start wraps to a huge distance.
  return start && start - position < g_main_thread_underestimated_stack_size;
}
}  // namespace internal

template <typename T>
class ThreadSpecific {
 public:
  ThreadSpecific() {
    const int error = pthread_key_create(&key_, &ThreadSpecific::Destroy);
    CHECK(error == 0) << "pthread_key_create";
  }
  ThreadSpecific(const ThreadSpecific&) = delete;
  ThreadSpecific& operator=(const ThreadSpecific&) = delete;
  ~ThreadSpecific() = delete;

  // Allocated by the engine's fast-malloc partition, like its other
  // long-lived objects.
  static void* operator new(size_t size) { return Partitions::FastMalloc(size, "WTF::ThreadSpecific"); }
  static void operator delete(void* ptr) { Partitions::FastFree(ptr); }

  // The calling thread's record, made on first access.
  T* Get() {
    const bool main_stack = internal::MayBeMainThreadStack();
    T* record = main_stack ? main_thread_ptr_ : static_cast<T*>(pthread_getspecific(key_));
    if (record) {
      return record;
    }
    record = new (Partitions::FastZeroedMalloc(sizeof(T), "WTF::ThreadSpecific<T>")) T();
    if (!main_stack && IsMainThread()) {
      main_thread_ptr_ = record;
    }
    pthread_setspecific(key_, record);
    return record;
  }
  T* operator->() { return Get(); }
  T& operator*() { return *Get(); }

  // Whether the calling thread has a record, without making one.
  bool IsSet() {
    return (internal::MayBeMainThreadStack() ? main_thread_ptr_ : nullptr) != nullptr ||
           pthread_getspecific(key_) != nullptr;
  }

 private:
  // Runs at the exit of every thread that made a record.
  static void Destroy(void* ptr) {
    // The main thread's record lives as long as the process: other objects
    // may still reach it from at-exit code.
    if (IsMainThread()) {
      return;
    }
    T* record = static_cast<T*>(ptr);
    record->~T();
    Partitions::FastFree(record);
  }

  T* main_thread_ptr_ = nullptr;
  pthread_key_t key_;
};

}  // namespace WTF

#endif  // STREAMCORE_WEBAUDIO_WTF_THREAD_SPECIFIC_H_
