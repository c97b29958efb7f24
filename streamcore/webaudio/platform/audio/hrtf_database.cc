// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/hrtf_database.h"

#include <algorithm>

namespace blink {

// Elevations are built from the response set of the engine's data resources,
// which in this application supplies none (AudioBus::GetDataResource answers
// null): every slot stays empty.
HRTFDatabase::HRTFDatabase(float sample_rate) : sample_rate_(sample_rate) {}

// static
unsigned HRTFDatabase::IndexFromElevationAngle(double angle) {
  angle = std::clamp(angle, kMinElevation, kMaxElevation);
  const auto index = static_cast<unsigned>((angle - kMinElevation) / 15);
  return std::min(index, kNumberOfElevations - 1);
}

}  // namespace blink
