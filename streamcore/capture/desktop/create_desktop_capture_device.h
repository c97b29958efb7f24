// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_CREATE_DESKTOP_CAPTURE_DEVICE_H_
#define STREAMCORE_CAPTURE_DESKTOP_CREATE_DESKTOP_CAPTURE_DEVICE_H_

#include <memory>

#include "streamcore/capture/desktop/desktop_capture_device.h"
#include "streamcore/capture/desktop/desktop_capture_options.h"
#include "streamcore/capture/desktop/desktop_media_id.h"

namespace streamcore {

struct CreateDesktopCaptureDeviceResult {
  std::unique_ptr<DesktopCaptureDevice> device;  // Empty when no backend fits.
  DesktopCaptureDevice::LiveUpdateCaps caps;     // All false without a device.
};

// The device creator of the desktop capture service: the X11 capture device
// for a screen or a window, nothing for any other source. Makes no X round
// trip (the device connects on its own thread when started), so any sequence
// may call it; the device belongs to the calling sequence.
CreateDesktopCaptureDeviceResult CreateDesktopCaptureDevice(const DesktopMediaID& source,
                                                            const DesktopCaptureOptions& options);

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_DESKTOP_CREATE_DESKTOP_CAPTURE_DEVICE_H_
