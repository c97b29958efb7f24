// Copyright Orvo Studio authors.
#ifndef STREAMCORE_AUDIO_SERVICE_H_
#define STREAMCORE_AUDIO_SERVICE_H_

// The embedded audio service of the process, the audio system that asks it
// about devices, and the binder through which output devices reach its
// stream factory (PulseAudio playback streams).
//
// Threading: GetAudioService() on the main thread (its first call fixes the
// connection's sequence); the binder from any sequence.

#include <memory>

#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "services/audio/stream_factory_receiver.h"

namespace media {
class AudioSystem;
}

namespace streamcore {

// Starts the embedded audio service once; later calls do nothing more.
void GetAudioService();
bool IsAudioServiceStarted();

std::unique_ptr<media::AudioSystem> CreateAudioSystemForAudioService();

using AudioStreamFactoryBinder = base::RepeatingCallback<void(scoped_refptr<audio::StreamFactoryReceiver>)>;

// A new, never empty binder. Each run binds the receiver to the service's
// stream factory on the connection's sequence: at once when run there (or
// before any connection exists), else through a task posted to it.
AudioStreamFactoryBinder GetAudioServiceStreamFactoryBinder();

}  // namespace streamcore

#endif  // STREAMCORE_AUDIO_SERVICE_H_
