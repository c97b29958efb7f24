// Copyright Orvo Studio authors.
#include "services/audio/stream_factory.h"

#include "media/audio/pulse/pulse_output_stream.h"

namespace audio {

std::unique_ptr<media::PulseAudioOutputStream> StreamFactory::CreateOutputStream(
    const std::string& device_id,
    const media::AudioParameters& params,
    media::AudioRendererSink::RenderCallback* callback) {
  return media::PulseAudioOutputStream::Open(device_id, params, callback, kServerTimeout);
}

}  // namespace audio
