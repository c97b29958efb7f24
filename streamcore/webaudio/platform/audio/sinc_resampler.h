// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_SINC_RESAMPLER_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_SINC_RESAMPLER_H_

// Converts one channel of float samples by a fixed ratio: the kit's sinc
// resampler fed from an AudioSourceProvider in blocks of 512 frames. State
// carries over between calls, so a stream may be processed in pieces of any
// size with the same result as in one piece.
// Threading: one thread. Allocates only at construction (and one wrapper bus
// per source pull).

#include "media/base/sinc_resampler.h"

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
  void ConsumeSource(int number_of_source_frames, float* buffer);

  const double scale_factor_;
  AudioSourceProvider* source_provider_ = nullptr;
  media::SincResampler resampler_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_SINC_RESAMPLER_H_
