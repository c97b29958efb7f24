// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/noise_suppressor.h"

#include <algorithm>

#include <webrtc/modules/audio_processing/include/audio_processing.h>

#include "base/check.h"

namespace blink {

NoiseSuppressor::NoiseSuppressor() : processing_(webrtc::AudioProcessing::Create()) {
  CHECK(processing_) << "processing_";
  // kVeryHigh is the suppressor's strongest setting; weaker strengths come
  // from the blend with the dry path, not from its milder levels, so that a
  // level change never restarts its noise estimate.
  CHECK(processing_->noise_suppression()->set_level(webrtc::NoiseSuppression::kVeryHigh) == 0)
      << "set_level(kVeryHigh) == 0";
  CHECK(processing_->noise_suppression()->Enable(true) == 0) << "noise_suppression()->Enable(true) == 0";
  CHECK(processing_->voice_detection()->Enable(true) == 0) << "voice_detection()->Enable(true) == 0";
  CHECK(processing_->voice_detection()->set_frame_size_ms(10) == 0) << "set_frame_size_ms(10) == 0";
}

NoiseSuppressor::~NoiseSuppressor() = default;

void NoiseSuppressor::SetSuppressionStrength(float strength) {
  strength = std::clamp(strength, 0.0f, 1.0f);
  target_strength_ = strength;
  if (!strength_set_) {
    smoothed_strength_ = strength;
    strength_set_ = true;
  }
}

float NoiseSuppressor::ProcessFrame(float* out, const float* in) {
  smoothed_strength_ += (target_strength_ - smoothed_strength_) * kStrengthSmoothing;
  const float s = smoothed_strength_;

  // The dry path: the previous frames' tail, then this frame.
  std::copy(dry_history_.begin(), dry_history_.end(), dry_.begin());
  std::copy(in, in + kFrameSize, dry_.begin() + kLatencyFrames);

  const webrtc::StreamConfig config(kSampleRate, 1, false);
  const float* source = in;
  float* destination = wet_.data();
  // Only a wrong stream configuration fails, and ours is fixed.
  const int result = processing_->ProcessStream(&source, config, config, &destination);
  CHECK(result == webrtc::AudioProcessing::kNoError) << "result == kNoError";
  const float voice = processing_->voice_detection()->stream_has_voice() ? 1.0f : 0.0f;

  for (unsigned i = 0; i < kFrameSize; ++i) {
    out[i] = s * wet_[i] + (1.0f - s) * dry_[i];
  }
  std::copy(dry_.end() - kLatencyFrames, dry_.end(), dry_history_.begin());
  return voice;
}

}  // namespace blink
