// Copyright Orvo Studio authors.
#include "streamcore/capture/video/video_capture_buffer_pool_impl.h"

#include <utility>

#include "base/check.h"
#include "base/check_op.h"
#include "base/trace_event/trace_event.h"

namespace streamcore {

VideoCaptureBufferPoolImpl::VideoCaptureBufferPoolImpl() : VideoCaptureBufferPoolImpl(4) {}

VideoCaptureBufferPoolImpl::VideoCaptureBufferPoolImpl(int count)
    : VideoCaptureBufferPoolImpl(count, std::make_unique<VideoCaptureBufferTrackerFactoryImpl>()) {}

VideoCaptureBufferPoolImpl::VideoCaptureBufferPoolImpl(
    int count,
    std::unique_ptr<VideoCaptureBufferTrackerFactory> factory)
    : count_(count), buffer_tracker_factory_(std::move(factory)) {
  CHECK_GT(count_, 0);
  CHECK(buffer_tracker_factory_);
}

VideoCaptureBufferPoolImpl::~VideoCaptureBufferPoolImpl() = default;

VideoCaptureBufferTracker* VideoCaptureBufferPoolImpl::GetTracker(int buffer_id) {
  auto it = trackers_.find(buffer_id);
  CHECK(it != trackers_.end()) << "Invalid buffer_id.";
  return it->second.get();
}

SharedBufferRegion VideoCaptureBufferPoolImpl::DuplicateAsUnsafeRegion(int buffer_id) {
  base::AutoLock hold(lock_);
  return GetTracker(buffer_id)->DuplicateAsUnsafeRegion();
}

std::unique_ptr<VideoCaptureBufferHandle> VideoCaptureBufferPoolImpl::GetHandleForInProcessAccess(
    int buffer_id) {
  base::AutoLock hold(lock_);
  return GetTracker(buffer_id)->GetMemoryMappedAccess();
}

ReserveResult VideoCaptureBufferPoolImpl::ReserveForProducer(
    const gfx::Size& dimensions,
    media::VideoPixelFormat format,
    const std::optional<PlaneStrides>& strides,
    int frame_feedback_id,
    int* buffer_id,
    int* buffer_id_to_drop,
    VideoCaptureBufferType type) {
  base::AutoLock hold(lock_);
  *buffer_id = kInvalidId;
  *buffer_id_to_drop = kInvalidId;

  // The first free buffer that fits wins; otherwise the largest free one is
  // the one to give up (the lowest id among equals).
  int eviction_candidate = kInvalidId;
  uint32_t candidate_size = 0;
  bool any_free = false;
  for (auto& [id, tracker] : trackers_) {
    if (!tracker->IsFree())
      continue;
    if (tracker->IsReusableForFormat(dimensions, format, strides)) {
      tracker->SetHeldByProducer(true);
      tracker->set_frame_feedback_id(frame_feedback_id);
      *buffer_id = id;
      return ReserveResult::kSucceeded;
    }
    const uint32_t size = tracker->GetMemorySizeInBytes();
    if (!any_free || size > candidate_size) {
      eviction_candidate = id;
      candidate_size = size;
    }
    any_free = true;
  }

  if (static_cast<int>(trackers_.size()) >= count_) {
    if (!any_free)
      return ReserveResult::kMaxBufferCountExceeded;
    *buffer_id_to_drop = eviction_candidate;
    trackers_.erase(eviction_candidate);
  }

  std::unique_ptr<VideoCaptureBufferTracker> tracker = buffer_tracker_factory_->CreateTracker(type);
  if (!tracker || !tracker->Init(dimensions, format, strides))
    return ReserveResult::kAllocationFailed;
  tracker->SetHeldByProducer(true);
  tracker->set_frame_feedback_id(frame_feedback_id);
  const int id = next_buffer_id_++;
  trackers_[id] = std::move(tracker);
  *buffer_id = id;
  return ReserveResult::kSucceeded;
}

void VideoCaptureBufferPoolImpl::RelinquishProducerReservation(int buffer_id) {
  base::AutoLock hold(lock_);
  GetTracker(buffer_id)->SetHeldByProducer(false);
}

double VideoCaptureBufferPoolImpl::GetBufferPoolUtilization() const {
  base::AutoLock hold(lock_);
  int in_use = 0;
  for (const auto& [id, tracker] : trackers_) {
    if (!tracker->IsFree())
      ++in_use;
  }
  return static_cast<double>(in_use) / count_;
}

void VideoCaptureBufferPoolImpl::HoldForConsumers(int buffer_id, int num_clients) {
  base::AutoLock hold(lock_);
  GetTracker(buffer_id)->AddConsumerHolds(num_clients);
}

void VideoCaptureBufferPoolImpl::RelinquishConsumerHold(int buffer_id, int num_clients) {
  TRACE_EVENT1("disabled-by-default-video_and_image_capture",
               "VideoCaptureBufferPoolImpl::RelinquishConsumerHold", "buffer_id", buffer_id);
  base::AutoLock hold(lock_);
  GetTracker(buffer_id)->RemoveConsumerHolds(num_clients);
}

}  // namespace streamcore
