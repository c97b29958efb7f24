// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_SINC_RESAMPLER_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_SINC_RESAMPLER_H_

// Converts one channel of float samples by a fixed ratio with a
// Blackman-windowed sinc kernel, precomputed for `number_of_kernel_offsets`
// sub-sample positions and interpolated linearly between them. State carries
// over between calls, so a stream may be processed in pieces of any size
// with the same result as in one piece.
// Threading: one thread. Allocates only at construction (and one wrapper bus
// per source pull).

#include "streamcore/webaudio/platform/audio/audio_array.h"

namespace blink {

class AudioSourceProvider;

class SincResampler {
 public:
  // `scale_factor` = source rate ÷ destination rate.
  SincResampler(double scale_factor, unsigned kernel_size = 32, unsigned number_of_kernel_offsets = 32);
  SincResampler(const SincResampler&) = delete;
  SincResampler& operator=(const SincResampler&) = delete;

  // Converts a whole buffer; writes number_of_source_frames ÷ scale factor
  // frames (truncated). The end of the source is padded with zeros.
  void Process(const float* source, float* destination, int number_of_source_frames);
  // Produces exactly `frames_to_process` frames, pulling the provider.
  void Process(AudioSourceProvider* source_provider, float* destination, unsigned frames_to_process);

 private:
  void InitializeKernel();
  void ConsumeSource(float* buffer, unsigned number_of_source_frames);

  double scale_factor_;
  unsigned kernel_size_;
  unsigned number_of_kernel_offsets_;
  AudioFloatArray kernel_storage_;
  double virtual_source_index_ = 0.0;
  unsigned block_size_ = 512;
  AudioFloatArray input_buffer_;
  AudioSourceProvider* source_provider_ = nullptr;
  bool is_buffer_primed_ = false;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_SINC_RESAMPLER_H_
