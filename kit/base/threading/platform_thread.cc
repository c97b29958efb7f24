// Copyright Orvo Studio authors.
#include "base/threading/platform_thread.h"

#include <errno.h>
#include <sched.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <memory>

#include "base/check.h"

namespace base {

namespace {

// The kernel keeps 16 bytes of a thread's name, including the terminator.
constexpr size_t kMaxOsThreadNameBytes = 15;

thread_local std::string g_thread_name;
thread_local ThreadType g_thread_type = ThreadType::kDefault;
thread_local PlatformThreadId g_cached_tid = kInvalidThreadId;

int NiceValueFor(ThreadType type) {
  switch (type) {
    case ThreadType::kBackground:
      return 10;
    case ThreadType::kUtility:
      return 1;
    case ThreadType::kResourceEfficient:
    case ThreadType::kDefault:
      return 0;
    case ThreadType::kCompositing:
    case ThreadType::kDisplayCritical:
      return -8;
    case ThreadType::kRealtimeAudio:
      return -10;
  }
  return 0;
}

void ApplyThreadType(ThreadType type) {
  g_thread_type = type;
  // setpriority() on a tid changes only that thread on Linux. Raising the
  // priority needs CAP_SYS_NICE; without it the thread keeps running at its
  // old priority, which is harmless.
  setpriority(PRIO_PROCESS, static_cast<id_t>(PlatformThread::CurrentId()), NiceValueFor(type));
}

struct ThreadParams {
  PlatformThread::Delegate* delegate;
  ThreadType thread_type;
};

void* ThreadFunc(void* raw_params) {
  std::unique_ptr<ThreadParams> params(static_cast<ThreadParams*>(raw_params));
  PlatformThread::Delegate* delegate = params->delegate;
  if (params->thread_type != ThreadType::kDefault) ApplyThreadType(params->thread_type);
  params.reset();
  delegate->ThreadMain();
  return nullptr;
}

bool CreateThread(size_t stack_size, bool joinable, PlatformThread::Delegate* delegate,
                  PlatformThreadHandle* thread_handle, ThreadType thread_type) {
  CHECK(delegate);
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  if (!joinable) pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  if (stack_size == 0) stack_size = PlatformThread::GetDefaultThreadStackSize();
  if (stack_size > 0) pthread_attr_setstacksize(&attributes, stack_size);

  auto* params = new ThreadParams{delegate, thread_type};
  pthread_t handle;
  const int rv = pthread_create(&handle, &attributes, &ThreadFunc, params);
  pthread_attr_destroy(&attributes);
  if (rv != 0) {
    delete params;
    errno = rv;
    return false;
  }
  if (thread_handle) *thread_handle = PlatformThreadHandle(handle);
  return true;
}

}  // namespace

// static
PlatformThreadId PlatformThread::CurrentId() {
  // gettid() costs a system call; the id of a thread never changes.
  if (g_cached_tid == kInvalidThreadId) g_cached_tid = static_cast<pid_t>(syscall(SYS_gettid));
  return g_cached_tid;
}

// static
PlatformThreadRef PlatformThread::CurrentRef() {
  return PlatformThreadRef(pthread_self());
}

// static
PlatformThreadHandle PlatformThread::CurrentHandle() {
  return PlatformThreadHandle(pthread_self());
}

// static
void PlatformThread::YieldCurrentThread() {
  sched_yield();
}

// static
void PlatformThread::Sleep(TimeDelta duration) {
  if (!duration.is_positive()) return;
  timespec left = duration.ToTimeSpec();
  while (nanosleep(&left, &left) == -1 && errno == EINTR) {
  }
}

// static
void PlatformThread::SetName(const std::string& name) {
  g_thread_name = name;
  if (CurrentId() == getpid()) return;  // The main thread names the process.
  const std::string os_name = name.substr(0, kMaxOsThreadNameBytes);
  prctl(PR_SET_NAME, os_name.c_str());
}

// static
const char* PlatformThread::GetName() {
  return g_thread_name.c_str();
}

// static
bool PlatformThread::CreateWithType(size_t stack_size, Delegate* delegate,
                                    PlatformThreadHandle* thread_handle, ThreadType thread_type) {
  CHECK(thread_handle);
  return CreateThread(stack_size, /*joinable=*/true, delegate, thread_handle, thread_type);
}

// static
bool PlatformThread::CreateNonJoinable(size_t stack_size, Delegate* delegate) {
  return CreateNonJoinableWithType(stack_size, delegate, ThreadType::kDefault);
}

// static
bool PlatformThread::CreateNonJoinableWithType(size_t stack_size, Delegate* delegate,
                                               ThreadType thread_type) {
  return CreateThread(stack_size, /*joinable=*/false, delegate, nullptr, thread_type);
}

// static
void PlatformThread::Join(PlatformThreadHandle thread_handle) {
  CHECK(!thread_handle.is_null());
  const int rv = pthread_join(thread_handle.platform_handle(), nullptr);
  CHECK(rv == 0) << "pthread_join: " << strerror(rv);
}

// static
void PlatformThread::Detach(PlatformThreadHandle thread_handle) {
  CHECK(!thread_handle.is_null());
  pthread_detach(thread_handle.platform_handle());
}

// static
void PlatformThread::SetCurrentThreadType(ThreadType thread_type) {
  ApplyThreadType(thread_type);
}

// static
ThreadType PlatformThread::GetCurrentThreadType() {
  return g_thread_type;
}

// static
size_t PlatformThread::GetDefaultThreadStackSize() {
  // 0 lets pthread use its default (the RLIMIT_STACK size, usually 8 MiB).
  return 0;
}

}  // namespace base
