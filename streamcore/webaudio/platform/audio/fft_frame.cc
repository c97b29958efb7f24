// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/fft_frame.h"

#include <kiss_fftr.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "base/check.h"
#include "streamcore/webaudio/platform/audio/vector_math.h"

namespace blink {

struct FFTFrame::Plans {
  kiss_fftr_cfg forward = nullptr;
  kiss_fftr_cfg inverse = nullptr;
  ~Plans() {
    kiss_fftr_free(forward);
    kiss_fftr_free(inverse);
  }
};

namespace {

constexpr unsigned kMaxLog2Size = 24;

struct PlanTable {
  std::mutex lock;
  std::vector<std::unique_ptr<FFTFrame::Plans>> slots;  // Indexed by log2 size.
  PlanTable() : slots(kMaxLog2Size) {}
};

PlanTable& GetPlanTable() {
  static PlanTable* table = new PlanTable();
  return *table;
}

unsigned Log2(unsigned n) {
  return static_cast<unsigned>(std::log2(static_cast<double>(n)));
}

// The HRTF kernels' FFT size at `sample_rate` (512 at 48 kHz).
unsigned HrtfFftSizeForSampleRate(float sample_rate) {
  const int resampled = static_cast<int>(std::exp2(std::floor(std::log2(256.0 * sample_rate / 44100.0))));
  return 2 * static_cast<unsigned>(std::max(4, resampled));
}

}  // namespace

// static
const FFTFrame::Plans& FFTFrame::PlansForLog2(unsigned log2_size) {
  PlanTable& table = GetPlanTable();
  std::lock_guard<std::mutex> locked(table.lock);
  CHECK(log2_size < table.slots.size()) << "i < size()";
  std::unique_ptr<Plans>& slot = table.slots[log2_size];
  if (!slot) {
    slot = std::make_unique<Plans>();
    const int n = 1 << log2_size;
    slot->forward = kiss_fftr_alloc(n, 0, nullptr, nullptr);
    slot->inverse = kiss_fftr_alloc(n, 1, nullptr, nullptr);
    CHECK(slot->forward && slot->inverse);
  }
  return *slot;
}

FFTFrame::FFTFrame(unsigned fft_size)
    : fft_size_(fft_size),
      log2_fft_size_(Log2(fft_size)),
      plans_(&PlansForLog2(log2_fft_size_)),
      real_data_(fft_size),
      imag_data_(fft_size),
      complex_scratch_(fft_size + 2),
      time_scratch_(fft_size) {
  CHECK(fft_size >= kMinFFTSize && (fft_size & (fft_size - 1)) == 0) << "FFT size must be a power of two >= 4";
}

FFTFrame::FFTFrame() = default;

FFTFrame::FFTFrame(const FFTFrame& frame)
    : fft_size_(frame.fft_size_),
      log2_fft_size_(frame.log2_fft_size_),
      plans_(frame.plans_),
      real_data_(frame.fft_size_),
      imag_data_(frame.fft_size_),
      complex_scratch_(frame.fft_size_ ? frame.fft_size_ + 2 : 0),
      time_scratch_(frame.fft_size_) {
  if (fft_size_) {
    std::memcpy(RealData(), frame.RealData(), sizeof(float) * fft_size_);
    std::memcpy(ImagData(), frame.ImagData(), sizeof(float) * fft_size_);
  }
}

FFTFrame::~FFTFrame() = default;

// static
void FFTFrame::Initialize(float sample_rate) {
  const unsigned size = HrtfFftSizeForSampleRate(sample_rate);
  PlansForLog2(Log2(size));
  PlansForLog2(Log2(size) - 1);
}

// static
void FFTFrame::Cleanup() {
  PlanTable& table = GetPlanTable();
  std::lock_guard<std::mutex> locked(table.lock);
  for (auto& slot : table.slots) {
    slot.reset();
  }
}

void FFTFrame::DoFFT(const float* data) {
  auto* bins = reinterpret_cast<kiss_fft_cpx*>(complex_scratch_.Data());
  kiss_fftr(plans_->forward, data, bins);
  const unsigned half = fft_size_ / 2;
  float* re = RealData();
  float* im = ImagData();
  re[0] = bins[0].r;
  im[0] = bins[half].r;  // Nyquist, packed into the DC slot's imaginary part.
  for (unsigned k = 1; k < half; ++k) {
    re[k] = bins[k].r;
    im[k] = bins[k].i;
  }
}

void FFTFrame::DoInverseFFT(float* data) {
  auto* bins = reinterpret_cast<kiss_fft_cpx*>(complex_scratch_.Data());
  const unsigned half = fft_size_ / 2;
  const float* re = RealData();
  const float* im = ImagData();
  bins[0] = {re[0], 0.0f};
  bins[half] = {im[0], 0.0f};
  for (unsigned k = 1; k < half; ++k) {
    bins[k] = {re[k], im[k]};
  }
  kiss_fftri(plans_->inverse, bins, data);
  vector_math::Vsmul(data, 1, 1.0f / fft_size_, data, 1, fft_size_);
}

void FFTFrame::DoPaddedFFT(const float* data, size_t data_size) {
  float* padded = time_scratch_.Data();
  std::memset(padded, 0, sizeof(float) * fft_size_);
  if (data_size <= fft_size_) {
    std::memcpy(padded, data, sizeof(float) * data_size);
  }
  DoFFT(padded);
}

void FFTFrame::Multiply(const FFTFrame& frame) {
  float* re = RealData();
  float* im = ImagData();
  const float* other_re = frame.RealData();
  const float* other_im = frame.ImagData();
  const float dc = re[0] * other_re[0];
  const float nyquist = im[0] * other_im[0];
  vector_math::Zvmul(re, im, other_re, other_im, re, im, fft_size_ / 2);
  re[0] = dc;
  im[0] = nyquist;
}

namespace {

constexpr double kPi = 3.14159265358979323846;

double WrapPhase(double phase) {
  if (phase < -kPi) {
    phase += 2 * kPi;
  }
  if (phase > kPi) {
    phase -= 2 * kPi;
  }
  return phase;
}

}  // namespace

// static
std::unique_ptr<FFTFrame> FFTFrame::CreateInterpolatedFrame(const FFTFrame& frame1, const FFTFrame& frame2,
                                                            double x) {
  auto frame = std::make_unique<FFTFrame>(frame1.FftSize());
  frame->InterpolateFrequencyComponents(frame1, frame2, x);
  // Minimum length: the impulse's upper half is dropped.
  const unsigned n = frame1.FftSize();
  AudioFloatArray buffer(n);
  frame->DoInverseFFT(buffer.Data());
  std::memset(buffer.Data() + n / 2, 0, sizeof(float) * (n / 2));
  frame->DoFFT(buffer.Data());
  return frame;
}

void FFTFrame::InterpolateFrequencyComponents(const FFTFrame& frame1, const FFTFrame& frame2, double x) {
  CHECK(frame1.FftSize() == frame2.FftSize() && fft_size_ == frame1.FftSize()) << "frames of one size";
  const double s1 = 1 - x;
  const double s2 = x;
  float* re = RealData();
  float* im = ImagData();
  const float* re1 = frame1.RealData();
  const float* im1 = frame1.ImagData();
  const float* re2 = frame2.RealData();
  const float* im2 = frame2.ImagData();
  re[0] = static_cast<float>(s1 * re1[0] + s2 * re2[0]);
  im[0] = static_cast<float>(s1 * im1[0] + s2 * im2[0]);
  if (fft_size_ < 4) {
    return;
  }
  double last_phase1 = 0, last_phase2 = 0, accumulated_phase = 0;
  for (unsigned i = 1; i < fft_size_ / 2; ++i) {
    const std::complex<double> c1(re1[i], im1[i]);
    const std::complex<double> c2(re2[i], im2[i]);
    const double m1 = 20 * std::log10(std::abs(c1));
    const double m2 = 20 * std::log10(std::abs(c2));
    const double threshold = i > 16 ? 5.0 : 2.0;
    double w1, w2;
    if (m1 - m2 < -threshold && m1 < 0) {
      w1 = std::pow(s1, 0.75);
      w2 = 1 - w1;
    } else if (m1 - m2 > threshold && m2 < 0) {
      w2 = std::pow(s2, 0.75);
      w1 = 1 - w2;
    } else {
      w1 = s1;
      w2 = s2;
    }
    const double magnitude = std::pow(10.0, 0.05 * (w1 * m1 + w2 * m2));
    const double phase1 = std::arg(c1);
    const double phase2 = std::arg(c2);
    const double d1 = WrapPhase(phase1 - last_phase1);
    const double d2 = WrapPhase(phase2 - last_phase2);
    last_phase1 = phase1;
    last_phase2 = phase2;
    double blend;
    if (d1 - d2 > kPi) {
      blend = w1 * d1 + w2 * (d2 + 2 * kPi);
    } else if (d2 - d1 > kPi) {
      blend = w1 * (d1 + 2 * kPi) + w2 * d2;
    } else {
      blend = w1 * d1 + w2 * d2;
    }
    accumulated_phase = WrapPhase(accumulated_phase + blend);
    const std::complex<double> c = std::polar(magnitude, accumulated_phase);
    re[i] = static_cast<float>(c.real());
    im[i] = static_cast<float>(c.imag());
  }
}

double FFTFrame::ExtractAverageGroupDelay() {
  const unsigned half = fft_size_ / 2;
  const double sample_phase_delay = 2 * kPi / fft_size_;
  double weight_sum = 0, phase_sum = 0, last_phase = 0;
  for (unsigned i = 0; i < half; ++i) {
    // Bin 0 enters with the phase of its packed DC/Nyquist pair.
    const std::complex<double> c(RealData()[i], ImagData()[i]);
    const double magnitude = std::abs(c);
    const double phase = std::arg(c);
    const double increment = WrapPhase(phase - last_phase);
    last_phase = phase;
    weight_sum += magnitude;
    phase_sum += magnitude * increment;
  }
  const double average_phase_increment = weight_sum > 0 ? phase_sum / weight_sum : 0;
  double delay = -average_phase_increment / sample_phase_delay;
  constexpr double kHeadroom = 20;
  if (delay > kHeadroom) {
    delay -= kHeadroom;
  }
  AddConstantGroupDelay(-delay);
  RealData()[0] = 0;
  return delay;
}

void FFTFrame::AddConstantGroupDelay(double sample_frame_delay) {
  const double phase_adjust = -sample_frame_delay * 2 * kPi / fft_size_;
  for (unsigned i = 1; i < fft_size_ / 2; ++i) {
    const std::complex<double> c(RealData()[i], ImagData()[i]);
    const std::complex<double> shifted = std::polar(std::abs(c), std::arg(c) + i * phase_adjust);
    RealData()[i] = static_cast<float>(shifted.real());
    ImagData()[i] = static_cast<float>(shifted.imag());
  }
}

void FFTFrame::ScaleFFT(double factor) {
  const float f = static_cast<float>(factor);
  vector_math::Vsmul(RealData(), 1, f, RealData(), 1, fft_size_);
  vector_math::Vsmul(ImagData(), 1, f, ImagData(), 1, fft_size_);
}

}  // namespace blink
