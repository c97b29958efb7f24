// Copyright Orvo Studio authors.
#include "camera_extension/cmio/device.h"

#include <algorithm>

namespace cmio {

Device::Device(std::string localized_name, std::string device_id, std::string legacy_device_id,
               std::weak_ptr<DeviceSource> source)
    : localized_name_(std::move(localized_name)), device_id_(std::move(device_id)),
      legacy_device_id_(std::move(legacy_device_id)), source_(std::move(source)) {}

Device::~Device() = default;

base::expected<void, Error> Device::AddStream(scoped_refptr<Stream> stream) {
  StreamHost* host;
  {
    base::AutoLock hold(lock_);
    for (const auto& published : streams_) {
      if (published->stream_id() == stream->stream_id())
        return base::unexpected(Error::FromStatus(kStatusNope));
    }
    streams_.push_back(stream);
    host = host_;
  }
  stream->SetHost(host);
  if (host)
    host->OnStreamAdded(stream.get());
  return base::ok();
}

base::expected<void, Error> Device::RemoveStream(Stream* stream) {
  StreamHost* host;
  {
    base::AutoLock hold(lock_);
    auto it = std::find_if(streams_.begin(), streams_.end(),
                           [stream](const auto& published) { return published.get() == stream; });
    if (it == streams_.end())
      return base::unexpected(Error::FromStatus(kStatusNope));
    streams_.erase(it);
    host = host_;
  }
  stream->SetHost(nullptr);
  if (host)
    host->OnStreamRemoved(stream);
  return base::ok();
}

std::vector<scoped_refptr<Stream>> Device::Streams() const {
  base::AutoLock hold(lock_);
  return streams_;
}

void Device::SetHost(StreamHost* host) {
  std::vector<scoped_refptr<Stream>> streams;
  {
    base::AutoLock hold(lock_);
    host_ = host;
    streams = streams_;
  }
  for (const auto& stream : streams)
    stream->SetHost(host);
}

}  // namespace cmio
