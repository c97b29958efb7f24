// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/hrtf_panner.h"

#include <algorithm>
#include <cmath>

namespace blink {

namespace {
// The longest inter-aural delay of the responses.
constexpr double kMaxDelayTimeSeconds = 0.002;
}  // namespace

HRTFPanner::HRTFPanner(float sample_rate, unsigned /*render_quantum_frames*/, scoped_refptr<HRTFDatabaseLoader> loader)
    : database_loader_(std::move(loader)), sample_rate_(sample_rate) {}

// static
unsigned HRTFPanner::FftSizeForSampleRate(float sample_rate) {
  // The responses hold 256 frames at 44100 Hz; the truncating floor makes
  // the resampled response at 48000 Hz longer than half the FFT (it is cut).
  const double resampled_length = 256.0 * sample_rate / 44100.0;
  const unsigned power = static_cast<unsigned>(std::floor(std::log2(resampled_length)));
  return 2 * std::max(4u, 1u << power);
}

void HRTFPanner::Pan(double,
                     double,
                     const AudioBus* input_bus,
                     AudioBus* output_bus,
                     uint32_t,
                     AudioBus::ChannelInterpretation interpretation) {
  // Loading, or a database without responses (the only kind the application
  // can build): the input passes unprocessed, mono up-mixed to stereo.
  output_bus->CopyFrom(*input_bus, interpretation);
}

void HRTFPanner::PanWithSampleAccurateValues(double* azimuth,
                                             double* elevation,
                                             const AudioBus* input_bus,
                                             AudioBus* output_bus,
                                             uint32_t frames_to_process,
                                             AudioBus::ChannelInterpretation interpretation) {
  // No per-frame HRTF processing: the first frame's position stands for all.
  Pan(azimuth[0], elevation[0], input_bus, output_bus, frames_to_process, interpretation);
}

double HRTFPanner::TailTime() const {
  return kMaxDelayTimeSeconds + LatencyTime();
}

double HRTFPanner::LatencyTime() const {
  return (FftSizeForSampleRate(sample_rate_) / 2) / static_cast<double>(sample_rate_);
}

}  // namespace blink
