// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_EXTENSION_PROVIDER_SOURCE_H_
#define CAMERA_EXTENSION_EXTENSION_PROVIDER_SOURCE_H_

// The extension's provider: it makes the one virtual camera device, adds it
// to its provider, answers the manufacturer "Orvo" and routes client
// disconnects to the device source. Which clients may connect at all is the
// platform's decision (the service accepts only our own user).
// Threading: protocol calls on the platform's thread; construction on the
// main thread before the service starts.
// Ownership: lives for the whole process; owns the provider and the device
// source.

#include <memory>

#include "camera_extension/cmio/provider.h"
#include "camera_extension/cmio/provider_source.h"
#include "camera_extension/extension_device_source.h"

namespace orvo_vcam {

class ExtensionProviderSource : public cmio::ProviderSource,
                                public std::enable_shared_from_this<ExtensionProviderSource> {
 public:
  // Stops the process when the provider refuses the device.
  static std::shared_ptr<ExtensionProviderSource> Create(ExtensionDeviceSource::Queues queues);
  ~ExtensionProviderSource() override;

  const scoped_refptr<cmio::Provider>& provider() const { return provider_; }
  const std::shared_ptr<ExtensionDeviceSource>& deviceSource() const { return deviceSource_; }

  // cmio::ProviderSource:
  cmio::PropertySet AvailableProperties() override;
  cmio::ProviderProperties ProviderPropertiesFor(const cmio::PropertySet& properties) override;
  base::expected<void, cmio::Error> SetProviderProperties(
      const cmio::ProviderProperties& properties) override;
  base::expected<void, cmio::Error> ConnectClient(cmio::Client* client) override;
  void DisconnectClient(cmio::Client* client) override;

 private:
  ExtensionProviderSource();

  scoped_refptr<cmio::Provider> provider_;
  std::shared_ptr<ExtensionDeviceSource> deviceSource_;
};

}  // namespace orvo_vcam

#endif  // CAMERA_EXTENSION_EXTENSION_PROVIDER_SOURCE_H_
