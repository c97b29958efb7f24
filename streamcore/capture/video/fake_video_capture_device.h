// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_FAKE_VIDEO_CAPTURE_DEVICE_H_
#define STREAMCORE_CAPTURE_VIDEO_FAKE_VIDEO_CAPTURE_DEVICE_H_

// A capture device that needs no camera: it paints a moving test picture
// (see PacmanFramePainter) at a steady rate and hands each frame to its
// client like a camera would, and answers photo state and options from
// simulated controls and photos with the picture. The only camera on machines without one, and in CI.
//
// Pacing never builds up debt: a late frame is due at once and the schedule
// goes on from the actual time. The painted time grows by exactly one frame
// interval per frame; timestamps are real time since the first frame.
// Threading: created, used and destroyed on one thread (the device task
// runner); frame tasks go to that thread's default runner and hold a weak
// pointer plus the start number, so neither a stopped device nor an
// earlier start paints.
// Ownership: owns its state, its deliverer and, while started, the client.

#include <memory>
#include <vector>

#include "base/memory/weak_ptr.h"
#include "base/time/time.h"
#include "streamcore/capture/video/fake_device_state.h"
#include "streamcore/capture/video/pacman_frame_painter.h"
#include "streamcore/capture/video/video_capture_device.h"
#include "streamcore/capture/video/video_capture_device_descriptor.h"

namespace streamcore {

// Which camera controls a fake device claims, and which photo operations
// never answer.
struct FakePhotoDeviceConfig {
  VideoCaptureControlSupport control_support{true, true, true};
  bool fail_get_photo_state = false;
  bool fail_set_photo_options = false;
  bool fail_take_photo = false;
};

class FakeVideoCaptureDevice : public VideoCaptureDevice {
 public:
  enum class DeliveryMode {
    kOwnBuffers = 0,     // Paints into its own memory and passes a copy.
    kClientBuffers = 1,  // Paints into a buffer reserved from the client's pool.
    kGpuMemoryBuffers = 2,
  };

  // One delivered frame's painter and hand-over; see the source.
  class FrameDeliverer;

  FakeVideoCaptureDevice(std::vector<VideoCaptureFormat> supported_formats,
                         DeliveryMode delivery_mode,
                         FakePhotoDeviceConfig photo_config);
  ~FakeVideoCaptureDevice() override;

  void AllocateAndStart(const VideoCaptureParams& params, std::unique_ptr<Client> client) override;
  void UpdateSDRWhiteLevel(float level) override;
  void StopAndDeAllocate() override;
  void GetPhotoState(base::OnceCallback<void(mojom::PhotoStatePtr)> callback) override;
  void SetPhotoOptions(mojom::PhotoSettingsPtr settings,
                       base::OnceCallback<void(bool)> callback) override;
  // A PNG of the picture at the device's current time, answered as a task
  // of its own; started or not.
  void TakePhoto(base::OnceCallback<void(mojom::BlobPtr)> callback) override;

  // The format AllocateAndStart() picks for `requested`: the narrowest at
  // least as wide, then the closest rate, then the earliest; the first
  // format when none is wide enough.
  static VideoCaptureFormat ChooseFormat(const std::vector<VideoCaptureFormat>& formats,
                                         const VideoCaptureFormat& requested);

 private:
  void BeepAndScheduleNextCapture(base::TimeTicks expected_execution_time);
  void OnNextFrameDue(base::TimeTicks expected_execution_time, int start_number);

  const std::vector<VideoCaptureFormat> supported_formats_;
  const DeliveryMode delivery_mode_;
  const FakePhotoDeviceConfig photo_config_;
  FakeDeviceState state_;
  std::unique_ptr<FrameDeliverer> deliverer_;
  int current_start_number_ = 0;
  base::TimeDelta beep_time_;
  base::TimeDelta elapsed_time_;
  base::WeakPtrFactory<FakeVideoCaptureDevice> weak_factory_{this};
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_FAKE_VIDEO_CAPTURE_DEVICE_H_
