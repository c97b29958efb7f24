// Copyright Orvo Studio authors.
#ifndef MEDIA_AUDIO_AUDIO_SYSTEM_H_
#define MEDIA_AUDIO_AUDIO_SYSTEM_H_

// Answers questions about the audio devices (lists, parameters) on behalf of
// an audio service. Every answer arrives later, on the sequence that asked.

#include <optional>
#include <string>
#include <vector>

#include "base/functional/callback.h"
#include "media/audio/audio_device_description.h"
#include "media/base/audio_parameters.h"

namespace media {

class AudioSystem {
 public:
  using OnDeviceDescriptionsCallback =
      base::OnceCallback<void(std::vector<AudioDeviceDescription>)>;
  using OnAudioParamsCallback = base::OnceCallback<void(const std::optional<AudioParameters>&)>;

  virtual ~AudioSystem() = default;

  // The system's devices of one direction, the default device first; empty
  // when the system cannot be asked.
  virtual void GetDeviceDescriptions(bool for_input,
                                     OnDeviceDescriptionsCallback on_descriptions) = 0;
  // The parameters of an output device; nothing when it gives none.
  virtual void GetOutputStreamParameters(const std::string& device_id,
                                         OnAudioParamsCallback on_params) = 0;
};

}  // namespace media

#endif  // MEDIA_AUDIO_AUDIO_SYSTEM_H_
