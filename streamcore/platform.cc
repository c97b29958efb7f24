// Copyright Orvo Studio authors.
#include "streamcore/platform.h"

#include <mutex>

#include "base/check.h"

namespace streamcore {

namespace {

Platform* g_platform = nullptr;

// Read from any thread, written once by InitThreads on the main thread.
std::mutex& MainTaskRunnerLock() {
  static std::mutex lock;
  return lock;
}
base::scoped_refptr<base::SingleThreadTaskRunner>& MainTaskRunner() {
  static auto* runner = new base::scoped_refptr<base::SingleThreadTaskRunner>();
  return *runner;
}

}  // namespace

Platform::Platform() = default;

Platform::~Platform() {
  if (g_platform == this)
    g_platform = nullptr;
}

// static
void Platform::EarlyInit(Platform* platform) {
  CHECK(platform);
  g_platform = platform;
}

// static
Platform* Platform::Current() {
  CHECK(g_platform);
  return g_platform;
}

// static
void Platform::InitThreads() {
  std::lock_guard<std::mutex> lock(MainTaskRunnerLock());
  MainTaskRunner() = base::SingleThreadTaskRunner::GetCurrentDefault();
}

base::scoped_refptr<base::SingleThreadTaskRunner> Platform::GetMainThreadTaskRunner() {
  std::lock_guard<std::mutex> lock(MainTaskRunnerLock());
  const bool created = static_cast<bool>(MainTaskRunner());
  CHECK(created) << "g_main_task_runner.IsCreated()";
  return MainTaskRunner();
}

}  // namespace streamcore
