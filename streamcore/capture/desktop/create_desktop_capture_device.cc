// Copyright Orvo Studio authors.
#include "streamcore/capture/desktop/create_desktop_capture_device.h"

#include "streamcore/capture/desktop/linux/x11_desktop_capture_device.h"

namespace streamcore {

CreateDesktopCaptureDeviceResult CreateDesktopCaptureDevice(const DesktopMediaID& source,
                                                            const DesktopCaptureOptions& options) {
  CreateDesktopCaptureDeviceResult result;
  result.device = X11DesktopCaptureDevice::Create(source, options);
  if (result.device) {
    result.caps = result.device->live_update_caps();
  }
  return result;
}

}  // namespace streamcore
