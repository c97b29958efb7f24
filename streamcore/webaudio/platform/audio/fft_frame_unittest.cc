// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/fft_frame.h"

#include <algorithm>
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

TEST(FFTFrameTest, ImpulseSpectrumAndGroupDelay) {
  const unsigned n = 512;
  std::vector<float> impulse(n, 0.0f);
  impulse[0] = 1.0f;
  FFTFrame flat(n);
  flat.DoFFT(impulse.data());
  for (unsigned k = 0; k < n / 2; ++k) {
    ASSERT_NEAR(flat.RealData()[k], 1.0f, 1e-6) << k;
    ASSERT_NEAR(flat.ImagData()[k], k == 0 ? 1.0f : 0.0f, 1e-6) << k;
  }
  struct Case {
    unsigned at;
    double delay;
    unsigned impulse_after;
  };
  for (const Case& c : {Case{100, 79.3, 20}, Case{10, 9.84, 0}}) {
    std::vector<float> x(n, 0.0f);
    x[c.at] = 1.0f;
    FFTFrame frame(n);
    frame.DoFFT(x.data());
    EXPECT_NEAR(frame.ExtractAverageGroupDelay(), c.delay, 0.05) << c.at;
    std::vector<float> out(n);
    frame.DoInverseFFT(out.data());
    const auto peak = std::max_element(out.begin(), out.end()) - out.begin();
    EXPECT_NEAR(static_cast<double>(peak), c.at - c.delay, 1.0) << c.at;
  }
}

TEST(FFTFrameTest, InterpolationEnds) {
  const unsigned n = 64;
  std::vector<float> a(n, 0.0f), b(n, 0.0f);
  a[0] = 1.0f;
  a[1] = 0.5f;
  b[0] = 0.25f;
  b[2] = 0.75f;
  FFTFrame fa(n), fb(n);
  fa.DoFFT(a.data());
  fb.DoFFT(b.data());
  for (double x : {0.0, 1.0, 0.3}) {
    FFTFrame blend(n);
    blend.InterpolateFrequencyComponents(fa, fa, x);  // A frame with itself.
    for (unsigned k = 1; k < n / 2; ++k) {
      ASSERT_NEAR(std::hypot(blend.RealData()[k], blend.ImagData()[k]),
                  std::hypot(fa.RealData()[k], fa.ImagData()[k]), 1e-4);
    }
  }
  FFTFrame at_one(n);
  at_one.InterpolateFrequencyComponents(fa, fb, 1.0);
  for (unsigned k = 1; k < n / 2; ++k) {
    ASSERT_NEAR(std::hypot(at_one.RealData()[k], at_one.ImagData()[k]),
                std::hypot(fb.RealData()[k], fb.ImagData()[k]), 1e-4);
  }
  std::unique_ptr<FFTFrame> minimum = FFTFrame::CreateInterpolatedFrame(fa, fb, 0.5);
  std::vector<float> out(n);
  minimum->DoInverseFFT(out.data());
  for (unsigned i = n / 2; i < n; ++i) {
    ASSERT_NEAR(out[i], 0.0f, 1e-5);  // Upper half dropped.
  }
}

}  // namespace
}  // namespace blink
