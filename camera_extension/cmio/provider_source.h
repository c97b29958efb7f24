// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_CMIO_PROVIDER_SOURCE_H_
#define CAMERA_EXTENSION_CMIO_PROVIDER_SOURCE_H_

// What the provider's owner implements; called on the platform's thread
// (client connects and disconnects, provider properties).

#include "base/types/expected.h"
#include "camera_extension/cmio/client.h"
#include "camera_extension/cmio/error.h"
#include "camera_extension/cmio/properties.h"

namespace cmio {

class ProviderSource {
 public:
  virtual ~ProviderSource() = default;
  virtual PropertySet AvailableProperties() = 0;
  virtual ProviderProperties ProviderPropertiesFor(const PropertySet& properties) = 0;
  virtual base::expected<void, Error> SetProviderProperties(
      const ProviderProperties& properties) = 0;
  virtual base::expected<void, Error> ConnectClient(Client* client) = 0;
  virtual void DisconnectClient(Client* client) = 0;
};

}  // namespace cmio

#endif  // CAMERA_EXTENSION_CMIO_PROVIDER_SOURCE_H_
