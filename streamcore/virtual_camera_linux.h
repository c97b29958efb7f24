// Copyright Orvo Studio authors.
#ifndef STREAMCORE_VIRTUAL_CAMERA_LINUX_H_
#define STREAMCORE_VIRTUAL_CAMERA_LINUX_H_

// The virtual camera backend of this machine: publishes each frame to the
// `orvo-virtual-camera` device's sink stream through a
// VirtualCameraFrameTransport, converting I420 frames to NV12 on the way.
//
// Starting: a frame size that is not two positive multiples of four fails at
// once with kInvalidFrameSize. Otherwise the backend looks for the device
// right away and, while it is missing, every 50 milliseconds; 5 seconds after
// the first miss it gives up with kConnectionFailed. A device of a protocol
// we do not speak fails with kIncompatibleExtension. A frame that cannot be
// converted is dropped and logged; it does not fail the camera.
//
// Threading: the sequence it was created on; `clock` (the default tick clock
// when null) outlives it.

#include <memory>
#include <optional>
#include <vector>

#include "base/files/file_path.h"
#include "base/memory/weak_ptr.h"
#include "base/time/time.h"
#include "streamcore/virtual_camera.h"

namespace base {
class TickClock;
}

namespace streamcore {

class VirtualCameraFrameTransport;

class VirtualCameraLinux final : public VirtualCamera {
 public:
  VirtualCameraLinux(Options options, base::FilePath socket_path, const base::TickClock* clock);
  ~VirtualCameraLinux() override;

  void OnFrameReady(scoped_refptr<TrackedVideoFrame> frame) override;

 private:
  bool EnsureStarted();
  void StartStreaming();
  void HandlePermanentFailure(Error error);
  void HandleTransportUnavailable();
  void ScheduleStartRetry();

  const base::TickClock* const clock_;
  std::unique_ptr<VirtualCameraFrameTransport> transport_;
  bool streaming_ = false;
  bool started_notified_ = false;
  bool failed_ = false;
  bool retry_pending_ = false;
  std::optional<base::TimeTicks> unavailable_since_;
  // Chroma interleaved from I420 frames, reused from frame to frame.
  std::vector<uint8_t> chroma_;
  base::WeakPtrFactory<VirtualCameraLinux> weak_factory_{this};
};

}  // namespace streamcore

#endif  // STREAMCORE_VIRTUAL_CAMERA_LINUX_H_
