// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/fft_frame.h"

#include <kiss_fftr.h>

#include <cmath>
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

void FFTFrame::ScaleFFT(double factor) {
  const float f = static_cast<float>(factor);
  vector_math::Vsmul(RealData(), 1, f, RealData(), 1, fft_size_);
  vector_math::Vsmul(ImagData(), 1, f, ImagData(), 1, fft_size_);
}

}  // namespace blink
