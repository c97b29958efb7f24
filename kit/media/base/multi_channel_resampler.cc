// Copyright Orvo Studio authors.
#include "media/base/multi_channel_resampler.h"

#include <cstring>

#include "base/check.h"
#include "base/functional/bind.h"

namespace media {

MultiChannelResampler::MultiChannelResampler(int channels,
                                             double io_sample_rate_ratio,
                                             size_t request_frames,
                                             ReadCB read_cb)
    : read_cb_(std::move(read_cb)), wrapped_resampler_audio_bus_(AudioBus::CreateWrapper(channels)) {
  CHECK(channels > 0);
  resamplers_.reserve(channels);
  for (int i = 0; i < channels; ++i) {
    resamplers_.push_back(std::make_unique<SincResampler>(
        io_sample_rate_ratio, static_cast<int>(request_frames),
        base::BindRepeating(&MultiChannelResampler::ProvideInput, base::Unretained(this), i)));
  }
  // Every pull has the request size.
  resampler_audio_bus_ = AudioBus::Create(channels, static_cast<int>(request_frames));
  for (int i = 0; i < channels; ++i) {
    wrapped_resampler_audio_bus_->SetChannelData(i, resampler_audio_bus_->channel(i));
  }
}

MultiChannelResampler::~MultiChannelResampler() = default;

void MultiChannelResampler::Resample(int frames, AudioBus* audio_bus) {
  CHECK(audio_bus->channels() == static_cast<int>(resamplers_.size()));
  CHECK(frames <= audio_bus->frames());
  // Channel 0 pulls the input for every channel; the others then consume what
  // it stored, so all channels advance in step, one chunk at a time.
  output_frames_ready_ = 0;
  while (output_frames_ready_ < frames) {
    const int chunk = std::min(frames - output_frames_ready_, resamplers_[0]->request_frames());
    for (size_t i = 0; i < resamplers_.size(); ++i) {
      resamplers_[i]->Resample(chunk, audio_bus->channel(static_cast<int>(i)) + output_frames_ready_);
    }
    output_frames_ready_ += chunk;
  }
}

void MultiChannelResampler::ProvideInput(int channel, int frames, float* destination) {
  if (channel == 0) {
    // One pull for every channel, through a wrapper sized to this request.
    wrapped_resampler_audio_bus_->set_frames(frames);
    read_cb_.Run(output_frames_ready_, wrapped_resampler_audio_bus_.get());
  }
  std::memcpy(destination, resampler_audio_bus_->channel(channel), sizeof(float) * frames);
}

}  // namespace media
