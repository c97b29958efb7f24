// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/fft_convolver.h"

#include <cstring>

#include "base/check.h"
#include "streamcore/webaudio/platform/audio/vector_math.h"

namespace blink {

FFTConvolver::FFTConvolver(unsigned fft_size)
    : frame_(fft_size), input_buffer_(fft_size), output_buffer_(fft_size), last_overlap_buffer_(fft_size / 2) {}

void FFTConvolver::Process(const FFTFrame* fft_kernel,
                           const float* source,
                           float* destination,
                           uint32_t frames_to_process) {
  const unsigned half_size = FftSize() / 2;
  const bool is_good =
      !(half_size % frames_to_process && frames_to_process % half_size) && frames_to_process > 0;
  CHECK(is_good) << "frames_to_process must be a multiple or a divisor of half the FFT size";
  const unsigned number_of_divisions = half_size <= frames_to_process ? frames_to_process / half_size : 1;
  const unsigned division_size = number_of_divisions == 1 ? frames_to_process : half_size;
  for (unsigned i = 0; i < number_of_divisions; ++i, source += division_size, destination += division_size) {
    std::memcpy(input_buffer_.Data() + read_write_index_, source, sizeof(float) * division_size);
    std::memcpy(destination, output_buffer_.Data() + read_write_index_, sizeof(float) * division_size);
    read_write_index_ += division_size;
    if (read_write_index_ == half_size) {
      frame_.DoFFT(input_buffer_.Data());
      frame_.Multiply(*fft_kernel);
      frame_.DoInverseFFT(output_buffer_.Data());
      vector_math::Vadd(output_buffer_.Data(), 1, last_overlap_buffer_.Data(), 1, output_buffer_.Data(), 1,
                        half_size);
      std::memcpy(last_overlap_buffer_.Data(), output_buffer_.Data() + half_size, sizeof(float) * half_size);
      read_write_index_ = 0;
    }
  }
}

void FFTConvolver::Reset() {
  last_overlap_buffer_.Zero();
  read_write_index_ = 0;
}

}  // namespace blink
