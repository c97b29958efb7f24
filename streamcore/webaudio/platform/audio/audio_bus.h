// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_BUS_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_BUS_H_

// The engine's audio container: up to 32 channels of one length, with the
// speaker up-mixing and down-mixing rules for mono, stereo, quad and 5.1 and
// discrete mixing for everything else. Every node reads and writes buses of
// one render quantum.
//
// Guarantees: mixing, summing and gain copies allocate nothing; only the
// factories do. Refused requests (too many channels, an empty range, a
// source without rate) yield a null bus; caller misuse (mismatched
// topologies, speaker queries on counts without positions) stops the process.
// Threading: the reference count is atomic; the samples are used by one
// thread at a time.
// Ownership: shared by scoped_refptr; owns the storage of its channels unless
// SetChannelMemory gave them a caller's storage, which must outlive the bus.

#include <absl/container/inlined_vector.h>

#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/platform/audio/audio_channel.h"

namespace blink {

class AudioBus : public base::RefCountedThreadSafe<AudioBus> {
 public:
  enum { kChannelLeft = 0, kChannelRight = 1, kChannelCenter = 2, kChannelMono = 2, kChannelLFE = 3,
         kChannelSurroundLeft = 4, kChannelSurroundRight = 5 };
  enum { kLayoutCanonical = 0 };
  enum ChannelInterpretation { kSpeakers = 0, kDiscrete = 1 };

  static constexpr unsigned kMaxNumberOfChannels = 32;

  static scoped_refptr<AudioBus> Create(unsigned number_of_channels, uint32_t length, bool allocate = true);
  static scoped_refptr<AudioBus> CreateBufferFromRange(const AudioBus* source, unsigned start_frame,
                                                       unsigned end_frame);
  static scoped_refptr<AudioBus> CreateByMixingToMono(const AudioBus* source);
  static scoped_refptr<AudioBus> CreateBySampleRateConverting(const AudioBus* source, bool mix_to_mono,
                                                              double new_sample_rate);
  // No audio resources are built into the application: always null.
  static scoped_refptr<AudioBus> GetDataResource(int resource_id, float sample_rate);
  // Audio files are not decoded by the engine: always null.
  static scoped_refptr<AudioBus> CreateBusFromInMemoryAudioFile(const void* data, size_t data_size,
                                                                bool mix_to_mono, float sample_rate);

  static void* operator new(size_t size);
  static void operator delete(void* ptr);

  unsigned NumberOfChannels() const { return static_cast<unsigned>(channels_.size()); }
  AudioChannel* Channel(unsigned channel) { return &channels_[channel]; }
  const AudioChannel* Channel(unsigned channel) const { return &channels_[channel]; }
  AudioChannel* ChannelByType(unsigned type);
  const AudioChannel* ChannelByType(unsigned type) const;

  uint32_t length() const { return length_; }
  void ResizeSmaller(uint32_t new_length);
  void SetChannelMemory(unsigned channel_index, float* storage, uint32_t length);

  float SampleRate() const { return sample_rate_; }
  void SetSampleRate(float sample_rate) { sample_rate_ = sample_rate; }

  void Zero();
  void ClearSilentFlag();
  bool IsSilent() const;
  bool TopologyMatches(const AudioBus& bus) const;
  float MaxAbsValue() const;
  void Normalize();
  void Scale(float scale);

  void CopyFrom(const AudioBus& source, ChannelInterpretation = kSpeakers);
  void SumFrom(const AudioBus& source, ChannelInterpretation = kSpeakers);
  void CopyWithGainFrom(const AudioBus& source, float gain);
  void CopyWithSampleAccurateGainValuesFrom(const AudioBus& source, const float* gain_values,
                                            unsigned number_of_gain_values);

 private:
  friend class base::RefCountedThreadSafe<AudioBus>;
  AudioBus(unsigned number_of_channels, uint32_t length, bool allocate);
  ~AudioBus() = default;

  void SumFromByUpMixing(const AudioBus& source);
  void SumFromByDownMixing(const AudioBus& source);
  void DiscreteSumFrom(const AudioBus& source);

  uint32_t length_;
  absl::InlinedVector<AudioChannel, 2> channels_;
  int layout_ = kLayoutCanonical;
  float sample_rate_ = 0.0f;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_BUS_H_
