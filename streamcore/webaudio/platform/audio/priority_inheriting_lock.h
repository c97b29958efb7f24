// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_PRIORITY_INHERITING_LOCK_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_PRIORITY_INHERITING_LOCK_H_

// A mutex with the priority-inheritance protocol, for locks that the
// real-time render thread shares with threads of lower priority (the sound
// server's stream thread): while a low-priority holder keeps the render
// thread waiting it runs at the render thread's priority, so a third,
// middle-priority thread cannot stretch the wait.
// Threading: any thread. Not recursive.

#include <pthread.h>

namespace blink {

class PriorityInheritingLock {
 public:
  PriorityInheritingLock();
  PriorityInheritingLock(const PriorityInheritingLock&) = delete;
  PriorityInheritingLock& operator=(const PriorityInheritingLock&) = delete;
  ~PriorityInheritingLock();

  void Acquire();
  void Release();

 private:
  pthread_mutex_t mutex_;
};

class PriorityInheritingAutoLock {
 public:
  explicit PriorityInheritingAutoLock(PriorityInheritingLock& lock) : lock_(lock) { lock_.Acquire(); }
  PriorityInheritingAutoLock(const PriorityInheritingAutoLock&) = delete;
  PriorityInheritingAutoLock& operator=(const PriorityInheritingAutoLock&) = delete;
  ~PriorityInheritingAutoLock() { lock_.Release(); }

 private:
  PriorityInheritingLock& lock_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_PRIORITY_INHERITING_LOCK_H_
