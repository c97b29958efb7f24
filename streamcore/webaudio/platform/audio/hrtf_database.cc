// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/hrtf_database.h"

#include <algorithm>

#include "streamcore/webaudio/platform/audio/audio_bus.h"

namespace blink {

namespace {
// The response set is recorded at this rate, whatever the context's.
constexpr float kResponseSampleRate = 44100;
}  // namespace

HRTFDatabase::HRTFDatabase(float sample_rate) : sample_rate_(sample_rate) {
  // Without a response set no elevation can be built; with one, kernels
  // would be made from it here. The application has none.
  if (!AudioBus::GetDataResource(kResourceId, kResponseSampleRate)) {
    return;
  }
}

// static
unsigned HRTFDatabase::IndexFromElevationAngle(double angle) {
  angle = std::clamp(angle, kMinElevation, kMaxElevation);
  const auto index = static_cast<unsigned>((angle - kMinElevation) / 15);
  return std::min(index, kNumberOfElevations - 1);
}

}  // namespace blink
