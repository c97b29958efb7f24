// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_DESKTOP_DISPLAY_INFO_H_
#define STREAMCORE_CAPTURE_DESKTOP_DESKTOP_DISPLAY_INFO_H_

#include <vector>

#include "streamcore/capture/desktop/display_geometry.h"

namespace streamcore {

// The displays that exist at one moment, in the system's order (the primary
// one first). A value type; any thread.
class DesktopDisplayInfo {
 public:
  DesktopDisplayInfo();
  DesktopDisplayInfo(const DesktopDisplayInfo&);
  DesktopDisplayInfo& operator=(const DesktopDisplayInfo&);
  ~DesktopDisplayInfo();

  const std::vector<DisplayGeometry>& displays() const { return displays_; }
  void AddDisplay(const DisplayGeometry& display) { displays_.push_back(display); }

  friend bool operator==(const DesktopDisplayInfo&, const DesktopDisplayInfo&) = default;

 private:
  std::vector<DisplayGeometry> displays_;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_DESKTOP_DESKTOP_DISPLAY_INFO_H_
