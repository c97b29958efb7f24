// Copyright Orvo Studio authors.
#ifndef SERVICES_AUDIO_STREAM_FACTORY_H_
#define SERVICES_AUDIO_STREAM_FACTORY_H_

// The audio service's stream factory: opens output streams on the sound
// server (PulseAudio). Without a server every request fails; no device is
// invented.
// Threading: any thread; holds no state besides the time-out.

#include <memory>
#include <string>

#include "base/time/time.h"
#include "media/base/audio_parameters.h"
#include "media/base/audio_renderer_sink.h"

namespace media {
class PulseAudioOutputStream;
}

namespace audio {

class StreamFactory {
 public:
  // Every server operation of a stream's set-up is bounded by this.
  static constexpr base::TimeDelta kServerTimeout = base::Seconds(2);

  StreamFactory() = default;
  StreamFactory(const StreamFactory&) = delete;
  StreamFactory& operator=(const StreamFactory&) = delete;

  // Null when the stream cannot be opened (logged).
  std::unique_ptr<media::PulseAudioOutputStream> CreateOutputStream(
      const std::string& device_id,
      const media::AudioParameters& params,
      media::AudioRendererSink::RenderCallback* callback);
};

}  // namespace audio

#endif  // SERVICES_AUDIO_STREAM_FACTORY_H_
