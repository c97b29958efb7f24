// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_BUFFER_TRACKER_H_
#define STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_BUFFER_TRACKER_H_

// Describes one buffer of the capture pool: its memory and who holds it.
// A buffer is free when neither the producer nor any consumer holds it.
// Threading: called only under the pool's lock. Ownership: owned by the pool.

#include <cstdint>
#include <memory>
#include <optional>

#include "media/base/video_types.h"
#include "streamcore/capture/video/plane_strides.h"
#include "streamcore/capture/video/shared_buffer_region.h"
#include "streamcore/capture/video/video_capture_buffer_handle.h"
#include "ui/gfx/geometry/size.h"

namespace streamcore {

class VideoCaptureBufferTracker {
 public:
  VideoCaptureBufferTracker() = default;
  VideoCaptureBufferTracker(const VideoCaptureBufferTracker&) = delete;
  VideoCaptureBufferTracker& operator=(const VideoCaptureBufferTracker&) = delete;
  virtual ~VideoCaptureBufferTracker() = default;

  // Allocates the memory; false when it could not be had.
  virtual bool Init(const gfx::Size& dimensions,
                    media::VideoPixelFormat format,
                    const std::optional<PlaneStrides>& strides) = 0;
  virtual bool IsReusableForFormat(const gfx::Size& dimensions,
                                   media::VideoPixelFormat format,
                                   const std::optional<PlaneStrides>& strides) = 0;
  virtual uint32_t GetMemorySizeInBytes() = 0;
  virtual std::unique_ptr<VideoCaptureBufferHandle> GetMemoryMappedAccess() = 0;
  virtual SharedBufferRegion DuplicateAsUnsafeRegion() = 0;

  bool IsFree() const { return !held_by_producer_ && consumer_hold_count_ <= 0; }
  bool held_by_producer() const { return held_by_producer_; }
  int consumer_hold_count() const { return consumer_hold_count_; }
  void SetHeldByProducer(bool held) { held_by_producer_ = held; }
  void AddConsumerHolds(int count);
  // Reaching zero stamps the buffer as the most recently read of all pools.
  void RemoveConsumerHolds(int count);

  int frame_feedback_id() const { return frame_feedback_id_; }
  void set_frame_feedback_id(int id) { frame_feedback_id_ = id; }
  uint64_t last_customer_use_sequence_number() const { return last_customer_use_sequence_number_; }

 private:
  bool held_by_producer_ = false;
  int consumer_hold_count_ = 0;
  int frame_feedback_id_ = 0;
  uint64_t last_customer_use_sequence_number_ = 0;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_BUFFER_TRACKER_H_
