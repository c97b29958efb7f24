// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_SHARED_AUDIO_BUFFER_H_
#define STREAMCORE_WEBAUDIO_SHARED_AUDIO_BUFFER_H_

// The render side's view of an audio buffer: its rate, length and the same
// channel arrays (nothing copied, so later writes into the buffer are heard).
// Threading: owned and read by the render side.

#include <vector>

#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/float32_array.h"

namespace blink {

class SharedAudioBuffer {
 public:
  SharedAudioBuffer(float sample_rate, unsigned length, std::vector<scoped_refptr<Float32Array>> channels);

  float sampleRate() const { return sample_rate_; }
  unsigned length() const { return length_; }
  unsigned numberOfChannels() const { return static_cast<unsigned>(channels_.size()); }
  // `length()` samples of channel `c`.
  const float* ChannelData(unsigned c) const { return channels_[c]->Data(); }
  void Zero();

 private:
  const float sample_rate_;
  const unsigned length_;
  std::vector<scoped_refptr<Float32Array>> channels_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_SHARED_AUDIO_BUFFER_H_
