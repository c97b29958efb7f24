// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_SCOPED_BUFFER_POOL_RESERVATION_H_
#define STREAMCORE_CAPTURE_VIDEO_SCOPED_BUFFER_POOL_RESERVATION_H_

// Holds one pool buffer while it lives: as its producer (writing) or as one
// of its consumers (reading). Destroying it gives the hold back.
// Threading: may be destroyed on any thread. Ownership: keeps the pool alive.

#include "base/memory/scoped_refptr.h"
#include "streamcore/capture/video/video_capture_buffer_pool.h"

namespace streamcore {

class ScopedBufferAccessPermission {
 public:
  virtual ~ScopedBufferAccessPermission() = default;
};

enum class BufferHolder { kProducer, kConsumer };

class ScopedBufferPoolReservation : public ScopedBufferAccessPermission {
 public:
  ScopedBufferPoolReservation(scoped_refptr<VideoCaptureBufferPool> pool,
                              int buffer_id,
                              BufferHolder holder)
      : pool_(std::move(pool)), buffer_id_(buffer_id), holder_(holder) {}
  ScopedBufferPoolReservation(const ScopedBufferPoolReservation&) = delete;
  ScopedBufferPoolReservation& operator=(const ScopedBufferPoolReservation&) = delete;
  ~ScopedBufferPoolReservation() override {
    if (holder_ == BufferHolder::kProducer)
      pool_->RelinquishProducerReservation(buffer_id_);
    else
      pool_->RelinquishConsumerHold(buffer_id_, 1);
  }

 private:
  const scoped_refptr<VideoCaptureBufferPool> pool_;
  const int buffer_id_;
  const BufferHolder holder_;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_SCOPED_BUFFER_POOL_RESERVATION_H_
