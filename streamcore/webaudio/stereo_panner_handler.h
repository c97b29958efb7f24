// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_STEREO_PANNER_HANDLER_H_
#define STREAMCORE_WEBAUDIO_STEREO_PANNER_HANDLER_H_

// Places a mono or stereo input in the left-right field by its pan
// parameter (equal-power law, see StereoPanner). Input mixed to at most two
// channels (clamped-max, speakers); the output is always stereo.
// Threading: built on the main thread; channel settings under the graph
// lock; processed on the render thread.
// Ownership: owns the panner; shares the pan parameter's handler.

#include <memory>

#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/audio_handler.h"
#include "streamcore/webaudio/audio_param_handler.h"
#include "streamcore/webaudio/platform/audio/audio_array.h"
#include "streamcore/webaudio/platform/audio/stereo_panner.h"

namespace blink {

class StereoPannerHandler final : public AudioHandler {
 public:
  static scoped_refptr<StereoPannerHandler> Create(AudioNode& node, AudioParamHandler& pan);

  void Process(uint32_t frames_to_process) override;
  void ProcessOnlyAudioParams(uint32_t frames_to_process) override;
  void Initialize() override;
  bool RequiresTailProcessing() const override { return false; }
  double TailTime() const override { return 0; }
  double LatencyTime() const override { return 0; }
  void SetChannelCount(unsigned channel_count) override;
  void SetChannelCountMode(ChannelCountMode mode) override;

 private:
  StereoPannerHandler(AudioNode& node, AudioParamHandler& pan);
  ~StereoPannerHandler() override;

  std::unique_ptr<StereoPanner> stereo_panner_;
  scoped_refptr<AudioParamHandler> pan_;
  AudioFloatArray sample_accurate_pan_values_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_STEREO_PANNER_HANDLER_H_
