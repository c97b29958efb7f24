// Copyright Orvo Studio authors.
#ifndef MEDIA_AUDIO_PULSE_PULSE_DEVICES_H_
#define MEDIA_AUDIO_PULSE_PULSE_DEVICES_H_

// The audio devices of the PulseAudio server: inputs are its sources that
// are not the monitor of a sink, outputs its sinks. Each list begins with
// the server's default device under the unique id "default", named " - "
// and the real device's description. A device's unique id is its PulseAudio
// name, its name the description, its group the "device.bus_path" property.
// No communications entry exists on this platform.
//
// Threading: blocks the calling thread for at most the time-out; call it
// off the main thread.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/time/time.h"
#include "media/audio/audio_device_description.h"
#include "media/base/audio_parameters.h"

namespace media {

struct PulseDevices {
  PulseDevices();
  PulseDevices(const PulseDevices&);
  PulseDevices& operator=(const PulseDevices&);
  ~PulseDevices();

  std::vector<AudioDeviceDescription> inputs;
  std::vector<AudioDeviceDescription> outputs;
  // Per output unique id ("default" included): the sink's own format, 10 ms
  // buffers.
  std::map<std::string, AudioParameters> output_parameters;
};

// Nothing when the server cannot be reached in time.
std::optional<PulseDevices> QueryPulseDevices(base::TimeDelta timeout);

// The PulseAudio source that captures a device: a source by name (the
// default source for "default"), or for an output device the monitor of
// its sink.
std::string PulseCaptureSourceName(const std::string& unique_id, bool is_input);

}  // namespace media

#endif  // MEDIA_AUDIO_PULSE_PULSE_DEVICES_H_
