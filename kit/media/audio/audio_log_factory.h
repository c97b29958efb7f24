// Copyright Orvo Studio authors.
#ifndef MEDIA_AUDIO_AUDIO_LOG_FACTORY_H_
#define MEDIA_AUDIO_AUDIO_LOG_FACTORY_H_

namespace media {

// Makes the logs in which audio streams describe what they do. The
// implementation decides where the logs go.
class AudioLogFactory {
 public:
  virtual ~AudioLogFactory() = default;
};

}  // namespace media

#endif  // MEDIA_AUDIO_AUDIO_LOG_FACTORY_H_
