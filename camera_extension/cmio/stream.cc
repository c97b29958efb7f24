// Copyright Orvo Studio authors.
#include "camera_extension/cmio/stream.h"

namespace cmio {

Stream::Stream(std::string localized_name, std::string stream_id, StreamDirection direction,
               ClockType, std::weak_ptr<StreamSource> source)
    : localized_name_(std::move(localized_name)), stream_id_(std::move(stream_id)),
      direction_(direction), source_(std::move(source)) {}

Stream::~Stream() = default;

void Stream::SendSampleBuffer(scoped_refptr<SampleBuffer> sample, uint32_t discontinuity,
                              uint64_t host_time_ns) {
  base::AutoLock hold(lock_);
  if (host_)
    host_->OnSampleBuffer(this, std::move(sample), discontinuity, host_time_ns);
}

void Stream::NotifyPropertiesChanged(const StreamProperties& properties) {
  base::AutoLock hold(lock_);
  if (host_)
    host_->OnStreamPropertiesChanged(this, properties);
}

void Stream::NotifyScheduledOutputChanged(uint64_t sequence_number, uint64_t host_time_ns) {
  base::AutoLock hold(lock_);
  if (host_)
    host_->OnScheduledOutputChanged(this, sequence_number, host_time_ns);
}

void Stream::ConsumeSampleBufferFromClient(scoped_refptr<Client> client,
                                          ConsumeCallback callback) {
  {
    base::AutoLock hold(lock_);
    if (host_) {
      host_->ConsumeSampleBuffer(this, std::move(client), std::move(callback));
      return;
    }
  }
  std::move(callback).Run(nullptr, 0, 0, false, Error::FromStatus(kStatusStop));
}

void Stream::SetHost(StreamHost* host) {
  base::AutoLock hold(lock_);
  host_ = host;
}

}  // namespace cmio
