// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/adaptive_digital_gain.h"

#include <algorithm>
#include <cmath>

namespace blink {
namespace {

// Below this a frame counts as digital silence.
constexpr float kFloorDbfs = -90;
// The speech estimate follows a rising level within about 50 ms and a falling
// one over about 1 s, so a loud word raises it at once and pauses between
// sentences do not pump the gain.
constexpr float kSpeechAttack = 0.2f;
constexpr float kSpeechDecay = 0.01f;
// The noise estimate rises slowly and falls at once: it tracks the quietest
// stretches.
constexpr float kNoiseRise = 0.02f;

float DbFromPower(double power) {
  return power > 0 ? std::max(kFloorDbfs, static_cast<float>(10 * std::log10(power))) : kFloorDbfs;
}

float LinearFromDb(float db) {
  return std::pow(10.0f, db / 20.0f);
}

}  // namespace

AdaptiveDigitalGain::AdaptiveDigitalGain(const Config& config, float sample_rate)
    : config_(config), sample_rate_(sample_rate), gain_db_(config.initial_gain_db) {}

void AdaptiveDigitalGain::Process(float* const* channels, unsigned number_of_channels, uint32_t frames,
                                  bool has_voice) {
  if (frames == 0 || number_of_channels == 0) {
    return;
  }
  double sum = 0;
  for (unsigned c = 0; c < number_of_channels; ++c) {
    for (uint32_t i = 0; i < frames; ++i) {
      sum += static_cast<double>(channels[c][i]) * channels[c][i];
    }
  }
  const float level_dbfs = DbFromPower(sum / (static_cast<double>(frames) * number_of_channels));
  if (has_voice) {
    if (!has_speech_level_) {
      speech_level_dbfs_ = level_dbfs;
      has_speech_level_ = true;
    } else {
      const float rate = level_dbfs > speech_level_dbfs_ ? kSpeechAttack : kSpeechDecay;
      speech_level_dbfs_ += (level_dbfs - speech_level_dbfs_) * rate;
    }
  } else if (!has_noise_level_ || level_dbfs < noise_level_dbfs_) {
    noise_level_dbfs_ = level_dbfs;
    has_noise_level_ = true;
  } else {
    noise_level_dbfs_ += (level_dbfs - noise_level_dbfs_) * kNoiseRise;
  }

  float target_db = gain_db_;
  if (has_speech_level_) {
    target_db = -config_.headroom_db - speech_level_dbfs_;
    if (has_noise_level_) {
      target_db = std::min(target_db, config_.max_output_noise_level_dbfs - noise_level_dbfs_);
    }
    target_db = std::clamp(target_db, 0.0f, config_.max_gain_db);
  }
  const float max_step_db = config_.max_gain_change_db_per_second * static_cast<float>(frames) / sample_rate_;
  const float next_db = gain_db_ + std::clamp(target_db - gain_db_, -max_step_db, max_step_db);

  // Ramp across the frame so a gain step never clicks.
  const float from = LinearFromDb(gain_db_);
  const float to = LinearFromDb(next_db);
  const float step = (to - from) / static_cast<float>(frames);
  for (unsigned c = 0; c < number_of_channels; ++c) {
    float gain = from;
    for (uint32_t i = 0; i < frames; ++i) {
      gain += step;
      channels[c][i] = std::clamp(channels[c][i] * gain, -1.0f, 1.0f);
    }
  }
  gain_db_ = next_db;
}

}  // namespace blink
