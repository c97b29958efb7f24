// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_LINUX_DESKTOP_DISPLAY_INFO_LOADER_X11_H_
#define STREAMCORE_CAPTURE_DESKTOP_LINUX_DESKTOP_DISPLAY_INFO_LOADER_X11_H_

#include "streamcore/capture/desktop/desktop_display_info_loader.h"

namespace streamcore {

// Reads RandR monitors through the display kit, over a connection opened
// for each query. X11 has one scale for the whole screen, so every display
// reports 96 dpi times that scale.
class DesktopDisplayInfoLoaderX11 final : public DesktopDisplayInfoLoader {
 public:
  DesktopDisplayInfo GetCurrentDisplayInfo() override;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_DESKTOP_LINUX_DESKTOP_DISPLAY_INFO_LOADER_X11_H_
