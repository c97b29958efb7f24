// Copyright Orvo Studio authors.
#ifndef STREAMCORE_AUDIO_LEVEL_ANALYZER_H_
#define STREAMCORE_AUDIO_LEVEL_ANALYZER_H_

// Measures the peak levels of one or two channels for the volume meters,
// buffer by buffer: the maximum ever seen, the peak of a 600 ms window, a
// meter level that falls back 11.8 dB per second, and the window's highest
// meter level. All levels are dB with a floor of -60.
// Threading: one thread at a time (the render thread).

#include <memory>

#include "base/time/time.h"
#include "media/base/audio_bus.h"
#include "media/base/audio_parameters.h"

namespace streamcore {

struct ChannelLevels {
  float maximum_level = -60;
  float window_peak = -60;
  float meter_level = -60;
  float window_meter_peak = -60;
};

struct LoudnessInfo {
  ChannelLevels left;
  ChannelLevels right;
  base::TimeTicks time_stamp;
};

class AudioLevelAnalyzer {
 public:
  static constexpr float kFloorDb = -60;

  // `params` must have one or two channels.
  static std::unique_ptr<AudioLevelAnalyzer> Create(const media::AudioParameters& params);

  // The caller fills in the time stamp of the result.
  LoudnessInfo ProcessFrames(const media::AudioBus* bus);

 private:
  explicit AudioLevelAnalyzer(const media::AudioParameters& params);

  const media::AudioParameters params_;
  ChannelLevels left_;
  ChannelLevels right_;
  base::TimeDelta window_elapsed_;
};

}  // namespace streamcore

#endif  // STREAMCORE_AUDIO_LEVEL_ANALYZER_H_
