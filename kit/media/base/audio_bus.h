// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_AUDIO_BUS_H_
#define MEDIA_BASE_AUDIO_BUS_H_

// Planar float audio: `channels()` channels of `frames()` samples each,
// nominally within [-1, 1]. Either owns its memory (one block, each channel
// 16-byte aligned and zero-filled at creation) or wraps memory a caller
// owns. Conversions to and from interleaved samples of other types go through
// the traits of audio_sample_types.h.
//
// Not thread-safe: one thread uses a bus at a time. Not copyable; hand a
// bus over as std::unique_ptr (or a shared pointer to a const bus).
//
// Misuse (channel counts, frame ranges out of bounds, a wrapper's frames set
// on an owning bus) is a programming error and stops the process.
//
// Example:
//   auto bus = media::AudioBus::Create(2, 1024);
//   bus->FromInterleaved<media::SignedInt16SampleTypeTraits>(pcm, 1024);
//   float* left = bus->channel(0);

#include <cstdint>
#include <memory>
#include <vector>

#include "base/check.h"

namespace media {

class AudioParameters;

class AudioBus {
 public:
  // Alignment of every channel of an owning bus, and of wrapped memory.
  static constexpr int kChannelAlignment = 16;

  // An owning bus, zero-filled. 1 to 32 channels, 1 frame or more.
  static std::unique_ptr<AudioBus> Create(int channels, int frames);
  static std::unique_ptr<AudioBus> Create(const AudioParameters& params);

  // A bus of `channels` channels without memory: SetChannelData and
  // set_frames give it some.
  static std::unique_ptr<AudioBus> CreateWrapper(int channels);

  // Wraps caller memory of `channel_data.size()` channels; it must outlive
  // the bus.
  static std::unique_ptr<AudioBus> WrapVector(int frames, const std::vector<float*>& channel_data);
  // Wraps one block laid out as Create() lays it out (CalculateMemorySize
  // bytes, 16-byte aligned).
  static std::unique_ptr<AudioBus> WrapMemory(int channels, int frames, void* data);
  static std::unique_ptr<AudioBus> WrapMemory(const AudioParameters& params, void* data);

  // Bytes an owning bus of that shape keeps its samples in.
  static int CalculateMemorySize(int channels, int frames);
  static int CalculateMemorySize(const AudioParameters& params);

  AudioBus(const AudioBus&) = delete;
  AudioBus& operator=(const AudioBus&) = delete;
  ~AudioBus();

  // Deinterleaves `num_frames` frames into the start of the bus; frames past
  // them are zeroed.
  template <class SourceSampleTypeTraits>
  void FromInterleaved(const typename SourceSampleTypeTraits::ValueType* source_buffer, int num_frames);
  // Deinterleaves into frames `write_offset_in_frames` onwards; other frames
  // are untouched.
  template <class SourceSampleTypeTraits>
  void FromInterleavedPartial(const typename SourceSampleTypeTraits::ValueType* source_buffer,
                              int write_offset_in_frames,
                              int num_frames_to_write);

  // Interleaves the first `num_frames` frames into `dest_buffer`.
  template <class TargetSampleTypeTraits>
  void ToInterleaved(int num_frames, typename TargetSampleTypeTraits::ValueType* dest_buffer) const;
  template <class TargetSampleTypeTraits>
  void ToInterleavedPartial(int read_offset_in_frames,
                            int num_frames_to_read,
                            typename TargetSampleTypeTraits::ValueType* dest_buffer) const;

  // Copies every frame; `dest` must have the same shape.
  void CopyTo(AudioBus* dest) const;
  // Copies `frame_count` frames from `source_start_frame` into `dest` at
  // `dest_start_frame`; both ranges must lie inside their buses and the
  // channel counts must match.
  void CopyPartialFramesTo(int source_start_frame, int frame_count, int dest_start_frame, AudioBus* dest) const;

