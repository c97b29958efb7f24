// Copyright Orvo Studio authors.
#ifndef MEDIA_AUDIO_AUDIO_LOG_H_
#define MEDIA_AUDIO_AUDIO_LOG_H_

// The life events of one audio stream or controller, as the audio service
// reports them. Where they go is the factory's choice.
// Threading: called on the audio threads; implementations must be safe there.

#include <string>

namespace media {

class AudioParameters;

class AudioLog {
 public:
  virtual ~AudioLog() = default;
  virtual void OnCreated(const AudioParameters& params, const std::string& device_id) = 0;
  virtual void OnStarted() = 0;
  virtual void OnStopped() = 0;
  virtual void OnClosed() = 0;
  virtual void OnError() = 0;
  virtual void OnSetVolume(double volume) = 0;
  virtual void OnProcessingStateChanged(const std::string& message) = 0;
  virtual void OnLogMessage(const std::string& message) = 0;
};

}  // namespace media

#endif  // MEDIA_AUDIO_AUDIO_LOG_H_
