// Copyright Orvo Studio authors.
#ifndef STREAMCORE_AUDIO_SERVICE_H_
#define STREAMCORE_AUDIO_SERVICE_H_

// The embedded audio service of the process and the audio system that asks
// it about devices.
//
// Starting the service is recorded and the audio system answers nothing;
// there is no service connection yet (GetAudioService() returns none until
// IPC bindings exist), no device queries and no stream factories.
//
// Threading: main thread.

#include <memory>

namespace media {
class AudioSystem;
}

namespace streamcore {

// Starts the embedded audio service once; later calls do nothing more.
void GetAudioService();
bool IsAudioServiceStarted();

std::unique_ptr<media::AudioSystem> CreateAudioSystemForAudioService();

}  // namespace streamcore

#endif  // STREAMCORE_AUDIO_SERVICE_H_
