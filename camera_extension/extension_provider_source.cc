// Copyright Orvo Studio authors.
#include "camera_extension/extension_provider_source.h"

#include "base/logging.h"

namespace orvo_vcam {

std::shared_ptr<ExtensionProviderSource> ExtensionProviderSource::Create(
    ExtensionDeviceSource::Queues queues) {
  std::shared_ptr<ExtensionProviderSource> source(new ExtensionProviderSource());
  source->provider_ = base::MakeRefCounted<cmio::Provider>(source->weak_from_this());
  source->deviceSource_ = ExtensionDeviceSource::Create(virtualCameraName, std::move(queues));
  auto added = source->provider_->AddDevice(source->deviceSource_->device());
  if (!added.has_value())
    LOG(FATAL) << "Failed to add device: " << added.error().localized_description();
  return source;
}

ExtensionProviderSource::ExtensionProviderSource() = default;
ExtensionProviderSource::~ExtensionProviderSource() = default;

cmio::PropertySet ExtensionProviderSource::AvailableProperties() {
  return {cmio::Property::kProviderManufacturer};
}

cmio::ProviderProperties ExtensionProviderSource::ProviderPropertiesFor(
    const cmio::PropertySet& properties) {
  cmio::ProviderProperties answer;
  if (properties.contains(cmio::Property::kProviderManufacturer))
    answer.manufacturer = virtualCameraManufacturer;
  return answer;
}

base::expected<void, cmio::Error> ExtensionProviderSource::SetProviderProperties(
    const cmio::ProviderProperties&) {
  return base::ok();
}

base::expected<void, cmio::Error> ExtensionProviderSource::ConnectClient(cmio::Client*) {
  return base::ok();
}

void ExtensionProviderSource::DisconnectClient(cmio::Client* client) {
  deviceSource_->clientDisconnected(client);
}

}  // namespace orvo_vcam
