// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/direct_convolver.h"

#include <cstring>

#include "base/check.h"
#include "streamcore/webaudio/platform/audio/vector_math.h"

namespace blink {

DirectConvolver::DirectConvolver(unsigned input_block_size, std::unique_ptr<AudioFloatArray> convolution_kernel)
    : input_block_size_(input_block_size),
      convolution_kernel_(std::move(convolution_kernel)),
      buffer_(2 * input_block_size) {
  CHECK(convolution_kernel_->size() <= input_block_size_ + 1) << "kernel longer than one block plus one frame";
}

void DirectConvolver::Process(const float* source, float* destination, uint32_t frames_to_process) {
  CHECK(frames_to_process == input_block_size_) << "frames_to_process == input_block_size_";
  const unsigned kernel_size = static_cast<unsigned>(convolution_kernel_->size());
  float* input = buffer_.Data() + input_block_size_;
  std::memcpy(input, source, sizeof(float) * frames_to_process);
  // destination[n] = Σ kernel[k] × x[n − k]: a correlation with the kernel
  // read backwards, starting kernel_size − 1 frames back (into the history).
  const float* kernel_last = convolution_kernel_->Data() + kernel_size - 1;
  vector_math::Conv(input - (kernel_size - 1), 1, kernel_last, -1, destination, 1, frames_to_process, kernel_size,
                    nullptr);
  std::memcpy(buffer_.Data(), input, sizeof(float) * frames_to_process);
}

void DirectConvolver::Reset() {
  buffer_.Zero();
}

}  // namespace blink
