// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_HRTF_PANNER_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_HRTF_PANNER_H_

// The HRTF panning backend. It places a source by convolving it with the
// head-related responses of its database; while the database is loading,
// and whenever it holds no responses (the application carries no response
// set), the input is passed to the output unprocessed.
// Threading: made on the main thread, used on the render thread.
// Ownership: shares the loader with the listener and other HRTF panners.

#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/platform/audio/hrtf_database_loader.h"
#include "streamcore/webaudio/platform/audio/panner.h"

namespace blink {

class HRTFPanner final : public Panner {
 public:
  HRTFPanner(float sample_rate, unsigned render_quantum_frames, scoped_refptr<HRTFDatabaseLoader> loader);

  // 2 × max(4, 2^floor(log2(256 × rate ÷ 44100))): 512 at 44100 and 48000 Hz.
  static unsigned FftSizeForSampleRate(float sample_rate);

  void Pan(double azimuth,
           double elevation,
           const AudioBus* input_bus,
           AudioBus* output_bus,
           uint32_t frames_to_process,
           AudioBus::ChannelInterpretation interpretation) override;
  void PanWithSampleAccurateValues(double* azimuth,
                                   double* elevation,
                                   const AudioBus* input_bus,
                                   AudioBus* output_bus,
                                   uint32_t frames_to_process,
                                   AudioBus::ChannelInterpretation interpretation) override;
  void Reset() override {}
  double TailTime() const override;
  double LatencyTime() const override;
  bool RequiresTailProcessing() const override { return true; }

 private:
  scoped_refptr<HRTFDatabaseLoader> database_loader_;
  const float sample_rate_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_HRTF_PANNER_H_
