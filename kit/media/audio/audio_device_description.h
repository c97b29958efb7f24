// Copyright Orvo Studio authors.
#ifndef MEDIA_AUDIO_AUDIO_DEVICE_DESCRIPTION_H_
#define MEDIA_AUDIO_AUDIO_DEVICE_DESCRIPTION_H_

// One audio device as the platform's audio system lists it: its name, its
// stable unique id and its group. The system default device is listed under
// the unique id "default" and the default communications device under
// "communications".
//
// A plain value: copy it freely, on any thread.

#include <string>

namespace media {

struct AudioDeviceDescription {
  static constexpr char kDefaultDeviceId[] = "default";
  static constexpr char kCommunicationsDeviceId[] = "communications";

  AudioDeviceDescription() = default;
  AudioDeviceDescription(std::string device_name, std::string unique_id, std::string group_id,
                         bool is_system_default = false,
                         bool is_communications_device = false)
      : device_name(std::move(device_name)),
        unique_id(std::move(unique_id)),
        group_id(std::move(group_id)),
        is_system_default(is_system_default),
        is_communications_device(is_communications_device) {}

  bool operator==(const AudioDeviceDescription&) const = default;

  std::string device_name;
  std::string unique_id;
  std::string group_id;
  bool is_system_default = false;
  bool is_communications_device = false;
};

}  // namespace media

#endif  // MEDIA_AUDIO_AUDIO_DEVICE_DESCRIPTION_H_
