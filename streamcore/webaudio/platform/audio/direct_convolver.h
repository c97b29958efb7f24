// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_DIRECT_CONVOLVER_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_DIRECT_CONVOLVER_H_

// Streaming time-domain convolution with a short kernel (at most one block
// plus one frame), without latency. Every call processes exactly one block.
// Threading: one thread.

#include <memory>

#include "streamcore/webaudio/platform/audio/audio_array.h"

namespace blink {

class DirectConvolver {
 public:
  DirectConvolver(unsigned input_block_size, std::unique_ptr<AudioFloatArray> convolution_kernel);

  void Process(const float* source, float* destination, uint32_t frames_to_process);
  void Reset();

 private:
  const unsigned input_block_size_;
  std::unique_ptr<AudioFloatArray> convolution_kernel_;
  AudioFloatArray buffer_;  // The previous block, then the current one.
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_DIRECT_CONVOLVER_H_
