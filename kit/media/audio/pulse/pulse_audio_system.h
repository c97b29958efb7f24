// Copyright Orvo Studio authors.
#ifndef MEDIA_AUDIO_PULSE_PULSE_AUDIO_SYSTEM_H_
#define MEDIA_AUDIO_PULSE_PULSE_AUDIO_SYSTEM_H_

// The audio system on the PulseAudio server: each question is a query of the
// server's devices (bounded by a time-out) on a pool thread, answered on
// the asking sequence. Without a server every list is empty and no device
// has parameters.
//
// Threading: ask on any sequence with a task runner.

#include "base/time/time.h"
#include "media/audio/audio_system.h"

namespace media {

class PulseAudioSystem : public AudioSystem {
 public:
  explicit PulseAudioSystem(base::TimeDelta timeout = base::Seconds(2));
  ~PulseAudioSystem() override;

  void GetDeviceDescriptions(bool for_input, OnDeviceDescriptionsCallback on_descriptions) override;
  void GetOutputStreamParameters(const std::string& device_id,
                                 OnAudioParamsCallback on_params) override;

 private:
  const base::TimeDelta timeout_;
};

}  // namespace media

#endif  // MEDIA_AUDIO_PULSE_PULSE_AUDIO_SYSTEM_H_
