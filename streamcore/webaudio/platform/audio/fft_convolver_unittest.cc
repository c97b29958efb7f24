// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/fft_convolver.h"

#include "streamcore/webaudio/platform/audio/direct_convolver.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace blink {
namespace {

TEST(FFTConvolverTest, MatchesDirectConvolutionDelayedByHalfABlock) {
  const unsigned fft_size = 256;
  const unsigned half = fft_size / 2;
  std::mt19937 random(3);
  std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
  std::vector<float> kernel(half);
  for (float& k : kernel) {
    k = sample(random) * 0.1f;
  }
  FFTFrame kernel_frame(fft_size);
  kernel_frame.DoPaddedFFT(kernel.data(), kernel.size());
  const unsigned total = 4096;
  std::vector<float> input(total);
  for (float& v : input) {
    v = sample(random);
  }
  for (unsigned call : {32u, 128u, 512u}) {
    FFTConvolver convolver(fft_size);
    std::vector<float> output(total);
    for (unsigned done = 0; done < total; done += call) {
      convolver.Process(&kernel_frame, input.data() + done, output.data() + done, call);
    }
    for (unsigned n = half; n < total; n += 37) {
      double expected = 0;
      for (unsigned k = 0; k < half && k <= n - half; ++k) {
        expected += kernel[k] * input[n - half - k];
      }
      ASSERT_NEAR(output[n], expected, 1e-4) << "calls of " << call << ", frame " << n;
    }
  }
}

TEST(DirectConvolverTest, MatchesTheConvolutionSumAcrossBlocks) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
  auto kernel = std::make_unique<AudioFloatArray>(129);  // One block plus one frame.
  std::vector<float> k(129);
  for (unsigned i = 0; i < 129; ++i) {
    k[i] = (*kernel)[i] = sample(random) * 0.1f;
  }
  DirectConvolver convolver(128, std::move(kernel));
  std::vector<float> input(1024), output(1024);
  for (float& v : input) {
    v = sample(random);
  }
  for (unsigned done = 0; done < 1024; done += 128) {
    convolver.Process(input.data() + done, output.data() + done, 128);
  }
  for (unsigned n = 0; n < 1024; n += 13) {
    double expected = 0;
    for (unsigned j = 0; j < 129 && j <= n; ++j) {
      expected += k[j] * input[n - j];
    }
    ASSERT_NEAR(output[n], expected, 1e-4) << n;  // No latency.
  }
}

}  // namespace
}  // namespace blink
