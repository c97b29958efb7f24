// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_CMIO_PROPERTIES_H_
#define CAMERA_EXTENSION_CMIO_PROPERTIES_H_

// The properties the device's objects answer and accept: a property set
// names what a client asks for; a properties object carries the values that
// were asked for (an absent value was not asked for, or is not known).
// Plain values; any thread.

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "camera_extension/cmio/time.h"

namespace cmio {

enum class Property {
  kProviderManufacturer,
  kDeviceTransportType,
  kDeviceModel,
  kStreamActiveFormatIndex,
  kStreamFrameDuration,
  kStreamSinkBufferQueueSize,
  kStreamSinkBuffersRequiredForStartup,
  kStreamSinkEndOfData,
};

using PropertySet = std::set<Property>;

struct ProviderProperties {
  std::optional<std::string> manufacturer;
};

struct DeviceProperties {
  std::optional<uint32_t> transport_type;
  std::optional<std::string> model;
};

struct StreamProperties {
  std::optional<int64_t> active_format_index;
  std::optional<Time> frame_duration;
  std::optional<uint32_t> sink_buffer_queue_size;
  std::optional<uint32_t> sink_buffers_required_for_startup;
  std::optional<bool> sink_end_of_data;
};

}  // namespace cmio

#endif  // CAMERA_EXTENSION_CMIO_PROPERTIES_H_
