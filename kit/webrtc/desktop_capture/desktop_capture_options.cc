// Copyright Orvo Studio authors.
#include "modules/desktop_capture/desktop_capture_options.h"

namespace webrtc {

DesktopCaptureOptions::DesktopCaptureOptions() = default;
DesktopCaptureOptions::DesktopCaptureOptions(const DesktopCaptureOptions&) = default;
DesktopCaptureOptions& DesktopCaptureOptions::operator=(const DesktopCaptureOptions&) = default;
DesktopCaptureOptions::~DesktopCaptureOptions() = default;

DesktopCaptureOptions DesktopCaptureOptions::CreateDefault() {
  return DesktopCaptureOptions();
}

}  // namespace webrtc
