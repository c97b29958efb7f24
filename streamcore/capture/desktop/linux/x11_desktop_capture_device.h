// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_LINUX_X11_DESKTOP_CAPTURE_DEVICE_H_
#define STREAMCORE_CAPTURE_DESKTOP_LINUX_X11_DESKTOP_CAPTURE_DEVICE_H_

// Captures an X screen or window on a thread of its own and delivers each
// frame (BGRA, tightly packed) into its client, paced by the requested frame
// rate and by a 90 % share of one core. A window that goes away, or a source
// that cannot be captured, is one OnError with
// kDesktopCaptureDeviceWebrtcDesktopCapturerHasFailed; capture then stops
// and the device stays until StopAndDeAllocate().
//
// Guarantees: no X round trip ever runs on the calling sequence: the X
// connection is opened, used and closed on the capture thread.
// Threading: created, started, stopped and destroyed on one sequence; the
// client and the callbacks given here are called on the capture thread.
// StopAndDeAllocate() joins that thread.
// Ownership: owns the thread and, through it, the capturer and the client.

#include <memory>

#include "base/threading/thread.h"
#include "streamcore/capture/desktop/desktop_capture_device.h"
#include "streamcore/capture/desktop/desktop_capture_options.h"
#include "streamcore/capture/desktop/desktop_media_id.h"

namespace streamcore {

class X11DesktopCaptureDevice final : public DesktopCaptureDevice {
 public:
  // None for a source that is neither a screen nor a window.
  static std::unique_ptr<X11DesktopCaptureDevice> Create(const DesktopMediaID& source,
                                                         const DesktopCaptureOptions& options);
  ~X11DesktopCaptureDevice() override;

  void AllocateAndStart(const VideoCaptureParams& params,
                        std::unique_ptr<Client> client) override;
  void UpdateSDRWhiteLevel(float nits) override;
  void StopAndDeAllocate() override;
  void SetTopLeftChangedCallback(
      base::RepeatingCallback<void(const webrtc::DesktopVector&)> callback) override;
  void SetScaleFactorChangedCallback(base::RepeatingCallback<void(float)> callback) override;
  // A NaN, infinite or non-positive rate is refused (logged) and changes
  // nothing.
  void UpdateFrameRate(float frame_rate) override;
  LiveUpdateCaps live_update_caps() const override;

 private:
  class Core;

  X11DesktopCaptureDevice(const DesktopMediaID& source, const DesktopCaptureOptions& options);

  base::Thread thread_;
  // Lives on `thread_`; deleted there by StopAndDeAllocate().
  std::unique_ptr<Core> core_;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_DESKTOP_LINUX_X11_DESKTOP_CAPTURE_DEVICE_H_
