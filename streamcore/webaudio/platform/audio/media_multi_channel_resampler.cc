// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/media_multi_channel_resampler.h"

#include "base/check.h"
#include "base/functional/bind.h"
#include "streamcore/webaudio/platform/audio/audio_bus.h"

namespace blink {

MediaMultiChannelResampler::MediaMultiChannelResampler(int channels,
                                                       double io_sample_rate_ratio,
                                                       unsigned request_frames,
                                                       ReadCallback read_callback)
    : resampler_output_bus_wrapper_(AudioBus::Create(channels, request_frames, /*allocate=*/false)),
      read_callback_(std::move(read_callback)) {
  resampler_ = std::make_unique<media::MultiChannelResampler>(
      channels, io_sample_rate_ratio, request_frames,
      base::BindRepeating(&MediaMultiChannelResampler::ProvideResamplerInput, base::Unretained(this)));
}

MediaMultiChannelResampler::~MediaMultiChannelResampler() = default;

void MediaMultiChannelResampler::ResampleInternal(int frames, media::AudioBus* destination) {
  resampler_->Resample(frames, destination);
}

void MediaMultiChannelResampler::ProvideResamplerInput(int frame_delay, media::AudioBus* resampler_output_bus) {
  CHECK(static_cast<int>(resampler_output_bus_wrapper_->NumberOfChannels()) == resampler_output_bus->channels())
      << "static_cast<int>(resampler_output_bus_wrapper_->NumberOfChannels()) == resampler_output_bus->channels()";
  for (int i = 0; i < resampler_output_bus->channels(); ++i) {
    resampler_output_bus_wrapper_->SetChannelMemory(i, resampler_output_bus->channel(i),
                                                    resampler_output_bus->frames());
  }
  read_callback_.Run(frame_delay, resampler_output_bus_wrapper_.get());
}

}  // namespace blink
