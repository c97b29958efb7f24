// Copyright Orvo Studio authors.
#include "services/audio/in_process_audio_service.h"

#include <mutex>
#include <utility>

#include "base/check.h"

namespace audio {

namespace {

std::mutex& TaskRunnerLock() {
  static std::mutex lock;
  return lock;
}

scoped_refptr<base::SingleThreadTaskRunner>& ServiceTaskRunner() {
  static auto* runner = new scoped_refptr<base::SingleThreadTaskRunner>();
  return *runner;
}

}  // namespace

// static
void InProcessAudioService::StartOn(scoped_refptr<base::SingleThreadTaskRunner> task_runner) {
  CHECK(task_runner);
  std::lock_guard<std::mutex> lock(TaskRunnerLock());
  CHECK(!ServiceTaskRunner()) << "the in-process audio service starts once";
  ServiceTaskRunner() = std::move(task_runner);
}

// static
scoped_refptr<base::SingleThreadTaskRunner> InProcessAudioService::GetTaskRunner() {
  std::lock_guard<std::mutex> lock(TaskRunnerLock());
  return ServiceTaskRunner();
}

}  // namespace audio
