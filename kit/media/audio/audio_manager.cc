// Copyright Orvo Studio authors.
#include "media/audio/audio_manager.h"

#include <utility>

#include "base/check.h"
#include "media/audio/audio_thread.h"

namespace media {

// static
std::unique_ptr<AudioManager> AudioManager::Create(std::unique_ptr<AudioThread> audio_thread,
                                                   AudioLogFactory* audio_log_factory) {
  CHECK(audio_thread);
  return std::unique_ptr<AudioManager>(
      new AudioManager(std::move(audio_thread), audio_log_factory));
}

AudioManager::AudioManager(std::unique_ptr<AudioThread> audio_thread,
                           AudioLogFactory* audio_log_factory)
    : audio_thread_(std::move(audio_thread)), audio_log_factory_(audio_log_factory) {}

AudioManager::~AudioManager() {
  Shutdown();
}

bool AudioManager::Shutdown() {
  if (!shut_down_) {
    audio_thread_->Stop();
    shut_down_ = true;
  }
  return true;
}

scoped_refptr<base::SingleThreadTaskRunner> AudioManager::GetTaskRunner() const {
  return audio_thread_->GetTaskRunner();
}

}  // namespace media
