// Copyright Orvo Studio authors.
#include "media/audio/pulse/pulse_devices.h"

#include <pulse/pulseaudio.h>

#include "base/logging.h"
#include "media/audio/pulse/pulse_connection.h"
#include "media/base/channel_layout_config.h"

namespace media {

namespace {

struct Query {
  PulseConnection* connection;
  PulseDevices devices;
  std::string default_sink;
  std::string default_source;
  int pending = 0;
};

std::string BusPath(pa_proplist* properties) {
  const char* path = pa_proplist_gets(properties, "device.bus_path");
  return path ? path : std::string();
}

void OnServerInfo(pa_context*, const pa_server_info* info, void* data) {
  auto* query = static_cast<Query*>(data);
  if (info) {
    query->default_sink = info->default_sink_name ? info->default_sink_name : "";
    query->default_source = info->default_source_name ? info->default_source_name : "";
  }
  --query->pending;
  query->connection->Signal();
}

void OnSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* data) {
  auto* query = static_cast<Query*>(data);
  if (eol) {
    --query->pending;
    query->connection->Signal();
    return;
  }
  query->devices.outputs.emplace_back(info->description ? info->description : info->name,
                                      info->name, BusPath(info->proplist));
  const ChannelLayoutConfig layout =
      info->sample_spec.channels == 1 ? ChannelLayoutConfig::Mono() : ChannelLayoutConfig::Stereo();
  const int rate = static_cast<int>(info->sample_spec.rate);
  query->devices.output_parameters[info->name] =
      AudioParameters(AudioParameters::AUDIO_PCM_LOW_LATENCY, layout, rate, rate / 100);
}

void OnSourceInfo(pa_context*, const pa_source_info* info, int eol, void* data) {
  auto* query = static_cast<Query*>(data);
  if (eol) {
    --query->pending;
    query->connection->Signal();
    return;
  }
  // A sink's monitor is reached through its output device.
  if (info->monitor_of_sink != PA_INVALID_INDEX)
    return;
  query->devices.inputs.emplace_back(info->description ? info->description : info->name, info->name,
                                     BusPath(info->proplist));
}

// Puts the default entry first, named after the real device.
void AddDefaultEntry(std::vector<AudioDeviceDescription>& devices,
                     const std::string& default_name) {
  for (const AudioDeviceDescription& device : devices) {
    if (device.unique_id == default_name) {
      devices.insert(devices.begin(),
                     AudioDeviceDescription(" - " + device.device_name,
                                            AudioDeviceDescription::kDefaultDeviceId,
                                            device.group_id, /*is_system_default=*/true));
      return;
    }
  }
}

}  // namespace

PulseDevices::PulseDevices() = default;
PulseDevices::PulseDevices(const PulseDevices&) = default;
PulseDevices& PulseDevices::operator=(const PulseDevices&) = default;
PulseDevices::~PulseDevices() = default;

std::optional<PulseDevices> QueryPulseDevices(base::TimeDelta timeout) {
  const base::TimeTicks deadline = base::TimeTicks::Now() + timeout;
  PulseConnection connection("PulseDevices");
  if (!connection.Connect(deadline, "Audio devices"))
    return std::nullopt;
  Query query{&connection};
  {
    PulseConnection::Lock lock(connection);
    query.pending = 3;
    pa_operation* operations[] = {
        pa_context_get_server_info(connection.context(), &OnServerInfo, &query),
        pa_context_get_sink_info_list(connection.context(), &OnSinkInfo, &query),
        pa_context_get_source_info_list(connection.context(), &OnSourceInfo, &query),
    };
    const bool answered = connection.WaitUntil([&] { return query.pending == 0; }, deadline);
    for (pa_operation* operation : operations) {
      if (operation) {
        pa_operation_cancel(operation);
        pa_operation_unref(operation);
      }
    }
    if (!answered) {
      LOG(WARNING) << "Audio devices: PulseAudio did not answer in time";
      return std::nullopt;
    }
  }
  AddDefaultEntry(query.devices.inputs, query.default_source);
  AddDefaultEntry(query.devices.outputs, query.default_sink);
  if (auto it = query.devices.output_parameters.find(query.default_sink);
      it != query.devices.output_parameters.end()) {
    const AudioParameters params = it->second;
    query.devices.output_parameters[AudioDeviceDescription::kDefaultDeviceId] = params;
  }
  return query.devices;
}

std::string PulseCaptureSourceName(const std::string& unique_id, bool is_input) {
  const bool is_default =
      unique_id.empty() || unique_id == AudioDeviceDescription::kDefaultDeviceId;
  if (is_input)
    return is_default ? "@DEFAULT_SOURCE@" : unique_id;
  return is_default ? "@DEFAULT_MONITOR@" : unique_id + ".monitor";
}

}  // namespace media
