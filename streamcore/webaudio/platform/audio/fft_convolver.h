// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_FFT_CONVOLVER_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_FFT_CONVOLVER_H_

// Streaming overlap-add convolution with one kernel spectrum, in half-size
// blocks: output lags input by N/2 frames and one FFT pair runs every N/2
// input frames, whatever the call size (a multiple or divisor of N/2).
// Threading: one thread.

#include "streamcore/webaudio/platform/audio/audio_array.h"
#include "streamcore/webaudio/platform/audio/fft_frame.h"

namespace blink {

class FFTConvolver {
 public:
  explicit FFTConvolver(unsigned fft_size);

  // `fft_kernel` has this convolver's size.
  void Process(const FFTFrame* fft_kernel, const float* source, float* destination, uint32_t frames_to_process);
  void Reset();
  unsigned FftSize() const { return frame_.FftSize(); }

 private:
  FFTFrame frame_;
  unsigned read_write_index_ = 0;
  AudioFloatArray input_buffer_;
  AudioFloatArray output_buffer_;
  AudioFloatArray last_overlap_buffer_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_FFT_CONVOLVER_H_
