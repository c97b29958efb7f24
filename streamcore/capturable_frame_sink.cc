// Copyright Orvo Studio authors.
#include "streamcore/capturable_frame_sink.h"

#include <algorithm>

namespace streamcore {

CapturableFrameSink::Client::~Client() = default;

void CapturableFrameSink::Client::Disconnect() {
  // Read without the sink's lock: only the owner's sequence attaches and
  // detaches this client, so the pointer cannot change under us.
  if (sink_)
    sink_->DetachCaptureClient(this);
}

// static
scoped_refptr<CapturableFrameSink> CapturableFrameSink::Create() {
  return base::MakeRefCounted<CapturableFrameSinkImpl>();
}

CapturableFrameSink::~CapturableFrameSink() = default;

CapturableFrameSinkImpl::CapturableFrameSinkImpl() = default;
CapturableFrameSinkImpl::~CapturableFrameSinkImpl() = default;

void CapturableFrameSinkImpl::StartNewFrameBlock() {
  base::AutoLock hold(lock_);
  if (!reset_pending_)
    return;
  reset_pending_ = false;
  for (CaptureClient& client : clients_)
    client.last_served.reset();
}

void CapturableFrameSinkImpl::NotifyFrameReady(scoped_refptr<TrackedVideoFrame> frame,
                                               FrameSourceID source,
                                               MemoryPreference preference) {
  {
    base::AutoLock hold(lock_);
    const gfx::Size size = frame->visible_size();
    for (const CaptureClient& client : clients_) {
      if (client.source == source && client.preference == preference && client.size == size)
        client.client->OnFrameReady(frame->forkWithNewFrameTracker());
    }
  }
  frame = nullptr;
}

uint64_t CapturableFrameSinkImpl::CaptureClientCount() const {
  base::AutoLock hold(lock_);
  return cpu_count_ + gpu_count_;
}

uint64_t CapturableFrameSinkImpl::CaptureClientCount(FrameSourceID source) const {
  base::AutoLock hold(lock_);
  uint64_t count = 0;
  if (auto it = cpu_by_source_.find(source); it != cpu_by_source_.end())
    count += it->second;
  if (auto it = gpu_by_source_.find(source); it != gpu_by_source_.end())
    count += it->second;
  return count;
}

bool CapturableFrameSinkImpl::HasCPUClients() const {
  base::AutoLock hold(lock_);
  return cpu_count_ != 0;
}

bool CapturableFrameSinkImpl::HasGPUClients() const {
  base::AutoLock hold(lock_);
  return gpu_count_ != 0;
}

std::set<gfx::Size> CapturableFrameSinkImpl::RequestedSizes(base::TimeTicks now,
                                                            FrameSourceID source,
                                                            MemoryPreference preference) {
  std::set<gfx::Size> sizes;
  base::AutoLock hold(lock_);
  for (CaptureClient& client : clients_) {
    if (client.source != source || client.preference != preference)
      continue;
    // TimeTicks subtraction saturates at the limits of its microsecond count.
    if (client.minimum_interval && client.last_served &&
        now - *client.last_served < *client.minimum_interval) {
      continue;
    }
    client.last_served = now;
    sizes.insert(client.size);
  }
  return sizes;
}

void CapturableFrameSinkImpl::AttachCaptureClient(Client* client, FrameSourceID source,
                                                  MemoryPreference preference, gfx::Size size,
                                                  std::optional<base::TimeDelta> minimum_interval,
                                                  bool reset_intervals) {
  base::AutoLock hold(lock_);
  if (reset_intervals)
    reset_pending_ = true;
  clients_.push_back({client, source, preference, size, minimum_interval, std::nullopt});
  client->sink_ = this;
  RebuildCachedClientInfo();
}

void CapturableFrameSinkImpl::DetachCaptureClient(Client* client) {
  base::AutoLock hold(lock_);
  const auto removed = std::erase_if(
      clients_, [client](const CaptureClient& entry) { return entry.client == client; });
  if (removed == 0)
    return;
  client->sink_ = nullptr;
  RebuildCachedClientInfo();
}

void CapturableFrameSinkImpl::RebuildCachedClientInfo() {
  cpu_count_ = 0;
  gpu_count_ = 0;
  cpu_by_source_.clear();
  gpu_by_source_.clear();
  for (const CaptureClient& client : clients_) {
    if (client.preference == MemoryPreference::kGPU) {
      ++gpu_count_;
      ++gpu_by_source_[client.source];
    } else if (client.preference == MemoryPreference::kCPU) {
      ++cpu_count_;
      ++cpu_by_source_[client.source];
    }
  }
}

}  // namespace streamcore
