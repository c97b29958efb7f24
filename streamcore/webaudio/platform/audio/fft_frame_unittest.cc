// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/fft_frame.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace blink {
namespace {

TEST(FFTFrameTest, RoundTripsEverySize) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
  for (unsigned n = 4; n <= 32768; n *= 2) {
    std::vector<float> input(n);
    for (float& v : input) {
      v = sample(random);
    }
    FFTFrame frame(n);
    frame.DoFFT(input.data());
    std::vector<float> output(n);
    frame.DoInverseFFT(output.data());
    float worst = 0;
    for (unsigned i = 0; i < n; ++i) {
      worst = std::max(worst, std::fabs(output[i] - input[i]));
    }
    EXPECT_LT(worst, 1e-5f) << "size " << n;
  }
}

TEST(FFTFrameTest, PackedLayoutAndScaleAreThePlainDft) {
  const unsigned n = 16;
  std::vector<float> x(n);
  for (unsigned i = 0; i < n; ++i) {
    x[i] = std::cos(2 * std::numbers::pi * 3 * i / n) + 0.5f + ((i % 2) ? -0.25f : 0.25f);
  }
  FFTFrame frame(n);
  frame.DoFFT(x.data());
  // DC = sum = 8; Nyquist = 16 × 0.25 = 4; the cosine at bin 3 = n/2 = 8.
  EXPECT_NEAR(frame.RealData()[0], 8.0f, 1e-4);
  EXPECT_NEAR(frame.ImagData()[0], 4.0f, 1e-4);
  EXPECT_NEAR(frame.RealData()[3], 8.0f, 1e-4);
  EXPECT_NEAR(frame.ImagData()[3], 0.0f, 1e-4);
  EXPECT_NEAR(frame.RealData()[5], 0.0f, 1e-4);
}

TEST(FFTFrameTest, MultiplyIsCircularConvolution) {
  const unsigned n = 64;
  std::vector<float> a(n, 0.0f), b(n, 0.0f);
  a[3] = 1.0f;  // Delay by 3.
  for (unsigned i = 0; i < 10; ++i) {
    b[i] = static_cast<float>(i + 1);
  }
  FFTFrame fa(n), fb(n);
  fa.DoFFT(a.data());
  fb.DoPaddedFFT(b.data(), 10);
  fa.Multiply(fb);
  FFTFrame copy(fa);
  copy.ScaleFFT(2.0);
  std::vector<float> out(n), doubled(n);
  fa.DoInverseFFT(out.data());
  copy.DoInverseFFT(doubled.data());
  for (unsigned i = 0; i < n; ++i) {
    const float expected = (i >= 3 && i < 13) ? static_cast<float>(i - 2) : 0.0f;
    EXPECT_NEAR(out[i], expected, 1e-4) << i;
    EXPECT_NEAR(doubled[i], 2 * expected, 2e-4) << i;
  }
}

}  // namespace
}  // namespace blink
