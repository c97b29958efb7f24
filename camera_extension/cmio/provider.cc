// Copyright Orvo Studio authors.
#include "camera_extension/cmio/provider.h"

namespace cmio {

Provider::Provider(std::weak_ptr<ProviderSource> source) : source_(std::move(source)) {}

Provider::~Provider() = default;

base::expected<void, Error> Provider::AddDevice(scoped_refptr<Device> device) {
  base::AutoLock hold(lock_);
  for (const auto& added : devices_) {
    if (added->device_id() == device->device_id())
      return base::unexpected(Error::FromStatus(kStatusNope));
  }
  devices_.push_back(std::move(device));
  return base::ok();
}

std::vector<scoped_refptr<Device>> Provider::Devices() const {
  base::AutoLock hold(lock_);
  return devices_;
}

}  // namespace cmio
