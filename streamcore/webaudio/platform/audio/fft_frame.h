// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_FFT_FRAME_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_FFT_FRAME_H_

// One real signal's spectrum in packed form: N/2 complex bins, bin k (1 to
// N/2 − 1) in real_data[k] + i·imag_data[k], the DC value in real_data[0]
// and the (real) Nyquist value in imag_data[0]. DoFFT yields the plain DFT;
// DoInverseFFT divides by N, so inverse(forward(x)) = x. The transforms run
// on kissfft's real FFT, with plans shared process-wide per size.
// Threading: a frame is used by one thread; the plan table is thread-safe.

#include <cstddef>
#include <memory>

#include "streamcore/webaudio/platform/audio/audio_array.h"

struct kiss_fftr_state;

namespace blink {

class FFTFrame {
 public:
  static constexpr unsigned kMinFFTSize = 4;
  static constexpr unsigned kMaxFFTSize = 16777216;

  explicit FFTFrame(unsigned fft_size);
  FFTFrame();
  FFTFrame(const FFTFrame& frame);
  FFTFrame& operator=(const FFTFrame&) = delete;
  ~FFTFrame();

  // Creates the plans the HRTF kernels use at `sample_rate` (and half that
  // size); a frame of another size makes its plans on first use.
  static void Initialize(float sample_rate);
  static void Cleanup();

  void DoFFT(const float* data);
  void DoInverseFFT(float* data);
  // Transforms `data_size` samples padded with zeros to N.
  void DoPaddedFFT(const float* data, size_t data_size);
  void Multiply(const FFTFrame& frame);

  // The blend of two spectra at x in [0, 1] (magnitudes in decibels, phase
  // increments), made minimum-length: inverse, upper half zeroed, forward.
  static std::unique_ptr<FFTFrame> CreateInterpolatedFrame(const FFTFrame& frame1, const FFTFrame& frame2,
                                                           double x);
  // The blend itself; all three frames have one size.
  void InterpolateFrequencyComponents(const FFTFrame& frame1, const FFTFrame& frame2, double x);
  // Removes the spectrum's average group delay but 20 samples of headroom;
  // returns the delay removed, in samples.
  double ExtractAverageGroupDelay();
  // Delays the spectrum by `sample_frame_delay` samples.
  void AddConstantGroupDelay(double sample_frame_delay);
  void ScaleFFT(double factor);

  unsigned FftSize() const { return fft_size_; }
  unsigned Log2FFTSize() const { return log2_fft_size_; }
  float* RealData() { return real_data_.Data(); }
  const float* RealData() const { return real_data_.Data(); }
  float* ImagData() { return imag_data_.Data(); }
  const float* ImagData() const { return imag_data_.Data(); }

 // The forward and inverse plans of one size, shared by every frame of it.
  struct Plans;

 private:
  static const Plans& PlansForLog2(unsigned log2_size);

  unsigned fft_size_ = 0;
  unsigned log2_fft_size_ = 0;
  const Plans* plans_ = nullptr;
  AudioFloatArray real_data_;
  AudioFloatArray imag_data_;
  // Scratch for the transforms' complex bins (N/2 + 1) and padded input.
  AudioFloatArray complex_scratch_;
  AudioFloatArray time_scratch_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_FFT_FRAME_H_
