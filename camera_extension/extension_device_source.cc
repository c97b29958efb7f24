// Copyright Orvo Studio authors.
#include "camera_extension/extension_device_source.h"

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "camera_extension/extension_sink_stream_source.h"
#include "camera_extension/extension_stream_source.h"

namespace orvo_vcam {

std::shared_ptr<ExtensionDeviceSource> ExtensionDeviceSource::Create(
    const std::string& localizedName, Queues queues) {
  auto made = CreateWithDevice(
      std::move(queues),
      base::BindOnce(
          [](const std::string& name, std::weak_ptr<cmio::DeviceSource> source) {
            // The device id doubles as the legacy id: the upper-case
            // hyphenated string the application searches for.
            return base::MakeRefCounted<cmio::Device>(name, virtualCameraDeviceID,
                                                      virtualCameraDeviceID, std::move(source));
          },
          localizedName));
  if (!made.has_value()) {
    LOG(FATAL) << "Failed to configure the initial virtual camera stream: "
               << made.error().localized_description();
  }
  return *made;
}

base::expected<std::shared_ptr<ExtensionDeviceSource>, cmio::Error>
ExtensionDeviceSource::CreateWithDevice(
    Queues queues,
    base::OnceCallback<scoped_refptr<cmio::Device>(std::weak_ptr<cmio::DeviceSource>)>
        makeDevice) {
  std::shared_ptr<ExtensionDeviceSource> source(new ExtensionDeviceSource(std::move(queues)));
  source->device_ = std::move(makeDevice).Run(source->weak_from_this());
  auto configured = source->configureStream(kDefaultStreamConfiguration, /*replaceSink=*/true);
  if (!configured.has_value())
    return base::unexpected(configured.error());
  return source;
}

ExtensionDeviceSource::ExtensionDeviceSource(Queues queues)
    : _sourceTimerQueue(std::move(queues.sourceTimerQueue)),
      streamConfigurationQueue(std::move(queues.streamConfigurationQueue)),
      sinkConsumeQueue(std::move(queues.sinkConsumeQueue)) {}

ExtensionDeviceSource::~ExtensionDeviceSource() {
  // The frame timer belongs to its queue's sequence.
  if (_sourceTimer && !_sourceTimerQueue->RunsTasksInCurrentSequence())
    _sourceTimerQueue->DeleteSoon(FROM_HERE, std::move(_sourceTimer));
}

cmio::PropertySet ExtensionDeviceSource::AvailableProperties() {
  return {cmio::Property::kDeviceTransportType, cmio::Property::kDeviceModel};
}

cmio::DeviceProperties ExtensionDeviceSource::DevicePropertiesFor(
    const cmio::PropertySet& properties) {
  cmio::DeviceProperties answer;
  if (properties.contains(cmio::Property::kDeviceTransportType))
    answer.transport_type = kTransportTypeVirtual;
  if (properties.contains(cmio::Property::kDeviceModel))
    answer.model = OrvoVirtualCameraConnectionModelIdentifier;
  return answer;
}

base::expected<void, cmio::Error> ExtensionDeviceSource::SetDeviceProperties(
    const cmio::DeviceProperties&) {
  return base::ok();
}

void ExtensionDeviceSource::clientDisconnected(cmio::Client* client) {
  std::shared_ptr<ExtensionSinkStreamSource> sink;
  {
    base::AutoLock hold(_stateLock);
    sink = _sinkStreamSource;
  }
  if (!sink)
    return;
  // Clients of the camera stream stop through the stream's own stop.
  if (sink->clearClientIfCurrent(client))
    sink->stopConsuming();
}

std::shared_ptr<ExtensionStreamSource> ExtensionDeviceSource::streamSource() {
  base::AutoLock hold(_stateLock);
  return _streamSource;
}

std::shared_ptr<ExtensionSinkStreamSource> ExtensionDeviceSource::sinkStreamSource() {
  base::AutoLock hold(_stateLock);
  return _sinkStreamSource;
}

std::optional<StreamConfiguration> ExtensionDeviceSource::configuredConfiguration() {
  base::AutoLock hold(_stateLock);
  return configuredStreamConfiguration;
}

}  // namespace orvo_vcam
