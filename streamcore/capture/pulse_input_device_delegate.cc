// Copyright Orvo Studio authors.
#include "streamcore/capture/pulse_input_device_delegate.h"

#include <utility>

#include "base/functional/bind.h"
#include "media/audio/pulse/pulse_devices.h"
#include "media/base/channel_layout_config.h"
#include "streamcore/capture/shared_pulse_capture.h"

namespace streamcore {

PulseInputDeviceDelegate::PulseInputDeviceDelegate(std::string unique_id, bool is_input)
    : source_name_(media::PulseCaptureSourceName(unique_id, is_input)),
      params_(media::AudioParameters::AUDIO_PCM_LOW_LATENCY,
              media::ChannelLayoutConfig::Stereo(),
              48000,
              480) {}

void PulseInputDeviceDelegate::Open(base::OnceCallback<void(std::optional<AudioErrorType>)> done) {
  capture_ = SharedPulseCapture::Acquire(source_name_, params_);
  std::move(done).Run(capture_ ? std::nullopt : std::optional(AudioErrorType::kFailedToOpenDevice));
}

void PulseInputDeviceDelegate::Close(base::OnceClosure done) {
  capture_ = nullptr;
  std::move(done).Run();
}

std::optional<media::AudioParameters> PulseInputDeviceDelegate::GetAudioParams() const {
  return capture_ ? std::optional(params_) : std::nullopt;
}

void PulseInputDeviceDelegate::Start(CapturedAudioReceiver& receiver, base::OnceClosure done) {
  receiver_ = &receiver;
  capture_->AddReceiver(receiver_);
  std::move(done).Run();
}

void PulseInputDeviceDelegate::Stop(base::OnceClosure done) {
  if (capture_ && receiver_)
    capture_->RemoveReceiver(receiver_);
  receiver_ = nullptr;
  std::move(done).Run();
}

PulseInputDeviceDelegate::~PulseInputDeviceDelegate() {
  if (capture_ && receiver_)
    capture_->RemoveReceiver(receiver_);
}

}  // namespace streamcore
