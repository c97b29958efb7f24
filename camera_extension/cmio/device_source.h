// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_CMIO_DEVICE_SOURCE_H_
#define CAMERA_EXTENSION_CMIO_DEVICE_SOURCE_H_

// What a device's owner implements; called on the platform's thread.

#include "base/types/expected.h"
#include "camera_extension/cmio/error.h"
#include "camera_extension/cmio/properties.h"

namespace cmio {

class DeviceSource {
 public:
  virtual ~DeviceSource() = default;
  virtual PropertySet AvailableProperties() = 0;
  virtual DeviceProperties DevicePropertiesFor(const PropertySet& properties) = 0;
  virtual base::expected<void, Error> SetDeviceProperties(const DeviceProperties& properties) = 0;
};

}  // namespace cmio

#endif  // CAMERA_EXTENSION_CMIO_DEVICE_SOURCE_H_
