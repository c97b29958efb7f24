// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_BUFFER_POOL_H_
#define STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_BUFFER_POOL_H_

// The reusable buffers in which one capture device's frames travel to the
// frame receiver. The producer (the device client) reserves a buffer to
// write, consumers hold it to read, and a buffer nobody holds is reused for
// the next frame that fits or evicted for one that does not. Buffer ids are
// never reused within a pool.
//
// Guarantees: an id the pool never handed out, or already evicted, is our
// own bug and stops the process ("Invalid buffer_id.").
// Threading: any thread; one lock serialises every operation.
// Ownership: reference-counted; shared by the client, reserved buffers'
// handles and permissions, and ready frames the receiver still holds.

#include <cstdint>
#include <memory>
#include <optional>

#include "base/memory/ref_counted.h"
#include "media/base/video_types.h"
#include "streamcore/capture/video/plane_strides.h"
#include "streamcore/capture/video/shared_buffer_region.h"
#include "streamcore/capture/video/video_capture_buffer_handle.h"
#include "streamcore/capture/video/video_capture_params.h"
#include "ui/gfx/geometry/size.h"

namespace streamcore {

// The outcome of reserving a buffer.
enum class ReserveResult : int32_t {
  kSucceeded = 0,
  kMaxBufferCountExceeded = 1,
  kAllocationFailed = 2,
};

class VideoCaptureBufferPool : public base::RefCountedThreadSafe<VideoCaptureBufferPool> {
 public:
  static constexpr int kInvalidId = -1;

  virtual SharedBufferRegion DuplicateAsUnsafeRegion(int buffer_id) = 0;
  virtual std::unique_ptr<VideoCaptureBufferHandle> GetHandleForInProcessAccess(int buffer_id) = 0;
  // `buffer_id_to_drop` names a buffer evicted to make room (also when the
  // reservation then fails): the receiver must forget it.
  virtual ReserveResult ReserveForProducer(const gfx::Size& dimensions,
                                           media::VideoPixelFormat format,
                                           const std::optional<PlaneStrides>& strides,
                                           int frame_feedback_id,
                                           int* buffer_id,
                                           int* buffer_id_to_drop,
                                           VideoCaptureBufferType type) = 0;
  virtual void RelinquishProducerReservation(int buffer_id) = 0;
  // Buffers held by the producer or a consumer, as a share of the most the
  // pool holds.
  virtual double GetBufferPoolUtilization() const = 0;
  virtual void HoldForConsumers(int buffer_id, int num_clients) = 0;
  virtual void RelinquishConsumerHold(int buffer_id, int num_clients) = 0;

 protected:
  friend class base::RefCountedThreadSafe<VideoCaptureBufferPool>;
  virtual ~VideoCaptureBufferPool() = default;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_BUFFER_POOL_H_
