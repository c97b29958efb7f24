// Copyright Orvo Studio authors.
#ifndef STREAMCORE_MEDIA_INTERNALS_H_
#define STREAMCORE_MEDIA_INTERNALS_H_

// The audio-log factory of the process: the logs it makes write the life
// events of audio streams to the application log.
//
// The process-wide object; it keeps no audio logs yet.
//
// Threading: GetInstance() from any thread; created on first use, never
// destroyed.

#include "media/audio/audio_log_factory.h"

namespace streamcore {

class MediaInternals : public media::AudioLogFactory {
 public:
  static MediaInternals* GetInstance();

  MediaInternals(const MediaInternals&) = delete;
  MediaInternals& operator=(const MediaInternals&) = delete;

 private:
  MediaInternals() = default;
  ~MediaInternals() override = default;
};

}  // namespace streamcore

#endif  // STREAMCORE_MEDIA_INTERNALS_H_
