// Copyright Orvo Studio authors.
#include "media/base/audio_bus.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "media/base/audio_parameters.h"
#include "media/base/limits.h"

namespace media {
namespace {

constexpr int kFloatsPerAlignment = AudioBus::kChannelAlignment / static_cast<int>(sizeof(float));

// Rounds each channel up to whole alignment units so the next channel starts
// aligned too.
int AlignedFrames(int frames) {
  return (frames + kFloatsPerAlignment - 1) / kFloatsPerAlignment * kFloatsPerAlignment;
}

bool IsAligned(const void* p) {
  return reinterpret_cast<uintptr_t>(p) % AudioBus::kChannelAlignment == 0;
}

void ValidateConfig(int channels, int frames) {
  CHECK(frames > 0);
  CHECK(channels > 0);
  CHECK(channels <= limits::kMaxChannels);
}

}  // namespace

void AudioBus::AlignedFree::operator()(float* p) const {
  std::free(p);
}

AudioBus::AudioBus(int channels, int frames) : frames_(frames) {
  ValidateConfig(channels, frames);
  const int aligned_frames = AlignedFrames(frames);
  const size_t bytes = sizeof(float) * static_cast<size_t>(aligned_frames) * channels;
  float* data = static_cast<float*>(std::aligned_alloc(kChannelAlignment, bytes));
  CHECK(data);
  std::memset(data, 0, bytes);
  data_.reset(data);
  BuildChannelData(channels, aligned_frames, data);
}

AudioBus::AudioBus(int channels, int frames, float* data) : frames_(frames) {
  ValidateConfig(channels, frames);
  CHECK(IsAligned(data));
  BuildChannelData(channels, AlignedFrames(frames), data);
}

AudioBus::AudioBus(int frames, const std::vector<float*>& channel_data)
    : channel_data_(channel_data), frames_(frames) {
  ValidateConfig(static_cast<int>(channel_data_.size()), frames);
  for (float* p : channel_data_) {
    CHECK(IsAligned(p));
  }
}

AudioBus::AudioBus(int channels) : channel_data_(channels), can_set_channel_data_(true) {
  CHECK(channels > 0);
  CHECK(channels <= limits::kMaxChannels);
}

AudioBus::~AudioBus() = default;

void AudioBus::BuildChannelData(int channels, int aligned_frames, float* data) {
  channel_data_.reserve(channels);
  for (int i = 0; i < channels; ++i) {
    channel_data_.push_back(data + static_cast<size_t>(i) * aligned_frames);
  }
}

// static
std::unique_ptr<AudioBus> AudioBus::Create(int channels, int frames) {
  return std::unique_ptr<AudioBus>(new AudioBus(channels, frames));
}

// static
std::unique_ptr<AudioBus> AudioBus::Create(const AudioParameters& params) {
  return Create(params.channels(), params.frames_per_buffer());
}

// static
std::unique_ptr<AudioBus> AudioBus::CreateWrapper(int channels) {
  return std::unique_ptr<AudioBus>(new AudioBus(channels));
}

// static
std::unique_ptr<AudioBus> AudioBus::WrapVector(int frames, const std::vector<float*>& channel_data) {
  return std::unique_ptr<AudioBus>(new AudioBus(frames, channel_data));
}

// static
std::unique_ptr<AudioBus> AudioBus::WrapMemory(int channels, int frames, void* data) {
  return std::unique_ptr<AudioBus>(new AudioBus(channels, frames, static_cast<float*>(data)));
}

// static
std::unique_ptr<AudioBus> AudioBus::WrapMemory(const AudioParameters& params, void* data) {
  return WrapMemory(params.channels(), params.frames_per_buffer(), data);
}

// static
int AudioBus::CalculateMemorySize(int channels, int frames) {
  return static_cast<int>(sizeof(float)) * channels * AlignedFrames(frames);
}

// static
int AudioBus::CalculateMemorySize(const AudioParameters& params) {
  return CalculateMemorySize(params.channels(), params.frames_per_buffer());
}

void AudioBus::SetChannelData(int channel, float* data) {
  CHECK(can_set_channel_data_);
  CHECK(data);
  CHECK(IsAligned(data));
  channel_data_[CheckedChannel(channel)] = data;
}

void AudioBus::set_frames(int frames) {
  CHECK(can_set_channel_data_);
  CHECK(frames >= 0);
  frames_ = frames;
}

void AudioBus::CopyTo(AudioBus* dest) const {
  CHECK(dest);
  CHECK(channels() == dest->channels());
  CHECK(frames() == dest->frames());
  CopyPartialFramesTo(0, frames_, 0, dest);
}

void AudioBus::CopyPartialFramesTo(int source_start_frame,
                                   int frame_count,
                                   int dest_start_frame,
                                   AudioBus* dest) const {
  CHECK(dest);
  CHECK(channels() == dest->channels());
  CHECK(source_start_frame >= 0 && frame_count >= 0 && dest_start_frame >= 0);
  CHECK(source_start_frame + frame_count <= frames());
  CHECK(dest_start_frame + frame_count <= dest->frames());
  if (frame_count == 0 || dest == this) {
    if (dest == this && source_start_frame != dest_start_frame) {
      for (int i = 0; i < channels(); ++i) {
        std::memmove(channel_data_[i] + dest_start_frame, channel_data_[i] + source_start_frame,
                     sizeof(float) * frame_count);
      }
    }
    return;
  }
  for (int i = 0; i < channels(); ++i) {
    std::memcpy(dest->channel_data_[i] + dest_start_frame, channel_data_[i] + source_start_frame,
                sizeof(float) * frame_count);
  }
}

void AudioBus::Zero() {
  ZeroFrames(frames_);
}

void AudioBus::ZeroFrames(int frames) {
  ZeroFramesPartial(0, frames);
}

void AudioBus::ZeroFramesPartial(int start_frame, int frames) {
  CHECK(start_frame >= 0 && frames >= 0);
  CHECK(start_frame + frames <= frames_);
  if (frames == 0) {
    return;
  }
  for (float* data : channel_data_) {
    std::memset(data + start_frame, 0, sizeof(float) * frames);
  }
}

bool AudioBus::AreFramesZero() const {
  for (const float* data : channel_data_) {
    if (!std::all_of(data, data + frames_, [](float v) { return v == 0.0f; })) {
      return false;
    }
  }
  return true;
}

void AudioBus::Scale(float volume) {
  CHECK(volume >= 0.0f);
  if (volume == 1.0f) {
    return;
  }
  if (volume == 0.0f) {
    Zero();
    return;
  }
  for (float* data : channel_data_) {
    for (int i = 0; i < frames_; ++i) {
      data[i] *= volume;
    }
  }
}

void AudioBus::SwapChannels(int a, int b) {
  std::swap(channel_data_[CheckedChannel(a)], channel_data_[CheckedChannel(b)]);
}

}  // namespace media
