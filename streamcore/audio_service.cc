// Copyright Orvo Studio authors.
#include "streamcore/audio_service.h"

#include "media/audio/audio_system.h"

namespace streamcore {

namespace {

bool g_audio_service_started = false;

class AudioSystemToServiceAdapter : public media::AudioSystem {};

}  // namespace

void GetAudioService() {
  g_audio_service_started = true;
}

bool IsAudioServiceStarted() {
  return g_audio_service_started;
}

std::unique_ptr<media::AudioSystem> CreateAudioSystemForAudioService() {
  return std::make_unique<AudioSystemToServiceAdapter>();
}

}  // namespace streamcore
