// Copyright Orvo Studio authors.
#ifndef STREAMCORE_MEDIA_INTERNALS_H_
#define STREAMCORE_MEDIA_INTERNALS_H_

// The audio-log factory of the process: the logs it makes write the life
// events of audio streams to the application log (INFO lines); starts, stops
// and closes are not worth a line.
//
// Threading: GetInstance() from any thread; created on first use, never
// destroyed. Its logs are used on the audio threads.

#include "media/audio/audio_log_factory.h"

namespace streamcore {

class MediaInternals : public media::AudioLogFactory {
 public:
  static MediaInternals* GetInstance();

  MediaInternals(const MediaInternals&) = delete;
  MediaInternals& operator=(const MediaInternals&) = delete;

  // The component kind and id are not used: every log writes alike.
  std::unique_ptr<media::AudioLog> CreateAudioLog(AudioComponent component, int component_id) override;

 private:
  MediaInternals() = default;
  ~MediaInternals() override = default;
};

}  // namespace streamcore

#endif  // STREAMCORE_MEDIA_INTERNALS_H_
