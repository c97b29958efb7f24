// Copyright Orvo Studio authors.
#include "streamcore/capture/pulse_input_device_delegate.h"

#include <utility>

#include "base/functional/bind.h"
#include "media/audio/pulse/pulse_devices.h"
#include "media/audio/pulse/pulse_input_stream.h"
#include "media/base/audio_bus.h"
#include "media/base/channel_layout_config.h"

namespace streamcore {

namespace {
// Long enough for a busy server, short enough that the main thread, which
// waits for the answer, stays responsive.
constexpr base::TimeDelta kOpenTimeout = base::Seconds(2);
}  // namespace

PulseInputDeviceDelegate::PulseInputDeviceDelegate(std::string unique_id, bool is_input)
    : source_name_(media::PulseCaptureSourceName(unique_id, is_input)),
      params_(media::AudioParameters::AUDIO_PCM_LOW_LATENCY,
              media::ChannelLayoutConfig::Stereo(),
              48000,
              480) {}

PulseInputDeviceDelegate::~PulseInputDeviceDelegate() = default;

void PulseInputDeviceDelegate::Open(base::OnceCallback<void(std::optional<AudioErrorType>)> done) {
  stream_ = media::PulseAudioInputStream::Open(source_name_, params_, kOpenTimeout);
  std::move(done).Run(stream_ ? std::nullopt : std::optional(AudioErrorType::kFailedToOpenDevice));
}

void PulseInputDeviceDelegate::Close(base::OnceClosure done) {
  stream_.reset();
  std::move(done).Run();
}

std::optional<media::AudioParameters> PulseInputDeviceDelegate::GetAudioParams() const {
  return stream_ ? std::optional(params_) : std::nullopt;
}

void PulseInputDeviceDelegate::Start(CapturedAudioReceiver& receiver, base::OnceClosure done) {
  CapturedAudioReceiver* target = &receiver;
  stream_->Start(
      base::BindRepeating([](CapturedAudioReceiver* target, const media::AudioBus& block,
                             base::TimeTicks time) { target->OnCapturedAudio(block, time); },
                          target),
      base::BindRepeating([](CapturedAudioReceiver* target,
                             const std::string& message) { target->OnAudioError(message); },
                          target));
  std::move(done).Run();
}

void PulseInputDeviceDelegate::Stop(base::OnceClosure done) {
  if (stream_)
    stream_->Stop();
  std::move(done).Run();
}

}  // namespace streamcore
