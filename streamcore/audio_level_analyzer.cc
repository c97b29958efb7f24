// Copyright Orvo Studio authors.
#include "streamcore/audio_level_analyzer.h"

#include <algorithm>
#include <cmath>

#include "base/check.h"
#include "streamcore/webaudio/platform/audio/vector_math.h"

namespace streamcore {
namespace {

// The meters hold a peak this long before the window starts again.
constexpr base::TimeDelta kWindow = base::Milliseconds(600);
constexpr double kFallBackDbPerSecond = 11.8;

float LevelDb(const float* samples, int frames) {
  float peak = 0;
  blink::vector_math::Vmaxmgv(samples, 1, &peak, static_cast<unsigned>(frames));
  return peak > 0 ? std::max(20 * std::log10(peak), AudioLevelAnalyzer::kFloorDb) : AudioLevelAnalyzer::kFloorDb;
}

void Update(ChannelLevels& levels, float level, double buffer_seconds) {
  levels.maximum_level = std::max(levels.maximum_level, level);
  levels.window_peak = std::max(levels.window_peak, level);
  levels.meter_level = level >= levels.meter_level
                           ? level
                           : std::max(level, static_cast<float>(levels.meter_level -
                                                                kFallBackDbPerSecond * buffer_seconds));
  levels.window_meter_peak = std::max(levels.window_meter_peak, levels.meter_level);
}

}  // namespace

// static
std::unique_ptr<AudioLevelAnalyzer> AudioLevelAnalyzer::Create(const media::AudioParameters& params) {
  CHECK(params.channels() == 1 || params.channels() == 2) << "Analyzer only supports mono or stereo at the moment";
  return std::unique_ptr<AudioLevelAnalyzer>(new AudioLevelAnalyzer(params));
}

AudioLevelAnalyzer::AudioLevelAnalyzer(const media::AudioParameters& params) : params_(params) {}

LoudnessInfo AudioLevelAnalyzer::ProcessFrames(const media::AudioBus* bus) {
  const base::TimeDelta buffer = params_.GetBufferDuration();
  window_elapsed_ += buffer;
  if (window_elapsed_ >= kWindow) {
    for (ChannelLevels* levels : {&left_, &right_}) {
      levels->window_peak = kFloorDb;
      levels->window_meter_peak = kFloorDb;
    }
    window_elapsed_ = base::TimeDelta();
  }
  const double buffer_seconds = buffer.InSecondsF();
  Update(left_, LevelDb(bus->channel(0), bus->frames()), buffer_seconds);
  if (params_.channels() == 2 && bus->channels() > 1) {
    Update(right_, LevelDb(bus->channel(1), bus->frames()), buffer_seconds);
  }
  return {left_, right_, base::TimeTicks()};
}

}  // namespace streamcore
