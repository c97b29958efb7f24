// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/simple_compressor.h"

#include <algorithm>
#include <cmath>

#include "streamcore/webaudio/platform/audio/audio_bus.h"

namespace blink {
namespace {

// e^(−1 / (t × rate)): the one-pole smoothing per frame; 0 (instant) for t <= 0.
float Coefficient(float time, float sample_rate) {
  return time > 0 && sample_rate > 0 ? std::exp(-1.0f / (time * sample_rate)) : 0.0f;
}

}  // namespace

SimpleCompressor::SimpleCompressor(float sample_rate, unsigned number_of_channels)
    : number_of_channels_(0), sample_rate_(sample_rate) {
  SetNumberOfChannels(number_of_channels);
  UpdateTimeConstantsIfNeeded();
}

void SimpleCompressor::SetNumberOfChannels(unsigned number_of_channels) {
  number_of_channels_ = number_of_channels;
  source_channels_ = std::make_unique<const float*[]>(number_of_channels);
  key_channels_ = std::make_unique<const float*[]>(number_of_channels);
  destination_channels_ = std::make_unique<float*[]>(number_of_channels);
}

void SimpleCompressor::Reset() {
  parameters_[kReduction] = 0;
  envelope_ = 0;
  attack_time_ = -1;
  release_time_ = -1;
}

void SimpleCompressor::SetSampleRate(float sample_rate) {
  if (sample_rate <= 0 || sample_rate == sample_rate_) {
    return;
  }
  sample_rate_ = sample_rate;
  attack_time_ = -1;
  release_time_ = -1;
}

void SimpleCompressor::UpdateTimeConstantsIfNeeded() {
  if (attack_time_ != parameters_[kAttack]) {
    attack_time_ = parameters_[kAttack];
    attack_coefficient_ = Coefficient(attack_time_, sample_rate_);
    attack_coefficient_block_ = std::pow(attack_coefficient_, static_cast<float>(kBlockFrames));
  }
  if (release_time_ != parameters_[kRelease]) {
    release_time_ = parameters_[kRelease];
    release_coefficient_ = Coefficient(release_time_, sample_rate_);
    release_coefficient_block_ = std::pow(release_coefficient_, static_cast<float>(kBlockFrames));
  }
}

float SimpleCompressor::ComputeGainDb(float level_db) const {
  const float threshold = parameters_[kThreshold];
  const float knee = std::max(parameters_[kKnee], 0.0f);
  const float ratio = std::max(parameters_[kRatio], 1.0f);
  const float full = level_db > threshold ? (threshold - level_db) * (1 - 1 / ratio) : 0.0f;
  if (knee <= 0) {
    return full;
  }
  const float knee_start = threshold - knee / 2;
  if (level_db <= knee_start) {
    return 0;
  }
  if (level_db >= threshold + knee / 2) {
    return full;
  }
  return full * (level_db - knee_start) / knee;
}

void SimpleCompressor::Process(const AudioBus* source, AudioBus* destination, unsigned frames_to_process,
                               const AudioBus* key) {
  if (frames_to_process == 0) {
    return;
  }
  UpdateTimeConstantsIfNeeded();
  const AudioBus* detector = key ? key : source;
  const unsigned source_channels = source->NumberOfChannels();
  const unsigned detector_channels = std::min(detector->NumberOfChannels(), number_of_channels_);
  const unsigned destination_channels = std::min(destination->NumberOfChannels(), number_of_channels_);
  for (unsigned i = 0; i < destination_channels; ++i) {
    source_channels_[i] = source->Channel(std::min(i, source_channels - 1))->Data();
    destination_channels_[i] = destination->Channel(i)->MutableData();
  }
  for (unsigned i = 0; i < detector_channels; ++i) {
    key_channels_[i] = detector->Channel(i)->Data();
  }
  const float makeup = std::pow(10.0f, parameters_[kOutputGain] / 20);

  for (unsigned start = 0; start < frames_to_process; start += kBlockFrames) {
    const unsigned k = std::min(kBlockFrames, frames_to_process - start);
    float peak = 0;
    for (unsigned c = 0; c < detector_channels; ++c) {
      for (unsigned i = start; i < start + k; ++i) {
        peak = std::max(peak, std::fabs(key_channels_[c][i]));
      }
    }
    const float difference = peak - envelope_;
    const bool attacking = difference > 0;
    float coefficient;
    if (k == kBlockFrames) {
      coefficient = attacking ? attack_coefficient_block_ : release_coefficient_block_;
    } else {
      coefficient = std::pow(attacking ? attack_coefficient_ : release_coefficient_, static_cast<float>(k));
    }
    envelope_ += difference * (1 - coefficient);
    const float level_db = 20 * std::log10(std::max(envelope_, 1e-6f));
    const float gain_db = ComputeGainDb(level_db);
    const float gain = std::pow(10.0f, gain_db / 20) * makeup;
    for (unsigned c = 0; c < destination_channels; ++c) {
      for (unsigned i = start; i < start + k; ++i) {
        destination_channels_[c][i] = source_channels_[c][i] * gain;
      }
    }
    parameters_[kReduction] = gain_db;
  }
}

}  // namespace blink
