// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/panner.h"

#include "base/check.h"
#include "streamcore/webaudio/platform/audio/equal_power_panner.h"
#include "streamcore/webaudio/platform/audio/hrtf_database_loader.h"
#include "streamcore/webaudio/platform/audio/hrtf_panner.h"

namespace blink {

// static
std::unique_ptr<Panner> Panner::Create(unsigned model,
                                       float sample_rate,
                                       unsigned render_quantum_frames,
                                       scoped_refptr<HRTFDatabaseLoader> loader) {
  switch (model) {
    case kEqualPower:
      return std::make_unique<EqualPowerPanner>();
    case kHRTF:
      return std::make_unique<HRTFPanner>(sample_rate, render_quantum_frames, std::move(loader));
  }
  CHECK(false) << "Create";
  return nullptr;
}

}  // namespace blink
