// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_SINC_RESAMPLER_H_
#define MEDIA_BASE_SINC_RESAMPLER_H_

// Converts one channel of float samples by a fixed ratio with a
// Blackman-windowed sinc kernel, precomputed for a number of sub-sample
// offsets and interpolated linearly between them (cut-off at 0.9 of the lower
// Nyquist frequency). Pulls its input through `read_cb`, request_frames at a
// time; with kNoDelay the first read is longer by half a kernel, so that at
// ratio 1 output frame n is centred on input frame n, while kFixedReadSize
// keeps every read the same size at the cost of half a kernel of delay.
// State carries over between calls, so a stream processed in pieces gives the
// same samples as in one piece.
// Threading: one thread. Allocates only at construction.

#include <memory>

#include "base/functional/callback.h"

namespace media {

class SincResampler {
 public:
  // Fills `destination` with `frames` input frames.
  using ReadCB = base::RepeatingCallback<void(int frames, float* destination)>;

  static constexpr int kDefaultKernelSize = 32;
  static constexpr int kDefaultKernelOffsetCount = 32;
  static constexpr int kDefaultRequestSize = 512;

  enum class Priming { kNoDelay, kFixedReadSize };

  // `io_sample_rate_ratio` = input rate ÷ output rate (input frames consumed
  // per output frame).
  SincResampler(double io_sample_rate_ratio,
                int request_frames,
                ReadCB read_cb,
                int kernel_size = kDefaultKernelSize,
                int kernel_offset_count = kDefaultKernelOffsetCount,
                Priming priming = Priming::kFixedReadSize);
  SincResampler(const SincResampler&) = delete;
  SincResampler& operator=(const SincResampler&) = delete;
  ~SincResampler();

  // Produces exactly `frames` output frames.
  void Resample(int frames, float* destination);

  int request_frames() const { return request_frames_; }
  int kernel_size() const { return kernel_size_; }
  double io_sample_rate_ratio() const { return io_sample_rate_ratio_; }

 private:
  struct AlignedFree {
    void operator()(float* p) const;
  };
  using AlignedFloats = std::unique_ptr<float[], AlignedFree>;
  static AlignedFloats AllocateZeroed(size_t count);
  void InitializeKernel();

  const double io_sample_rate_ratio_;
  const int request_frames_;
  const ReadCB read_cb_;
  const int kernel_size_;
  const int kernel_offset_count_;
  const Priming priming_;
  AlignedFloats kernel_storage_;
  AlignedFloats input_buffer_;
  double virtual_source_idx_ = 0.0;
  bool buffer_primed_ = false;
};

}  // namespace media

#endif  // MEDIA_BASE_SINC_RESAMPLER_H_
