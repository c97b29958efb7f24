// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/sinc_resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "streamcore/webaudio/platform/audio/audio_bus.h"
#include "streamcore/webaudio/platform/audio/audio_source_provider.h"

namespace blink {

namespace {

// Serves a finite buffer to the resampler, zeros after its end.
class BufferSourceProvider final : public AudioSourceProvider {
 public:
  BufferSourceProvider(const float* source, int number_of_source_frames)
      : source_(source), source_frames_available_(number_of_source_frames) {}

  void ProvideInput(AudioBus* bus, int frames_to_process) override {
    if (!bus || !source_) {
      return;
    }
    float* buffer = bus->Channel(0)->MutableData();
    const int frames_to_copy = std::min(source_frames_available_, frames_to_process);
    std::memcpy(buffer, source_, sizeof(float) * frames_to_copy);
    if (frames_to_copy < frames_to_process) {
      std::memset(buffer + frames_to_copy, 0, sizeof(float) * (frames_to_process - frames_to_copy));
    }
    source_frames_available_ -= frames_to_copy;
    source_ += frames_to_copy;
  }

 private:
  const float* source_;
  int source_frames_available_;
};

}  // namespace

SincResampler::SincResampler(double scale_factor, unsigned kernel_size, unsigned number_of_kernel_offsets)
    : scale_factor_(scale_factor),
      kernel_size_(kernel_size),
      number_of_kernel_offsets_(number_of_kernel_offsets),
      kernel_storage_(kernel_size * (number_of_kernel_offsets + 1)),
      input_buffer_(block_size_ + kernel_size) {
  InitializeKernel();
}

void SincResampler::InitializeKernel() {
  if (kernel_size_ < 1) {
    return;
  }
  // Cut off below the lower of the two Nyquist frequencies.
  const double sinc_scale_factor = 0.9 * (scale_factor_ > 1.0 ? 1.0 / scale_factor_ : 1.0);
  const int half = static_cast<int>(kernel_size_ / 2);
  constexpr double kPi = std::numbers::pi;
  for (unsigned offset_index = 0; offset_index <= number_of_kernel_offsets_; ++offset_index) {
    const double subsample_offset = static_cast<double>(offset_index) / number_of_kernel_offsets_;
    for (unsigned i = 0; i < kernel_size_; ++i) {
      const double s = sinc_scale_factor * kPi * (static_cast<int>(i) - half - subsample_offset);
      const double sinc = s == 0.0 ? 1.0 : std::sin(s) / s;
      const double x = (i - subsample_offset) / kernel_size_;
      const double window = 0.42 - 0.5 * std::cos(2.0 * kPi * x) + 0.08 * std::cos(4.0 * kPi * x);
      kernel_storage_[offset_index * kernel_size_ + i] = static_cast<float>(sinc_scale_factor * sinc * window);
    }
  }
}

void SincResampler::ConsumeSource(float* buffer, unsigned number_of_source_frames) {
  if (!source_provider_) {
    return;
  }
  // A one-channel bus over the resampler's own input buffer.
  scoped_refptr<AudioBus> bus = AudioBus::Create(1, number_of_source_frames, /*allocate=*/false);
  bus->SetChannelMemory(0, buffer, number_of_source_frames);
  source_provider_->ProvideInput(bus.get(), number_of_source_frames);
}

void SincResampler::Process(const float* source, float* destination, int number_of_source_frames) {
  BufferSourceProvider provider(source, number_of_source_frames);
  unsigned remaining = static_cast<unsigned>(number_of_source_frames / scale_factor_);
  while (remaining) {
    const unsigned chunk = std::min(remaining, block_size_);
    Process(&provider, destination, chunk);
    destination += chunk;
    remaining -= chunk;
  }
}

void SincResampler::Process(AudioSourceProvider* source_provider, float* destination, unsigned frames_to_process) {
  CHECK(source_provider);
  source_provider_ = source_provider;
  const unsigned half = kernel_size_ / 2;
  float* const input = input_buffer_.Data();
  float* const r0 = input + half;

  if (!is_buffer_primed_) {
    ConsumeSource(r0, block_size_ + half);
    is_buffer_primed_ = true;
  }

  const float* const kernels = kernel_storage_.Data();
  while (frames_to_process) {
    while (virtual_source_index_ < block_size_) {
      const int source_index_i = static_cast<int>(virtual_source_index_);
      const double subsample_remainder = virtual_source_index_ - source_index_i;
      const double virtual_offset_index = subsample_remainder * number_of_kernel_offsets_;
      const int offset_index = static_cast<int>(virtual_offset_index);
      const float* k1 = kernels + offset_index * kernel_size_;
      const float* k2 = k1 + kernel_size_;
      const float* in = input + source_index_i;
      float sum1 = 0.0f;
      float sum2 = 0.0f;
      for (unsigned j = 0; j < kernel_size_; ++j) {
        sum1 += in[j] * k1[j];
        sum2 += in[j] * k2[j];
      }
      const double f = virtual_offset_index - offset_index;
      *destination++ = static_cast<float>((1.0 - f) * sum1 + f * sum2);
      virtual_source_index_ += scale_factor_;
      if (!--frames_to_process) {
        source_provider_ = nullptr;
        return;
      }
    }
    // Move the last kernel/2 samples of the block (and the last kernel/2
    // samples before r0 + block) to the front, then refill.
    virtual_source_index_ -= block_size_;
    std::memcpy(input, input + block_size_, sizeof(float) * half);
    std::memcpy(r0, r0 + block_size_, sizeof(float) * half);
    ConsumeSource(r0 + half, block_size_);
  }
  source_provider_ = nullptr;
}

}  // namespace blink