  float* channel(int channel) { return channel_data_[CheckedChannel(channel)]; }
  const float* channel(int channel) const { return channel_data_[CheckedChannel(channel)]; }
  const std::vector<float*>& AllChannels() const { return channel_data_; }

  // Wrappers only: points `channel` at caller memory (16-byte aligned).
  void SetChannelData(int channel, float* data);

  int channels() const { return static_cast<int>(channel_data_.size()); }
  int frames() const { return frames_; }
  // Wrappers only.
  void set_frames(int frames);
  bool is_wrapper() const { return can_set_channel_data_; }

  void Zero();
  void ZeroFrames(int frames);
  void ZeroFramesPartial(int start_frame, int frames);
  // True when every sample of every channel is exactly zero.
  bool AreFramesZero() const;

  // Multiplies every sample by `volume` (0 <= volume); 1 does nothing, 0 zeroes.
  void Scale(float volume);

  // Exchanges the data pointers of two channels.
  void SwapChannels(int a, int b);

 private:
  AudioBus(int channels, int frames);
  AudioBus(int channels, int frames, float* data);
  AudioBus(int frames, const std::vector<float*>& channel_data);
  explicit AudioBus(int channels);

  int CheckedChannel(int channel) const {
    CHECK(channel >= 0 && channel < channels());
    return channel;
  }
  void BuildChannelData(int channels, int aligned_frames, float* data);

  struct AlignedFree {
    void operator()(float* p) const;
  };
  std::unique_ptr<float, AlignedFree> data_;
  std::vector<float*> channel_data_;
  int frames_ = 0;
  bool can_set_channel_data_ = false;
};

template <class SourceSampleTypeTraits>
void AudioBus::FromInterleaved(const typename SourceSampleTypeTraits::ValueType* source_buffer,
                               int num_frames) {
  FromInterleavedPartial<SourceSampleTypeTraits>(source_buffer, 0, num_frames);
  if (num_frames < frames_) {
    ZeroFramesPartial(num_frames, frames_ - num_frames);
  }
}

template <class SourceSampleTypeTraits>
void AudioBus::FromInterleavedPartial(const typename SourceSampleTypeTraits::ValueType* source_buffer,
                                      int write_offset_in_frames,
                                      int num_frames_to_write) {
  CHECK(write_offset_in_frames >= 0 && num_frames_to_write >= 0);
  CHECK(write_offset_in_frames + num_frames_to_write <= frames_);
  const int n = channels();
  for (int ch = 0; ch < n; ++ch) {
    float* dest = channel_data_[ch] + write_offset_in_frames;
    const auto* src = source_buffer + ch;
    for (int i = 0; i < num_frames_to_write; ++i, src += n) {
      dest[i] = SourceSampleTypeTraits::ToFloat(*src);
    }
  }
}

template <class TargetSampleTypeTraits>
void AudioBus::ToInterleaved(int num_frames, typename TargetSampleTypeTraits::ValueType* dest_buffer) const {
  ToInterleavedPartial<TargetSampleTypeTraits>(0, num_frames, dest_buffer);
}

template <class TargetSampleTypeTraits>
void AudioBus::ToInterleavedPartial(int read_offset_in_frames,
                                    int num_frames_to_read,
                                    typename TargetSampleTypeTraits::ValueType* dest_buffer) const {
  CHECK(read_offset_in_frames >= 0 && num_frames_to_read >= 0);
  CHECK(read_offset_in_frames + num_frames_to_read <= frames_);
  const int n = channels();
  for (int ch = 0; ch < n; ++ch) {
    const float* src = channel_data_[ch] + read_offset_in_frames;
    auto* dest = dest_buffer + ch;
    for (int i = 0; i < num_frames_to_read; ++i, dest += n) {
      *dest = TargetSampleTypeTraits::FromFloat(src[i]);
    }
  }
}

}  // namespace media

#endif  // MEDIA_BASE_AUDIO_BUS_H_
