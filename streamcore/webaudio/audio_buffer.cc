// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_buffer.h"

#include <algorithm>

#include "base/check.h"
#include "streamcore/webaudio/base_audio_context.h"
#include "streamcore/webaudio/platform/audio/audio_bus.h"
#include "streamcore/webaudio/platform/audio/audio_utilities.h"

namespace blink {

AudioBuffer::AudioBuffer(unsigned number_of_channels, unsigned number_of_frames, float sample_rate, Storage storage)
    : sample_rate_(sample_rate), length_(number_of_frames) {
  for (unsigned c = 0; c < number_of_channels; ++c) {
    channels_.push_back(storage == Storage::kZeroed ? Float32Array::Create(number_of_frames)
                                                    : Float32Array::CreateWithCapacity(number_of_frames));
  }
}

// static
bool AudioBuffer::IsValid(unsigned number_of_channels, unsigned number_of_frames, float sample_rate) {
  return audio_utilities::IsValidAudioBufferSampleRate(sample_rate) && number_of_channels > 0 &&
         number_of_channels <= BaseAudioContext::MaxNumberOfChannels() && number_of_frames > 0;
}

// static
scoped_refptr<AudioBuffer> AudioBuffer::Make(unsigned number_of_channels, unsigned number_of_frames,
                                             float sample_rate, Storage storage) {
  if (!IsValid(number_of_channels, number_of_frames, sample_rate)) {
    return nullptr;
  }
  scoped_refptr<AudioBuffer> buffer(new AudioBuffer(number_of_channels, number_of_frames, sample_rate, storage));
  return buffer->CreatedSuccessfully(number_of_channels) ? buffer : nullptr;
}

// static
scoped_refptr<AudioBuffer> AudioBuffer::Create(unsigned number_of_channels, unsigned number_of_frames,
                                               float sample_rate) {
  return Make(number_of_channels, number_of_frames, sample_rate, Storage::kZeroed);
}

// static
scoped_refptr<AudioBuffer> AudioBuffer::Create(const AudioBufferOptions* options) {
  return Create(options->numberOfChannels, options->length, options->sampleRate);
}

// static
scoped_refptr<AudioBuffer> AudioBuffer::CreateUninitialized(unsigned number_of_channels, unsigned number_of_frames,
                                                            float sample_rate) {
  return Make(number_of_channels, number_of_frames, sample_rate, Storage::kCapacityOnly);
}

// static
scoped_refptr<AudioBuffer> AudioBuffer::CreateFromAudioBus(AudioBus* bus) {
  if (!bus) {
    return nullptr;
  }
  scoped_refptr<AudioBuffer> buffer = CreateUninitialized(bus->NumberOfChannels(), bus->length(), bus->SampleRate());
  if (!buffer) {
    return nullptr;
  }
  for (unsigned c = 0; c < bus->NumberOfChannels(); ++c) {
    std::copy_n(bus->Channel(c)->Data(), bus->length(), buffer->channels_[c]->Data());
  }
  return buffer;
}

scoped_refptr<Float32Array> AudioBuffer::getChannelData(unsigned channel_index) {
  CHECK(channel_index < channels_.size()) << "channel_index < channels_.size()";
  return channels_[channel_index];
}

void AudioBuffer::copyFromChannel(scoped_refptr<Float32Array> destination, int channel_number,
                                  size_t buffer_offset) {
  CHECK(channel_number >= 0) << "channel_number >= 0";
  CHECK(static_cast<uint32_t>(channel_number) < channels_.size())
      << "static_cast<uint32_t>(channel_number) < channels_.size()";
  const Float32Array& channel = *channels_[channel_number];
  if (buffer_offset >= channel.size() || !destination || destination->size() == 0) {
    return;
  }
  const size_t count = std::min(channel.size() - buffer_offset, destination->size());
  std::copy_n(channel.Data() + buffer_offset, count, destination->Data());
}

void AudioBuffer::copyToChannel(scoped_refptr<Float32Array> source, int channel_number, size_t buffer_offset) {
  CHECK(channel_number >= 0) << "channel_number >= 0";
  CHECK(static_cast<uint32_t>(channel_number) < channels_.size())
      << "static_cast<uint32_t>(channel_number) < channels_.size()";
  Float32Array& channel = *channels_[channel_number];
  if (buffer_offset >= channel.size() || !source) {
    return;
  }
  const size_t count = std::min(channel.size() - buffer_offset, source->size());
  std::copy_n(source->Data(), count, channel.Data() + buffer_offset);
}

void AudioBuffer::Zero() {
  for (auto& channel : channels_) {
    std::fill_n(channel->Data(), channel->capacity(), 0.0f);
  }
}

std::unique_ptr<SharedAudioBuffer> AudioBuffer::CreateSharedAudioBuffer() const {
  return std::make_unique<SharedAudioBuffer>(sample_rate_, length_, channels_);
}

}  // namespace blink
