// Copyright Orvo Studio authors.
#ifndef BASE_THREADING_PLATFORM_THREAD_H_
#define BASE_THREADING_PLATFORM_THREAD_H_

// Thin layer over the OS threads: identity, naming, sleeping, priority
// (ThreadType) and raw creation. Most code wants base::Thread or the thread
// pool instead.
//
// Names: SetName() keeps the full name for GetName() and gives the OS the
// first 15 bytes (the kernel limit of /proc/<pid>/task/<tid>/comm). The
// process's main thread keeps its OS name (renaming it would rename the
// process for ps and kill by name); GetName() still returns the new name.
//
// Thread types map to nice values where the system lets us set them; a type
// the process may not raise itself to (no CAP_SYS_NICE) leaves the priority
// unchanged and is still reported by GetCurrentThreadType().

#include <pthread.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

#include "base/time/time.h"

namespace base {

using PlatformThreadId = pid_t;
inline constexpr PlatformThreadId kInvalidThreadId = 0;

// A comparable reference to a thread, valid while it runs.
class PlatformThreadRef {
 public:
  constexpr PlatformThreadRef() = default;
  explicit PlatformThreadRef(pthread_t id) : id_(id), is_set_(true) {}
  bool operator==(const PlatformThreadRef& other) const {
    return is_set_ == other.is_set_ && (!is_set_ || pthread_equal(id_, other.id_));
  }
  bool is_null() const { return !is_set_; }

 private:
  pthread_t id_{};
  bool is_set_ = false;
};

// The joinable handle Create() returns.
class PlatformThreadHandle {
 public:
  PlatformThreadHandle() = default;
  explicit PlatformThreadHandle(pthread_t handle) : handle_(handle), is_set_(true) {}
  bool is_null() const { return !is_set_; }
  pthread_t platform_handle() const { return handle_; }

 private:
  pthread_t handle_{};
  bool is_set_ = false;
};

// Priority classes, lowest first.
enum class ThreadType : int {
  kBackground,
  kUtility,
  kResourceEfficient,
  kDefault,
  kCompositing,
  kDisplayCritical,
  kRealtimeAudio,
  kMaxValue = kRealtimeAudio,
};

class PlatformThread {
 public:
  // What a created thread runs.
  class Delegate {
   public:
    virtual void ThreadMain() = 0;

   protected:
    virtual ~Delegate() = default;
  };

  PlatformThread() = delete;

  static PlatformThreadId CurrentId();
  static PlatformThreadRef CurrentRef();
  static PlatformThreadHandle CurrentHandle();
  static void YieldCurrentThread();
  // Blocks the calling thread for `duration` of real time (not mock time).
  static void Sleep(TimeDelta duration);

  static void SetName(const std::string& name);
  // The full name given to SetName() on this thread ("" if none).
  static const char* GetName();

  // Starts a joinable thread running `delegate->ThreadMain()`; 0 for
  // `stack_size` means the default. False when the OS refuses (no thread is
  // running then). `delegate` must outlive the thread.
  static bool Create(size_t stack_size, Delegate* delegate, PlatformThreadHandle* thread_handle) {
    return CreateWithType(stack_size, delegate, thread_handle, ThreadType::kDefault);
  }
  static bool CreateWithType(size_t stack_size, Delegate* delegate,
                             PlatformThreadHandle* thread_handle, ThreadType thread_type);
  // A thread nobody joins; it frees itself on exit.
  static bool CreateNonJoinable(size_t stack_size, Delegate* delegate);
  static bool CreateNonJoinableWithType(size_t stack_size, Delegate* delegate,
                                        ThreadType thread_type);
  // Waits for the thread to end.
  static void Join(PlatformThreadHandle thread_handle);
  static void Detach(PlatformThreadHandle thread_handle);

  static void SetCurrentThreadType(ThreadType thread_type);
  static ThreadType GetCurrentThreadType();

  static size_t GetDefaultThreadStackSize();
};

}  // namespace base

#endif  // BASE_THREADING_PLATFORM_THREAD_H_
