// Copyright Orvo Studio authors.
#include "media/base/sinc_resampler.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "base/check.h"

namespace media {

void SincResampler::AlignedFree::operator()(float* p) const {
  std::free(p);
}

// static
SincResampler::AlignedFloats SincResampler::AllocateZeroed(size_t count) {
  // 32-byte alignment lets the compiler use wide vector loads on the taps.
  const size_t bytes = (count * sizeof(float) + 31) / 32 * 32;
  float* p = static_cast<float*>(std::aligned_alloc(32, bytes));
  CHECK(p);
  std::memset(p, 0, bytes);
  return AlignedFloats(p);
}

SincResampler::SincResampler(double io_sample_rate_ratio,
                             int request_frames,
                             ReadCB read_cb,
                             int kernel_size,
                             int kernel_offset_count,
                             Priming priming)
    : io_sample_rate_ratio_(io_sample_rate_ratio),
      request_frames_(request_frames),
      read_cb_(std::move(read_cb)),
      kernel_size_(kernel_size),
      kernel_offset_count_(kernel_offset_count),
      priming_(priming),
      kernel_storage_(AllocateZeroed(static_cast<size_t>(kernel_size) * (kernel_offset_count + 1))),
      input_buffer_(AllocateZeroed(static_cast<size_t>(request_frames) + kernel_size)) {
  CHECK(io_sample_rate_ratio > 0.0);
  CHECK(request_frames > 0);
  CHECK(kernel_size >= 0 && kernel_size % 2 == 0);
  CHECK(kernel_offset_count > 0);
  CHECK(!read_cb_.is_null());
  InitializeKernel();
}

SincResampler::~SincResampler() = default;

void SincResampler::InitializeKernel() {
  if (kernel_size_ < 1) {
    return;
  }
  const double sinc_scale_factor = 0.9 * (io_sample_rate_ratio_ > 1.0 ? 1.0 / io_sample_rate_ratio_ : 1.0);
  const int half = kernel_size_ / 2;
  constexpr double kPi = std::numbers::pi;
  for (int offset_idx = 0; offset_idx <= kernel_offset_count_; ++offset_idx) {
    const double subsample_offset = static_cast<double>(offset_idx) / kernel_offset_count_;
    for (int i = 0; i < kernel_size_; ++i) {
      const double s = sinc_scale_factor * kPi * (i - half - subsample_offset);
      const double sinc = s == 0.0 ? 1.0 : std::sin(s) / s;
      const double x = (i - subsample_offset) / kernel_size_;
      const double window = 0.42 - 0.5 * std::cos(2.0 * kPi * x) + 0.08 * std::cos(4.0 * kPi * x);
      kernel_storage_[offset_idx * kernel_size_ + i] = static_cast<float>(sinc_scale_factor * sinc * window);
    }
  }
}

void SincResampler::Resample(int frames, float* destination) {
  const int half = kernel_size_ / 2;
  float* const input = input_buffer_.get();
  float* const r0 = input + half;
  if (!buffer_primed_) {
    // Either way the buffer then looks as after any later refill.
    if (priming_ == Priming::kNoDelay) {
      read_cb_.Run(request_frames_ + half, r0);
    } else {
      read_cb_.Run(request_frames_, r0 + half);
    }
    buffer_primed_ = true;
  }
  const float* const kernels = kernel_storage_.get();
  while (frames > 0) {
    while (virtual_source_idx_ < request_frames_) {
      const int source_idx = static_cast<int>(virtual_source_idx_);
      const double virtual_offset_idx = (virtual_source_idx_ - source_idx) * kernel_offset_count_;
      const int offset_idx = static_cast<int>(virtual_offset_idx);
      const float* k1 = kernels + offset_idx * kernel_size_;
      const float* k2 = k1 + kernel_size_;
      const float* in = input + source_idx;
      float sum1 = 0.0f;
      float sum2 = 0.0f;
      for (int j = 0; j < kernel_size_; ++j) {
        sum1 += in[j] * k1[j];
        sum2 += in[j] * k2[j];
      }
      const double f = virtual_offset_idx - offset_idx;
      *destination++ = static_cast<float>((1.0 - f) * sum1 + f * sum2);
      virtual_source_idx_ += io_sample_rate_ratio_;
      if (--frames == 0) {
        return;
      }
    }
    // Keep the kernel's reach behind the read position, then refill the rest.
    virtual_source_idx_ -= request_frames_;
    std::memcpy(input, input + request_frames_, sizeof(float) * half);
    std::memcpy(r0, r0 + request_frames_, sizeof(float) * half);
    read_cb_.Run(request_frames_, r0 + half);
  }
}

}  // namespace media
