// Copyright Orvo Studio authors.
#include "services/audio/output_device.h"

#include "media/audio/pulse/pulse_output_stream.h"
#include "services/audio/stream_factory.h"

namespace audio {

// static
std::unique_ptr<OutputDevice> OutputDevice::Create(scoped_refptr<StreamFactoryReceiver> stream_factory,
                                                   const media::AudioParameters& params,
                                                   media::AudioRendererSink::RenderCallback* callback,
                                                   const std::string& device_id) {
  StreamFactory* factory = stream_factory ? stream_factory->factory() : nullptr;
  if (!factory) {
    return nullptr;
  }
  std::unique_ptr<media::PulseAudioOutputStream> stream = factory->CreateOutputStream(device_id, params, callback);
  if (!stream) {
    return nullptr;
  }
  return std::unique_ptr<OutputDevice>(new OutputDevice(std::move(stream)));
}

OutputDevice::OutputDevice(std::unique_ptr<media::PulseAudioOutputStream> stream) : stream_(std::move(stream)) {}

OutputDevice::~OutputDevice() = default;

void OutputDevice::Play() {
  stream_->Play();
}

void OutputDevice::Pause() {
  stream_->Pause();
}

}  // namespace audio
