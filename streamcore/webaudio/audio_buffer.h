// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_BUFFER_H_
#define STREAMCORE_WEBAUDIO_AUDIO_BUFFER_H_

// In-memory audio that a buffer source plays: `length` frames of 1 to 32
// channels at 3000 to 768000 Hz. Creation with anything else gives null.
// A buffer made uninitialised hands out channel arrays of size 0 (so copies
// move nothing) whose storage is nonetheless `length` frames of silence:
// sources read the storage, and reading unwritten memory would play noise.
// Threading: any thread that holds a reference; fill it before handing it to
// a source (the render side reads the same storage without a lock).

#include <memory>
#include <vector>

#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/float32_array.h"
#include "streamcore/webaudio/shared_audio_buffer.h"

namespace blink {

class AudioBus;

struct AudioBufferOptions {
  unsigned length = 0;
  unsigned numberOfChannels = 1;
  float sampleRate = 0;
};

class AudioBuffer : public base::RefCountedThreadSafe<AudioBuffer> {
 public:
  static scoped_refptr<AudioBuffer> Create(unsigned number_of_channels, unsigned number_of_frames, float sample_rate);
  static scoped_refptr<AudioBuffer> Create(const AudioBufferOptions* options);
  static scoped_refptr<AudioBuffer> CreateUninitialized(unsigned number_of_channels, unsigned number_of_frames,
                                                        float sample_rate);
  static scoped_refptr<AudioBuffer> CreateFromAudioBus(AudioBus* bus);

  float sampleRate() const { return sample_rate_; }
  unsigned length() const { return length_; }
  double duration() const { return length_ / static_cast<double>(sample_rate_); }
  unsigned numberOfChannels() const { return static_cast<unsigned>(channels_.size()); }

  scoped_refptr<Float32Array> getChannelData(unsigned channel_index);
  void copyFromChannel(scoped_refptr<Float32Array> destination, int channel_number, size_t buffer_offset = 0);
  void copyToChannel(scoped_refptr<Float32Array> source, int channel_number, size_t buffer_offset = 0);
  void Zero();
  std::unique_ptr<SharedAudioBuffer> CreateSharedAudioBuffer() const;

 private:
  friend class base::RefCountedThreadSafe<AudioBuffer>;
  enum class Storage { kZeroed, kCapacityOnly };
  AudioBuffer(unsigned number_of_channels, unsigned number_of_frames, float sample_rate, Storage storage);
  ~AudioBuffer() = default;
  static bool IsValid(unsigned number_of_channels, unsigned number_of_frames, float sample_rate);
  static scoped_refptr<AudioBuffer> Make(unsigned number_of_channels, unsigned number_of_frames, float sample_rate,
                                         Storage storage);
  bool CreatedSuccessfully(unsigned desired_number_of_channels) const {
    return numberOfChannels() == desired_number_of_channels;
  }

  const float sample_rate_;
  const unsigned length_;
  std::vector<scoped_refptr<Float32Array>> channels_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_BUFFER_H_
