// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_DEVICE_H_
#define STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_DEVICE_H_

// A capture device for a screen or a window: a camera-style device (frames,
// errors and logs go into its VideoCaptureDevice::Client) with the live
// changes a display capture can take while it runs. The defaults here do
// nothing, so a device says through live_update_caps() which it applies.
//
// Threading: as VideoCaptureDevice: created, used and destroyed on one
// sequence; callbacks given here run on the device's capture thread.

#include "base/functional/callback.h"
#include "modules/desktop_capture/desktop_vector.h"
#include "streamcore/capture/video/video_capture_device.h"

namespace streamcore {

class DesktopCaptureDevice : public VideoCaptureDevice {
 public:
  // Which live changes the device applies while running.
  struct LiveUpdateCaps {
    bool cursor = false;
    bool frame_rate = false;
    bool sdr_white_level = false;
  };

  // Desktop audio arrives through its own stream; none of these devices
  // carries it yet.
  virtual bool CanCaptureAudio() const { return false; }
  // Runs with the captured area's top-left corner when it moves.
  virtual void SetTopLeftChangedCallback(
      base::RepeatingCallback<void(const webrtc::DesktopVector&)>) {}
  virtual void SetScaleFactorChangedCallback(base::RepeatingCallback<void(float)>) {}
  virtual void UpdateCursorCapture(bool) {}
  virtual void UpdateFrameRate(float) {}
  virtual LiveUpdateCaps live_update_caps() const { return {}; }
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_DEVICE_H_
