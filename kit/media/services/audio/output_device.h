// Copyright Orvo Studio authors.
#ifndef SERVICES_AUDIO_OUTPUT_DEVICE_H_
#define SERVICES_AUDIO_OUTPUT_DEVICE_H_

// An output stream of the audio service, as a client holds it: created
// through a bound stream-factory receiver, it calls the render callback from
// the stream's own real-time thread while playing.
// Threading: created, played, paused and destroyed on one sequence.
// Ownership: borrows the render callback, which must outlive the device.

#include <memory>
#include <string>

#include "base/memory/scoped_refptr.h"
#include "media/base/audio_parameters.h"
#include "media/base/audio_renderer_sink.h"
#include "services/audio/stream_factory_receiver.h"

namespace media {
class PulseAudioOutputStream;
}

namespace audio {

class OutputDevice {
 public:
  // Null when the receiver is unbound or the stream cannot be opened.
  static std::unique_ptr<OutputDevice> Create(scoped_refptr<StreamFactoryReceiver> stream_factory,
                                              const media::AudioParameters& params,
                                              media::AudioRendererSink::RenderCallback* callback,
                                              const std::string& device_id);
  OutputDevice(const OutputDevice&) = delete;
  OutputDevice& operator=(const OutputDevice&) = delete;
  ~OutputDevice();

  void Play();
  void Pause();

 private:
  explicit OutputDevice(std::unique_ptr<media::PulseAudioOutputStream> stream);

  std::unique_ptr<media::PulseAudioOutputStream> stream_;
};

}  // namespace audio

#endif  // SERVICES_AUDIO_OUTPUT_DEVICE_H_
