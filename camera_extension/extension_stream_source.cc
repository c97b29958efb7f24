// Copyright Orvo Studio authors.
#include "camera_extension/extension_stream_source.h"

#include "base/check.h"
#include "camera_extension/extension_device_source.h"

namespace orvo_vcam {

std::shared_ptr<ExtensionStreamSource> ExtensionStreamSource::Create(
    const std::string& localizedName, const std::string& streamID,
    const cmio::StreamFormat& streamFormat, cmio::Time frameDuration,
    scoped_refptr<cmio::Device> device) {
  std::shared_ptr<ExtensionStreamSource> source(
      new ExtensionStreamSource(streamFormat, frameDuration, std::move(device)));
  source->stream_ = base::MakeRefCounted<cmio::Stream>(
      localizedName, streamID, cmio::StreamDirection::kSource, cmio::ClockType::kHostTime,
      source->weak_from_this());
  return source;
}

ExtensionStreamSource::ExtensionStreamSource(const cmio::StreamFormat& streamFormat,
                                             cmio::Time frameDuration,
                                             scoped_refptr<cmio::Device> device)
    : device_(std::move(device)), _streamFormat(streamFormat), _frameDuration(frameDuration) {}

ExtensionStreamSource::~ExtensionStreamSource() = default;

cmio::Time ExtensionStreamSource::frameDuration() {
  base::AutoLock hold(propertyLock);
  return _frameDuration;
}

std::vector<cmio::StreamFormat> ExtensionStreamSource::Formats() {
  base::AutoLock hold(propertyLock);
  return {_streamFormat};
}

cmio::PropertySet ExtensionStreamSource::AvailableProperties() {
  return {cmio::Property::kStreamActiveFormatIndex, cmio::Property::kStreamFrameDuration};
}

cmio::StreamProperties ExtensionStreamSource::StreamPropertiesFor(
    const cmio::PropertySet& properties) {
  cmio::StreamProperties answer;
  if (properties.contains(cmio::Property::kStreamActiveFormatIndex))
    answer.active_format_index = 0;
  if (properties.contains(cmio::Property::kStreamFrameDuration))
    answer.frame_duration = frameDuration();
  return answer;
}

base::expected<void, cmio::Error> ExtensionStreamSource::SetStreamProperties(
    const cmio::StreamProperties& properties) {
  if (properties.active_format_index && *properties.active_format_index != 0)
    return base::unexpected(cmio::Error::FromStatus(cmio::kStatusNope));
  // The camera stream follows the producer; a client cannot choose its rate.
  return base::ok();
}

bool ExtensionStreamSource::AuthorizedToStartStream(cmio::Client*) {
  return true;
}

std::shared_ptr<ExtensionDeviceSource> ExtensionStreamSource::deviceSource() {
  std::shared_ptr<cmio::DeviceSource> source = device_->source();
  auto deviceSource = std::dynamic_pointer_cast<ExtensionDeviceSource>(source);
  // Only our device source publishes this stream.
  CHECK(deviceSource) << "Unexpected source type " << static_cast<const void*>(source.get());
  return deviceSource;
}

base::expected<void, cmio::Error> ExtensionStreamSource::StartStream() {
  return deviceSource()->startStreamingSource(shared_from_this());
}

base::expected<void, cmio::Error> ExtensionStreamSource::StopStream() {
  deviceSource()->stopStreaming(shared_from_this());
  return base::ok();
}

void ExtensionStreamSource::updateProducerFormat(const cmio::StreamFormat& streamFormat,
                                                 cmio::Time frameDuration) {
  {
    base::AutoLock hold(propertyLock);
    _streamFormat = streamFormat;
    _frameDuration = frameDuration;
  }
  cmio::StreamProperties changed;
  changed.active_format_index = 0;
  changed.frame_duration = frameDuration;
  stream_->NotifyPropertiesChanged(changed);
}

}  // namespace orvo_vcam
