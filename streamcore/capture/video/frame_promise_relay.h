// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_FRAME_PROMISE_RELAY_H_
#define STREAMCORE_CAPTURE_VIDEO_FRAME_PROMISE_RELAY_H_

// The latest-frame mailbox of one capture source. The device's frame
// receiver publishes into it; every consumer of the source reads the newest
// frame, or watches each one as it is published. It outlives restarts of the
// device, so consumers keep their relay when the device is replaced.
//
// Once the shutdown oracle reads shut down, publications are dropped.
// Threading: thread-safe. Observers run on the publishing thread, without
// the relay's lock held, so they may read or unsubscribe.

#include <cstdint>
#include <map>
#include <memory>

#include "base/functional/callback.h"
#include "base/memory/ref_counted.h"
#include "base/synchronization/lock.h"
#include "streamcore/capture/shutdown_oracle.h"
#include "streamcore/capture/video/captured_video_frame.h"

namespace streamcore {

class FramePromiseRelay : public base::RefCountedThreadSafe<FramePromiseRelay> {
 public:
  using FrameObserver = base::RepeatingCallback<void(std::shared_ptr<const CapturedVideoFrame>)>;

  static scoped_refptr<FramePromiseRelay> Create(ShutdownOracle oracle);

  FramePromiseRelay(const FramePromiseRelay&) = delete;
  FramePromiseRelay& operator=(const FramePromiseRelay&) = delete;

  void Publish(std::shared_ptr<const CapturedVideoFrame> frame);
  // The newest published frame, or null before the first.
  std::shared_ptr<const CapturedVideoFrame> Latest() const;
  uint64_t published_count() const;

  // Returns a key for RemoveFrameObserver().
  int AddFrameObserver(FrameObserver observer);
  void RemoveFrameObserver(int key);

 private:
  friend class base::RefCountedThreadSafe<FramePromiseRelay>;
  explicit FramePromiseRelay(ShutdownOracle oracle);
  ~FramePromiseRelay();

  const ShutdownOracle oracle_;
  mutable base::Lock lock_;
  std::shared_ptr<const CapturedVideoFrame> latest_;
  uint64_t published_count_ = 0;
  int next_observer_key_ = 1;
  std::map<int, FrameObserver> observers_;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_FRAME_PROMISE_RELAY_H_
