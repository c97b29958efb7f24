// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_CHANNEL_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_CHANNEL_H_

// One channel of an AudioBus: `length()` float samples in owned storage or in
// storage someone else owns. A channel flagged silent holds only zeros in its
// first `length()` samples; taking the write pointer clears the flag, so
// every writer keeps the invariant. One thread at a time.

#include <memory>

#include "streamcore/webaudio/platform/audio/audio_array.h"

namespace blink {

class AudioChannel {
 public:
  // Owned, zeroed storage; starts silent.
  explicit AudioChannel(unsigned length);
  // External storage (may be null until set); starts not silent.
  AudioChannel(float* storage, unsigned length);
  AudioChannel(AudioChannel&&) = default;
  AudioChannel& operator=(AudioChannel&&) = default;

  // Drops owned storage and uses the caller's; not silent.
  void Set(float* storage, unsigned length);

  unsigned length() const { return length_; }
  // Must not exceed the current length.
  void ResizeSmaller(unsigned new_length);

  float* MutableData() {
    ClearSilentFlag();
    return const_cast<float*>(Data());
  }
  const float* Data() const { return raw_pointer_ ? raw_pointer_ : (mem_buffer_ ? mem_buffer_->Data() : nullptr); }

  void Zero();
  bool IsSilent() const { return silent_; }
  void ClearSilentFlag() { silent_ = false; }

  void CopyFrom(const AudioChannel* source);
  void CopyFromRange(const AudioChannel* source, unsigned start_frame, unsigned end_frame);
  void SumFrom(const AudioChannel* source);
  void Scale(float scale);
  float MaxAbsValue() const;

 private:
  unsigned length_ = 0;
  float* raw_pointer_ = nullptr;
  std::unique_ptr<AudioFloatArray> mem_buffer_;
  bool silent_ = true;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_CHANNEL_H_
