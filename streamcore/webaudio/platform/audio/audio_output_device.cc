// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/audio_output_device.h"

#include "base/check.h"
#include "services/audio/output_device.h"
#include "streamcore/audio_service.h"

namespace blink {

// static
std::unique_ptr<AudioOutputDevice> AudioOutputDevice::Create(const std::string& device_id,
                                                             const media::AudioParameters& params,
                                                             media::AudioRendererSink::RenderCallback* callback) {
  const streamcore::AudioStreamFactoryBinder binder = streamcore::GetAudioServiceStreamFactoryBinder();
  CHECK(!binder.is_null()) << "!holder_.is_null()";
  auto receiver = base::MakeRefCounted<audio::StreamFactoryReceiver>();
  binder.Run(receiver);
  std::unique_ptr<audio::OutputDevice> device = audio::OutputDevice::Create(receiver, params, callback, device_id);
  if (!device) {
    return nullptr;
  }
  return std::unique_ptr<AudioOutputDevice>(new AudioOutputDevice(std::move(device), params));
}

AudioOutputDevice::AudioOutputDevice(std::unique_ptr<audio::OutputDevice> device,
                                     const media::AudioParameters& params)
    : params_(params), output_device_(std::move(device)) {}

AudioOutputDevice::~AudioOutputDevice() = default;

void AudioOutputDevice::Start() {
  output_device_->Play();
}

void AudioOutputDevice::Resume() {
  output_device_->Play();
}

void AudioOutputDevice::Stop() {
  output_device_->Pause();
}

void AudioOutputDevice::Pause() {
  output_device_->Pause();
}

}  // namespace blink
