// Copyright Orvo Studio authors.
#include "media/base/audio_converter.h"

#include <algorithm>

#include "base/check.h"
#include "base/functional/bind.h"
#include "media/base/audio_fifo.h"
#include "media/base/channel_mixing_matrix.h"
#include "media/base/multi_channel_resampler.h"
#include "media/base/vector_math.h"

namespace media {

AudioConverter::AudioConverter(const AudioParameters& input_params,
                               const AudioParameters& output_params,
                               bool disable_fifo)
    : input_params_(input_params), output_params_(output_params) {
  CHECK(input_params.IsValid()) << "input_params.IsValid()";
  CHECK(output_params.IsValid()) << "output_params.IsValid()";
  if (input_params.channel_layout_config() != output_params.channel_layout_config()) {
    ChannelMixingMatrix matrix(input_params.channel_layout(), input_params.channels(),
                               output_params.channel_layout(), output_params.channels());
    matrix.CreateTransformationMatrix(&matrix_);
  }
  if (input_params.sample_rate() != output_params.sample_rate()) {
    resampler_ = std::make_unique<MultiChannelResampler>(
        input_params.channels(), static_cast<double>(input_params.sample_rate()) / output_params.sample_rate(),
        input_params.frames_per_buffer(),
        base::BindRepeating(&AudioConverter::SourceCallback, base::Unretained(this)));
  }
  // Rebuffering: output blocks of any size come out of a FIFO filled with
  // blocks of the input size (at the output rate).
  if (!disable_fifo && input_params.frames_per_buffer() != output_params.frames_per_buffer()) {
    const int block = input_params.frames_per_buffer();
    fifo_bus_ = AudioBus::Create(input_params.channels(), block);
    fifo_ = std::make_unique<AudioFifo>(input_params.channels(), block + output_params.frames_per_buffer());
  }
  if (!matrix_.empty()) {
    mix_bus_ = AudioBus::Create(input_params.channels(), output_params.frames_per_buffer());
  }
}

AudioConverter::~AudioConverter() = default;

void AudioConverter::AddInput(InputCallback* input) {
  CHECK(std::find(inputs_.begin(), inputs_.end(), input) == inputs_.end());
  inputs_.push_back(input);
}

void AudioConverter::RemoveInput(InputCallback* input) {
  inputs_.remove(input);
}

void AudioConverter::SourceCallback(int frames_delayed, AudioBus* dest) {
  const uint32_t delayed = initial_frames_delayed_ + static_cast<uint32_t>(frames_delayed);
  if (inputs_.empty()) {
    dest->Zero();
    return;
  }
  if (inputs_.size() == 1) {
    const double volume = inputs_.front()->ProvideInput(dest, delayed, glitch_info_);
    if (volume != 1.0) {
      dest->Scale(static_cast<float>(std::max(0.0, volume)));
    }
    return;
  }
  if (!input_scratch_ || input_scratch_->frames() != dest->frames()) {
    input_scratch_ = AudioBus::Create(dest->channels(), dest->frames());
  }
  dest->Zero();
  for (InputCallback* input : inputs_) {
    const float volume = static_cast<float>(input->ProvideInput(input_scratch_.get(), delayed, glitch_info_));
    if (volume <= 0) {
      continue;
    }
    for (int ch = 0; ch < dest->channels(); ++ch) {
      vector_math::FMAC(input_scratch_->channel(ch), volume, dest->frames(), dest->channel(ch));
    }
  }
}

void AudioConverter::ProduceResampled(int frames, AudioBus* dest) {
  if (resampler_) {
    resampler_->Resample(frames, dest);
    return;
  }
  // Same rate: the inputs deliver exactly the frames asked for.
  if (dest->frames() == frames) {
    SourceCallback(0, dest);
    return;
  }
  auto wrapper = AudioBus::CreateWrapper(dest->channels());
  for (int ch = 0; ch < dest->channels(); ++ch) {
    wrapper->SetChannelData(ch, dest->channel(ch));
  }
  wrapper->set_frames(frames);
  SourceCallback(0, wrapper.get());
}

void AudioConverter::MixChannels(const AudioBus* source, AudioBus* dest) {
  const int frames = dest->frames();
  dest->ZeroFrames(frames);
  for (int o = 0; o < dest->channels(); ++o) {
    for (int i = 0; i < source->channels(); ++i) {
      const float scale = matrix_[o][i];
      if (scale != 0.0f) {
        vector_math::FMAC(source->channel(i), scale, frames, dest->channel(o));
      }
    }
  }
}

void AudioConverter::Convert(AudioBus* dest) {
  ConvertWithInfo(0, AudioGlitchInfo(), dest);
}

void AudioConverter::ConvertWithInfo(uint32_t initial_frames_delayed, const AudioGlitchInfo& glitch_info,
                                     AudioBus* dest) {
  CHECK(dest->channels() == output_params_.channels()) << "dest->channels() == output_params_.channels()";
  initial_frames_delayed_ = initial_frames_delayed;
  glitch_info_ = glitch_info;
  AudioBus* target = mix_bus_ ? mix_bus_.get() : dest;
  if (mix_bus_ && mix_bus_->frames() != dest->frames()) {
    mix_bus_ = AudioBus::Create(input_params_.channels(), dest->frames());
    target = mix_bus_.get();
  }
  if (fifo_) {
    while (fifo_->frames() < dest->frames()) {
      ProduceResampled(fifo_bus_->frames(), fifo_bus_.get());
      fifo_->Push(fifo_bus_.get());
    }
    fifo_->Consume(target, 0, dest->frames());
  } else {
    ProduceResampled(dest->frames(), target);
  }
  if (mix_bus_) {
    MixChannels(mix_bus_.get(), dest);
  }
}

}  // namespace media
