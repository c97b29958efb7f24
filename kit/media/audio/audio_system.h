// Copyright Orvo Studio authors.
#ifndef MEDIA_AUDIO_AUDIO_SYSTEM_H_
#define MEDIA_AUDIO_AUDIO_SYSTEM_H_

namespace media {

// Answers questions about the audio devices (lists, parameters) on behalf of
// an audio service. The interface only: nothing implements the queries yet.
class AudioSystem {
 public:
  virtual ~AudioSystem() = default;
};

}  // namespace media

#endif  // MEDIA_AUDIO_AUDIO_SYSTEM_H_
