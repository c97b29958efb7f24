// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_PANNER_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_PANNER_H_

// A spatial panning backend: turns the azimuth (and elevation) of a source
// into two output channels. Equal-power and HRTF backends exist.
// Threading: made on the main thread, used on the render thread under the
// spatial panner's process lock.

#include <memory>

#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/platform/audio/audio_bus.h"

namespace blink {

class HRTFDatabaseLoader;

class Panner {
 public:
  enum PanningModel { kEqualPower = 0, kHRTF = 1 };

  // `model` must be one of the two (fatal check otherwise).
  static std::unique_ptr<Panner> Create(unsigned model,
                                        float sample_rate,
                                        unsigned render_quantum_frames,
                                        scoped_refptr<HRTFDatabaseLoader> loader);

  virtual ~Panner() = default;

  // Angles in degrees; azimuth 0 is straight ahead, 90 to the right.
  virtual void Pan(double azimuth,
                   double elevation,
                   const AudioBus* input_bus,
                   AudioBus* output_bus,
                   uint32_t frames_to_process,
                   AudioBus::ChannelInterpretation interpretation) = 0;
  virtual void PanWithSampleAccurateValues(double* azimuth,
                                           double* elevation,
                                           const AudioBus* input_bus,
                                           AudioBus* output_bus,
                                           uint32_t frames_to_process,
                                           AudioBus::ChannelInterpretation interpretation) = 0;
  virtual void Reset() = 0;
  virtual double TailTime() const = 0;
  virtual double LatencyTime() const = 0;
  virtual bool RequiresTailProcessing() const = 0;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_PANNER_H_
