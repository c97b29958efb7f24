// Copyright Orvo Studio authors.
#ifndef MEDIA_AUDIO_AUDIO_LOG_FACTORY_H_
#define MEDIA_AUDIO_AUDIO_LOG_FACTORY_H_

#include <memory>

#include "media/audio/audio_log.h"

namespace media {

// Makes the logs in which audio streams describe what they do. The
// implementation decides where the logs go.
class AudioLogFactory {
 public:
  enum AudioComponent {
    kAudioInputController,
    kAudioOutputController,
    kAudioOutputStream,
    kAudioInputStream,
    kAudioComponentMax,
  };

  virtual ~AudioLogFactory() = default;

  // A new log for one component instance, owned by the caller.
  virtual std::unique_ptr<AudioLog> CreateAudioLog(AudioComponent component, int component_id) = 0;
};

}  // namespace media

#endif  // MEDIA_AUDIO_AUDIO_LOG_FACTORY_H_
