// Copyright Orvo Studio authors.
#include "streamcore/capture/desktop/desktop_capture_options.h"

namespace streamcore {

DesktopCaptureOptions::DesktopCaptureOptions() = default;
DesktopCaptureOptions::DesktopCaptureOptions(const DesktopCaptureOptions&) = default;
DesktopCaptureOptions& DesktopCaptureOptions::operator=(const DesktopCaptureOptions&) = default;
DesktopCaptureOptions::~DesktopCaptureOptions() = default;

// static
DesktopCaptureOptions DesktopCaptureOptions::CreateDefault() {
  return DesktopCaptureOptions();
}

namespace desktop_capture {

DesktopCaptureOptions CreateDesktopCaptureOptions() {
  DesktopCaptureOptions options = DesktopCaptureOptions::CreateDefault();
  options.set_disable_effects(false);
  options.set_prefer_cursor_embedded(true);
  return options;
}

}  // namespace desktop_capture
}  // namespace streamcore
