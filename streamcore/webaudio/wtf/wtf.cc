// Copyright Orvo Studio authors.
#include "streamcore/webaudio/wtf/wtf.h"

#include <pthread.h>

#include <atomic>

#include "base/check.h"
#include "streamcore/webaudio/wtf/threading.h"

namespace WTF {

namespace {

constexpr size_t kMainThreadStackSize = 8 * 1024 * 1024;

std::atomic<bool> g_initialized{false};
thread_local bool g_is_main_thread = false;
thread_local base::PlatformThreadId g_id = base::kInvalidThreadId;
base::PlatformThreadId g_main_thread_identifier = base::kInvalidThreadId;

struct StackBounds {
  void* start = nullptr;  // The top: stacks grow down.
  size_t size = 0;
};

StackBounds GetThreadStackBounds() {
  pthread_attr_t attr;
  StackBounds bounds;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) {
    return bounds;
  }
  void* low = nullptr;
  size_t size = 0;
  if (pthread_attr_getstack(&attr, &low, &size) == 0) {
    bounds.start = static_cast<char*>(low) + size;
    bounds.size = size;
  }
  pthread_attr_destroy(&attr);
  return bounds;
}

}  // namespace

namespace internal {
void* g_main_thread_stack_start = nullptr;
size_t g_main_thread_underestimated_stack_size = 0;
}  // namespace internal

void Initialize() {
  CHECK(!g_initialized.exchange(true)) << "!g_initialized";
  g_is_main_thread = true;
  g_main_thread_identifier = CurrentThread();
  // Before the stack estimate exists, so the main thread's record is made
  // through the thread-local slot and also kept as the main-thread pointer.
  Threading::Initialize();
  // Leave 8 bytes of slack at the top, as a stack position test compares
  // addresses strictly below the start.
  const StackBounds bounds = GetThreadStackBounds();
  internal::g_main_thread_stack_start = static_cast<char*>(bounds.start) - 8;
  internal::g_main_thread_underestimated_stack_size =
      base::PlatformThread::CurrentId() == getpid() ? kMainThreadStackSize - 8
                                                    : (bounds.size < 9 ? bounds.size : bounds.size - 8);
}

bool IsMainThread() {
  return g_is_main_thread;
}

base::PlatformThreadId CurrentThread() {
  if (g_id == base::kInvalidThreadId) {
    g_id = base::PlatformThread::CurrentId();
  }
  return g_id;
}

size_t GetUnderestimatedStackSize() {
  if (IsMainThread()) {
    return kMainThreadStackSize;
  }
  return GetThreadStackBounds().size;
}

void* GetStackStart() {
  return GetThreadStackBounds().start;
}

void* GetCurrentStackPosition() {
  return __builtin_frame_address(0);
}

}  // namespace WTF
