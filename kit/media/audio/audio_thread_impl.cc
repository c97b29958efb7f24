// Copyright Orvo Studio authors.
#include "media/audio/audio_thread_impl.h"

#include <utility>

#include "base/check.h"

namespace media {

namespace {

scoped_refptr<base::SingleThreadTaskRunner> StartThread(base::Thread* thread) {
  base::Thread::Options options;
  options.thread_type = base::ThreadType::kRealtimeAudio;
  // Audio cannot work without its thread; the OS refusing one is not
  // something the rest of the process recovers from either.
  CHECK(thread->StartWithOptions(std::move(options)));
  return thread->task_runner();
}

}  // namespace

AudioThreadImpl::AudioThreadImpl() : thread_("AudioThread"), task_runner_(StartThread(&thread_)) {}

AudioThreadImpl::~AudioThreadImpl() {
  Stop();
}

void AudioThreadImpl::Stop() {
  thread_.Stop();
}

scoped_refptr<base::SingleThreadTaskRunner> AudioThreadImpl::GetTaskRunner() {
  return task_runner_;
}

}  // namespace media
