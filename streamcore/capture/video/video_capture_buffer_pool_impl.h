// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_BUFFER_POOL_IMPL_H_
#define STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_BUFFER_POOL_IMPL_H_

// The capture buffer pool (see VideoCaptureBufferPool): at most `count`
// buffers, reused when a free one is large enough, the largest free one
// evicted when the pool is full and none fits.

#include <map>

#include "base/synchronization/lock.h"
#include "streamcore/capture/video/video_capture_buffer_pool.h"
#include "streamcore/capture/video/video_capture_buffer_tracker_factory.h"

namespace streamcore {

class VideoCaptureBufferPoolImpl : public VideoCaptureBufferPool {
 public:
  VideoCaptureBufferPoolImpl();
  explicit VideoCaptureBufferPoolImpl(int count);
  VideoCaptureBufferPoolImpl(int count, std::unique_ptr<VideoCaptureBufferTrackerFactory> factory);
  VideoCaptureBufferPoolImpl(const VideoCaptureBufferPoolImpl&) = delete;
  VideoCaptureBufferPoolImpl& operator=(const VideoCaptureBufferPoolImpl&) = delete;

  SharedBufferRegion DuplicateAsUnsafeRegion(int buffer_id) override;
  std::unique_ptr<VideoCaptureBufferHandle> GetHandleForInProcessAccess(int buffer_id) override;
  ReserveResult ReserveForProducer(const gfx::Size& dimensions,
                                   media::VideoPixelFormat format,
                                   const std::optional<PlaneStrides>& strides,
                                   int frame_feedback_id,
                                   int* buffer_id,
                                   int* buffer_id_to_drop,
                                   VideoCaptureBufferType type) override;
  void RelinquishProducerReservation(int buffer_id) override;
  double GetBufferPoolUtilization() const override;
  void HoldForConsumers(int buffer_id, int num_clients) override;
  void RelinquishConsumerHold(int buffer_id, int num_clients) override;

  int count() const { return count_; }

 private:
  ~VideoCaptureBufferPoolImpl() override;

  // Stops the process for an id this pool does not hold.
  VideoCaptureBufferTracker* GetTracker(int buffer_id);

  const int count_;
  mutable base::Lock lock_;
  // Guarded by `lock_`.
  int next_buffer_id_ = 0;
  std::map<int, std::unique_ptr<VideoCaptureBufferTracker>> trackers_;
  const std::unique_ptr<VideoCaptureBufferTrackerFactory> buffer_tracker_factory_;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_BUFFER_POOL_IMPL_H_
